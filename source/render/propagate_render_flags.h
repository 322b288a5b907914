#pragma once
// The model's name for the render-flag pass over a subtree, called on the
// root part with 0 before a rendering, a conversion or a quick-rendering pass.

#include <cstdint>

class shape_class;

void propagate_render_flags(shape_class* shape, uint32_t handed_down);
