#pragma once
// A converter over one shape at a level the caller gives, whose subclasses
// collect what it emits instead of rendering it.

#include "render/converter_class.h"

class mesh_converter_class : public converter_class {
public:
    // The walk starts at the shape; with_surface runs the surface update.
    mesh_converter_class(shape_class* shape, int32_t given_level, bool with_surface);

    int32_t level() override { return given_level; }

    int32_t given_level;
    shape_class* shape;
};
