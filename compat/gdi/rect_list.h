#pragma once
// A set of pixels as disjoint rectangles (right and bottom exclusive): the
// shape of regions and of a device context's visible area.

#include "compat/gdi/gdi_types.h"

#include <vector>

// The platform's rectangle helpers, taking and giving values.
inline bool rect_is_empty(const RECT& r)
{
    return IsRectEmpty(&r);
}
inline RECT rect_intersection(const RECT& a, const RECT& b)
{
    RECT common;
    IntersectRect(&common, &a, &b);
    return common;
}
// The rectangle with its corners swapped where needed so left <= right and top <= bottom.
RECT rect_ordered(int left, int top, int right, int bottom);

class rect_list {
public:
    rect_list() = default;
    explicit rect_list(const RECT& r);

    const std::vector<RECT>& rects() const { return m_rects; }
    bool empty() const { return m_rects.empty(); }
    RECT bounds() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    bool contains(int x, int y) const;
    bool touches(const RECT& r) const;

    void intersect(const RECT& r);
    void intersect(const rect_list& other);
    void subtract(const RECT& r);
    void subtract(const rect_list& other);
    void unite(const rect_list& other);
    void exclusive_or(const rect_list& other);
    void offset(int dx, int dy);
    bool same_pixels(const rect_list& other) const;

private:
    std::vector<RECT> m_rects;
};
