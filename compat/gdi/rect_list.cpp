/*
 * Keeps a set of pixels as a list of non-overlapping rectangles and does set algebra on it by
 * clipping and splitting them. Intersection keeps the overlap of each pair, subtraction cuts each
 * rectangle into up to four pieces around the cut, and union and exclusive-or are built from
 * subtraction so disjoint inputs give disjoint results. Neighbouring rectangles are never merged,
 * so one set of pixels can have several different lists; same_pixels compares by pixels for that
 * reason.
 */
#include "compat/gdi/rect_list.h"

#include <algorithm>

RECT rect_ordered(int left, int top, int right, int bottom)
{
    // For corners (5, 8) and (1, 2) the result is {1, 2, 5, 8}.
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

rect_list::rect_list(const RECT& r)
{
    // Empty rectangles are never stored, so an empty list means no pixels.
    if (!rect_is_empty(r))
        m_rects.push_back(r);
}

RECT rect_list::bounds() const
{
    // A list with no pixels reports the zero rectangle.
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT b = m_rects.front();
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

int rect_list::complexity() const
{
    if (m_rects.empty())
        return NULLREGION;
    // This counts rectangles, so two pieces that together form one rectangle still report
    // COMPLEXREGION.
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool rect_list::contains(int x, int y) const
{
    // Right and bottom edges are exclusive.
    for (const RECT& r : m_rects)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

bool rect_list::touches(const RECT& r) const
{
    for (const RECT& own : m_rects)
        if (!rect_is_empty(rect_intersection(own, r)))
            return true;
    return false;
}

void rect_list::intersect(const RECT& r)
{
    std::vector<RECT> kept;
    for (const RECT& own : m_rects) {
        RECT common = rect_intersection(own, r);
        if (!rect_is_empty(common))
            kept.push_back(common);
    }
    m_rects.swap(kept);
}

void rect_list::intersect(const rect_list& other)
{
    std::vector<RECT> kept;
    // When both lists are disjoint, the overlaps of their pairs are disjoint too.
    for (const RECT& own : m_rects)
        for (const RECT& theirs : other.m_rects) {
            RECT common = rect_intersection(own, theirs);
            if (!rect_is_empty(common))
                kept.push_back(common);
        }
    m_rects.swap(kept);
}

void rect_list::subtract(const RECT& cut)
{
    if (rect_is_empty(cut))
        return;
    std::vector<RECT> kept;
    for (const RECT& r : m_rects) {
        RECT common = rect_intersection(r, cut);
        if (rect_is_empty(common)) {
            kept.push_back(r);
            continue;
        }
        // Up to four pieces: the bands above and below, then left and right.
        if (r.top < common.top)
            kept.push_back(RECT{r.left, r.top, r.right, common.top});
        // For r = {0,0,10,10} and cut {3,3,5,5}: top {0,0,10,3}, bottom {0,5,10,10}, left
        // {0,3,3,5}, right {5,3,10,5}; the side pieces use only the overlap's rows so they never
        // cover the bands.
        if (common.bottom < r.bottom)
            kept.push_back(RECT{r.left, common.bottom, r.right, r.bottom});
        if (r.left < common.left)
            kept.push_back(RECT{r.left, common.top, common.left, common.bottom});
        if (common.right < r.right)
            kept.push_back(RECT{common.right, common.top, r.right, common.bottom});
    }
    m_rects.swap(kept);
}

void rect_list::subtract(const rect_list& other)
{
    // Pieces left by earlier cuts are cut again by later ones.
    for (const RECT& r : other.m_rects)
        subtract(r);
}

void rect_list::unite(const rect_list& other)
{
    rect_list added = other;
    // Only the other set's pixels not already present are appended, which keeps the rectangles
    // disjoint.
    added.subtract(*this);
    m_rects.insert(m_rects.end(), added.m_rects.begin(), added.m_rects.end());
}

void rect_list::exclusive_or(const rect_list& other)
{
    rect_list theirs = other;
    // Their part outside this set must be taken before this set is cut, since subtract(other)
    // changes *this.
    theirs.subtract(*this);
    subtract(other);
    m_rects.insert(m_rects.end(), theirs.m_rects.begin(), theirs.m_rects.end());
}

void rect_list::offset(int dx, int dy)
{
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

bool rect_list::same_pixels(const rect_list& other) const
{
    rect_list difference = *this;
    // Two sets hold the same pixels exactly when their exclusive-or is empty.
    difference.exclusive_or(other);
    return difference.empty();
}
