#pragma once
// A list of shape specifiers: one per listed shape, or one per hit record of
// an OpenGL selection buffer.

#include <cstdint>

#include "foundation/list_template.h"
#include "scene/shape_specifier.h"

class shape_specifier_list : public list_template<shape_specifier> {
public:
    static shape_specifier_list from_shapes(const shape_list& shapes);
    // Reads up to record_count records one after the other, never past
    // length words; a negative count (an overflowed buffer) reads none.
    static shape_specifier_list from_hit_records(figure_class* figure, int32_t record_count, const uint32_t* words,
                                                 int32_t length);
};
