#pragma once
// Giving a mapping layer a picture, for the surface interface and the scene
// interface's mapping-image operations.

#include <cstdint>

class offscreen_class;
class shape_class;
class texture_class;

// The surface's layer at the index gets a copy of the source (none: no
// picture) at 8 bits for bump and trim layers, else 32, taking over the
// source's movie; recorded for undo in the shape's figure (a copy made by
// duplicate has none). The layer's pattern must be Image, else 414.
void give_layer_picture(texture_class* surface, shape_class* shape, int32_t index, offscreen_class* source);
