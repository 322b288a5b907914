#pragma once
// The sweep record of a line or a disk: kind 0 none, 1 extrusion (the first
// three floats of the shape block are the vector), 2 revolution (the shape
// block is the revolution matrix, the inverse block its inverse).

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/shared_object_class.h"

class shape_modification_class : public shared_object_class {
public:
    shape_modification_class() = default;
    shape_modification_class(const shape_modification_class& source);
    shape_modification_class& operator=(const shape_modification_class&) = delete;

    int32_t kind = 0;
    float shape_block[16] = {};
    mat4 inverse_block;
    float start_angle = 0;
    float end_angle = 0;
};

// The kind and every field after it, from one record into another (the
// reference count stays).
void copy_sweep_data(const shape_modification_class& from, shape_modification_class& to);
