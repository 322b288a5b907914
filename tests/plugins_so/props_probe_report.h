#pragma once
// What the test and props_probe.so share: the property table the test sets,
// with the build number and the answers of the component.

#include <cstdint>

class plugin_interface;

struct props_probe_property {
    int32_t type = 0;
    const char* name = "";
    const char* unit = nullptr;
    int32_t id = 0;
    double value[3] = {0, 0, 0};  // bool, int, choice, reals, vector, colour
    const char* text = nullptr;   // types 7 and 11
    bool has_default = false;
    double default_value[3] = {0, 0, 0};
    const char* default_text = nullptr;
};

struct props_probe_setup {
    const props_probe_property* properties = nullptr;
    int32_t count = 0;  // the list ends after these with type 0, unless endless
    int32_t build = 32428;
    bool reset = false;
    bool defaults = false;
    bool remember = true;
    bool endless = false;  // never answers type 0
    const char* title = nullptr;
    intptr_t key = 0;
};

// Replaces the component's list and answers the component (one per module).
using props_probe_set_function = plugin_interface* (*)(const props_probe_setup* setup);
// The value of property i as the component holds it now (component 0, 1, 2).
using props_probe_value_function = double (*)(int32_t index, int32_t component);
using props_probe_text_function = const char* (*)(int32_t index);
