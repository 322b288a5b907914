#pragma once
// What a rendering setting holds beyond its plain values: its name and its
// renderer-data and effector entries. The figure keeps one beside each
// setting of its list, so the settings themselves stay plain records.

#include "foundation/string_class.h"
#include "scene/plugin_attribute_list.h"

struct rendering_setting_data {
    string_class name;
    plugin_attribute_list renderers;
    plugin_attribute_list effectors;
};
