#pragma once
// The effective render flags of a subtree, before a conversion or a rendering
// walks it: each shape applies its own switch and name marks on top of what
// its part hands down; the children of a surface part keep their flags.

#include <cstdint>

class shape_class;

void apply_render_flags_subtree(shape_class* shape, uint32_t inherited);
