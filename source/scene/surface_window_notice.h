#pragma once
// What the model tells the surface window: show (or refresh on) a mapping
// layer of a shape's surface. The tool windows install it.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class shape_class;

inline installed_hook_template<void (*)(shape_class* shape, int32_t layer)> show_surface_window_on_layer;
