#pragma once
// A point of one rectangle moved to the same relative place in another.

#include "foundation/point.h"
#include "foundation/rectangle.h"

// Per axis trunc((p - from.left) / from width x to width + to.left + 0.5); a
// rectangle of no width or height maps onto the target's left or top.
point map_point_between_rects(const point& p, const rectangle& from, const rectangle& to);
