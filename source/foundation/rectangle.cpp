/*
 * Set operations on rectangles whose right and bottom edges are exclusive. intersection gives
 * empty_rectangle for any empty operand, while united and united_with_point skip only an operand
 * that is_absent reports.
 */
#include "foundation/rectangle.h"

#include <algorithm>

bool rectangle::intersects(const rectangle& other) const
{
    // The clipped rectangle can still be empty: (0, 0, 10, 10) and (10, 0, 20, 10) meet in (10, 0,
    // 10, 10), zero wide because right is exclusive.
    return !is_empty() && !other.is_empty() && !intersection(other).is_empty();
}

rectangle rectangle::intersection(const rectangle& other) const
{
    if (is_empty() || other.is_empty())
        return empty_rectangle;
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

rectangle rectangle::united(const rectangle& other) const
{
    if (is_absent())
        return other;
    if (other.is_absent())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

rectangle rectangle::united_with_point(const point& p) const
{
    if (is_absent())
        return {p.x, p.y, p.x + 1, p.y + 1};
    // The + 1 keeps the point inside the exclusive edges; point (5, 7) alone gives (5, 7, 6, 8).
    return {std::min(left, p.x), std::min(top, p.y), std::max(right, p.x + 1), std::max(bottom, p.y + 1)};
}
