#pragma once
// The unit and grid record of the figure settings; a part keeps a copy of
// the figure's unit record 0 from when it was made.

#include <cstdint>

#include "foundation/vec3.h"

struct unit_record {
    int32_t unit = 0;           // "unit": index into the unit table
    vec3 precise_center;        // "precise_center"
    int32_t scale1000 = 10000;  // "scale1000"
    uint8_t reserved[16] = {};  // a 16-byte value kept with the record
};
