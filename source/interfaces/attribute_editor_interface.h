#pragma once
// An attribute component run from its menu or a shortcut: it edits the
// selected shape's, a distant light's or the camera's attribute. Positions
// 205 on follow the plug-in base. A class of its own beside
// attribute_interface, whose positions 205 on are the ray tracer's: a run
// asks a component for this class and never calls the other's slots.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/plugin_interface.h"

class shape_interface;
class distant_light_interface;
class camera_interface;

class __attribute__((visibility("default"))) attribute_editor_interface : public plugin_interface {
public:
    virtual void edit_shape_attribute(shape_interface* shape, void* reserved = nullptr);  // 205
    // index: the distant light current in the distant-light window.
    virtual void edit_distant_light_attribute(distant_light_interface* light, int32_t index,
                                              void* reserved = nullptr);  // 206
    virtual void edit_camera_attribute(camera_interface* camera, int32_t index, void* reserved = nullptr);  // 207
    virtual bool applies_to_shapes(void* reserved = nullptr);         // 208
    virtual bool applies_to_distant_light(void* reserved = nullptr);  // 209
    virtual bool applies_to_camera(void* reserved = nullptr);         // 210

protected:
    attribute_editor_interface() = default;
    ~attribute_editor_interface() = default;
};
