/*
 * Copies sweep records field by field. The copy constructor builds a fresh shared object from
 * another record's sweep fields, and copy_sweep_data overwrites those same fields in an existing
 * record.
 */
#include "scene/shape_modification_class.h"

#include <cstring>

shape_modification_class::shape_modification_class(const shape_modification_class& source)
    : shared_object_class(), kind(source.kind), inverse_block(source.inverse_block),
      start_angle(source.start_angle), end_angle(source.end_angle)
{
    // shape_block is a plain array of 16 floats, so it is copied bytewise after the member
    // initialisers.
    std::memcpy(shape_block, source.shape_block, sizeof shape_block);
}

void copy_sweep_data(const shape_modification_class& from, shape_modification_class& to)
{
    to.kind = from.kind;
    std::memcpy(to.shape_block, from.shape_block, sizeof to.shape_block);
    to.inverse_block = from.inverse_block;
    to.start_angle = from.start_angle;
    to.end_angle = from.end_angle;
}
