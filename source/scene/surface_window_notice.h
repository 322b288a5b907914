#pragma once
// What the model tells the surface window: show (or refresh on) a mapping
// layer of a shape's surface, and show the active shape's new base colour at
// once (the box, the diffuse value when asked, the switch on when asked)
// without running the controls' hooks. The tool windows install them.

#include <cstdint>

#include "foundation/installed_hook_template.h"
#include "foundation/rgb.h"

class shape_class;

inline installed_hook_template<void (*)(shape_class* shape, int32_t layer)> show_surface_window_on_layer;
inline installed_hook_template<void (*)(const rgb& color, float value, bool show_value, bool switch_on)>
    show_surface_base_color;
