#pragma once
// The unit and grid record of the figure settings; a part keeps a copy of
// the figure's unit record 0 from when it was made.

#include <cstdint>

#include "foundation/quaternion.h"
#include "foundation/vec3.h"

struct unit_record {
    int32_t unit = 0;           // "unit": index into the unit table
    vec3 precise_center;        // "precise_center"
    int32_t scale1000 = 10000;  // "scale1000"
    // The view's rotation about the centre. Kept as stored: a zero rotation
    // (as older records may hold) counts as none wherever a matrix is made.
    quaternion rotation;
};
// The rotation took the place of 16 bytes the record kept unnamed.
static_assert(sizeof(unit_record) == 36);
