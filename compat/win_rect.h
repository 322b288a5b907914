#pragma once
// Points, sizes and rectangles of the platform, with its rectangle helpers.
// A rectangle holds its left and top edges and excludes its right and bottom.

#include "compat/win_types.h"

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* to, const RECT* from);
// True when the rectangle holds no pixel (right <= left or bottom <= top).
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// The common part; empty (all zero) and FALSE when there is none.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty one does not count.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
// a less b when b takes off a whole side of a; otherwise a unchanged.
BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b);

inline LONG rect_width(const RECT& r)
{
    return r.right - r.left;
}
inline LONG rect_height(const RECT& r)
{
    return r.bottom - r.top;
}
