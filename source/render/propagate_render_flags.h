#pragma once
// Recomputes the render flags of a subtree before a rendering, a conversion
// or a quick-rendering pass: each shape applies its own rules on top of what
// its part hands down; the children of a surface part keep their flags.

#include <cstdint>

class shape_class;

void propagate_render_flags(shape_class* shape, uint32_t handed_down);
