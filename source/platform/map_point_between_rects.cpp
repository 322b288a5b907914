/*
 * Maps a point to the same relative place in another rectangle. Each axis goes through map_axis
 * separately, which adds 0.5 and then truncates.
 */
#include "platform/map_point_between_rects.h"

#include <cmath>

namespace {

int32_t map_axis(int32_t p, int32_t from_low, int32_t from_high, int32_t to_low, int32_t to_high)
{
    const double from_size = static_cast<double>(from_high) - from_low;
    // A degenerate source would divide by zero.
    const double t = from_size != 0.0 ? (static_cast<double>(p) - from_low) / from_size : 0.0;
    // For example, mapping from 0..10 to 0..200, p = 3 gives t = 0.3, and 0.3 × 200 + 0 + 0.5 =
    // 60.5 truncates to 60.
    return static_cast<int32_t>(std::trunc(t * (static_cast<double>(to_high) - to_low) + to_low + 0.5));
}

}  // namespace

point map_point_between_rects(const point& p, const rectangle& from, const rectangle& to)
{
    return {map_axis(p.x, from.left, from.right, to.left, to.right),
            map_axis(p.y, from.top, from.bottom, to.top, to.bottom)};
}
