#pragma once
// A list of shape specifiers: one per listed shape, or one per hit record of
// an OpenGL selection buffer.

#include <cstdint>
#include <vector>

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

// The shape each path addresses (null where none), in order. Each part on the
// way is counted once, so that many paths into one part (a large selection)
// cost no walk along its children per path.
std::vector<shape_class*> resolve_shape_specifiers(const shape_specifier_list& specifiers);
