#pragma once
// The unit table: unit index 0 to 7 (millimetre, centimetre, metre, kilometre,
// inch, foot, yard, mile). Lengths are kept in millimetres and only scaled for
// display, reports and some older records.

#include <cstdint>

inline constexpr int32_t unit_count = 8;

// Millimetres to the unit (1, 0.1, 0.001 ...). An index outside the table
// counts as millimetres.
double units_per_millimetre(int32_t unit_index);
// The unit in millimetres (1, 10, 1000 ...). An index outside the table counts
// as millimetres.
double millimetres_per_unit(int32_t unit_index);
