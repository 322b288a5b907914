/*
 * Implements the platform's rectangle helpers over RECT values whose right and bottom edges are
 * exclusive. A null pointer gives FALSE, except that IsRectEmpty counts a missing rectangle as
 * empty. The set operations turn any empty result into all zeros.
 */
#include "compat/win_rect.h"

#include <algorithm>

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* to, const RECT* from)
{
    if (!to || !from)
        return FALSE;
    *to = *from;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && *a == *b;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    // Right and bottom lie outside: in {0,0,10,10} the point (10,5) is not contained.
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (!rect)
        return FALSE;
    // A positive dx grows the rectangle by dx on each side; a negative one shrinks it, possibly to
    // empty.
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    // The overlap of {0,0,10,10} and {5,5,20,20} is {5,5,10,10}. Rectangles that only touch, such
    // as {0,0,5,5} and {5,0,10,5}, give an empty result.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *out = RECT{};
        return FALSE;
    }
    *out = r;
    return TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    // An empty input is ignored rather than stretching the union toward its coordinates.
    if (IsRectEmpty(a)) {
        *out = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *out = *a;
    } else {
        *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                    std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(out);
}

BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b)
        return FALSE;
    RECT r = *a;
    RECT common;
    // a shrinks only when the overlap spans a's full width or height and reaches one of its edges.
    // Otherwise a stays whole, including when b sits in its middle.
    if (IntersectRect(&common, a, b)) {
        bool full_width = common.left == a->left && common.right == a->right;
        bool full_height = common.top == a->top && common.bottom == a->bottom;
        // Example: a {0,0,10,10} less b {0,0,10,4} leaves {0,4,10,10}.
        if (full_width && full_height)
            r = RECT{};
        else if (full_width && common.top == a->top)
            r.top = common.bottom;
        else if (full_width && common.bottom == a->bottom)
            r.bottom = common.top;
        else if (full_height && common.left == a->left)
            r.left = common.right;
        else if (full_height && common.right == a->right)
            r.right = common.left;
    }
    *out = IsRectEmpty(&r) ? RECT{} : r;
    return !IsRectEmpty(out);
}
