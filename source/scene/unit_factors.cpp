/*
 * Maps a unit index to its scale against millimetres through two parallel tables whose entries are
 * reciprocals of each other; an index outside the tables gives 1.0.
 */
#include "scene/unit_factors.h"

namespace {

constexpr double units_per_millimetre_table[unit_count] = {
    1.0, 0.1, 0.001, 0.000001, 0.0393700786, 0.00328083988, 0.00109361333, 0.000000621371214};
constexpr double millimetres_per_unit_table[unit_count] = {1.0,  10.0,  1000.0, 1000000.0,
                                                           25.4, 304.8, 914.4,  1609344.0};

// The index comes from documents and preferences: keep it inside the table.
bool valid_unit(int32_t unit_index)
{
    return unit_index >= 0 && unit_index < unit_count;
}

}  // namespace

double units_per_millimetre(int32_t unit_index)
{
    // Index 4 gives 0.0393700786, so 25.4 millimetres scale to 1.0.
    return valid_unit(unit_index) ? units_per_millimetre_table[unit_index] : 1.0;
}

double millimetres_per_unit(int32_t unit_index)
{
    return valid_unit(unit_index) ? millimetres_per_unit_table[unit_index] : 1.0;
}
