#pragma once
// Sweeps for the tests of shapes that are extruded.

#include "foundation/vec3.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"

// Extrudes the line or disk along v.
inline void extrude(shape_class* shape, const vec3& v)
{
    shape->sweep.assign(new shape_modification_class);
    shape->sweep->kind = 1;
    shape->sweep->shape_block[0] = v.x;
    shape->sweep->shape_block[1] = v.y;
    shape->sweep->shape_block[2] = v.z;
}
