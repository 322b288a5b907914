/*
 * Paints into a pixel_surface. fill_surface_rect clips each rectangle to the surface before
 * filling its rows. The button and arrow painters build everything from such fills, so any part
 * lying off the surface is skipped rather than written out of range.
 */
#include "compat/surface_paint.h"

#include <algorithm>

void fill_surface_rect(const pixel_surface& surface, const RECT& rect, uint32_t colour)
{
    RECT bounds{0, 0, surface.width, surface.height};
    RECT r;
    // IntersectRect answers false when there is no overlap (or the result is empty), and then
    // nothing is drawn.
    if (!IntersectRect(&r, &rect, &bounds))
        return;
    for (LONG y = r.top; y < r.bottom; ++y)
        std::fill(surface.row(y) + r.left, surface.row(y) + r.right, colour);
}

void draw_surface_button(const pixel_surface& surface, const RECT& rect, bool sunken)
{
    if (IsRectEmpty(&rect))
        return;
    // The face is filled first and the edges then overwrite its outer ring of pixels.
    fill_surface_rect(surface, rect, face_colour_pixel);
    uint32_t top_left = sunken ? shadow_colour_pixel : light_colour_pixel;
    uint32_t bottom_right = sunken ? light_colour_pixel : shadow_colour_pixel;
    // Top and left go before bottom and right, so the top-right and bottom-left corner pixels end
    // in the bottom_right colour.
    fill_surface_rect(surface, RECT{rect.left, rect.top, rect.right, rect.top + 1}, top_left);
    fill_surface_rect(surface, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, top_left);
    fill_surface_rect(surface, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottom_right);
    fill_surface_rect(surface, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottom_right);
}

void draw_surface_arrow(const pixel_surface& surface, const RECT& rect, int direction, uint32_t colour)
{
    // The triangle is a quarter of the shorter side, e.g. 4 rows in a 16 x 16 rect. Below 4 pixels
    // size is 0 and nothing is drawn.
    int size = std::min(rect_width(rect), rect_height(rect)) / 4;
    if (size < 1)
        return;
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;
    // Row i spans 2i + 1 pixels, from a 1-pixel tip to a base of 2 * size - 1.
    for (int i = 0; i < size; ++i) {
        int half = i;
        switch (direction) {
        // Up: rows go down from cy - size / 2 and widen. With size 4 and cx = cy = 8, rows y 6..9
        // have widths 1, 3, 5, 7.
        case 0:
            fill_surface_rect(
                surface, RECT{cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1}, colour);
            break;
        // Down: rows go up from cy + size / 2, so the tip is at the bottom.
        case 1:
            fill_surface_rect(
                surface, RECT{cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1}, colour);
            break;
        // Left: columns go right from cx - size / 2 and widen, so the tip is on the left.
        case 2:
            fill_surface_rect(
                surface, RECT{cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1}, colour);
            break;
        // Direction 3, and any other value, points right.
        default:
            fill_surface_rect(
                surface, RECT{cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1}, colour);
            break;
        }
    }
}
