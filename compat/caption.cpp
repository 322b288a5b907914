/*
 * Lays out and paints a window's caption band, and handles presses on it. The band holds a title
 * and up to three boxes (close, maximise, minimise) aligned to the right of caption_rect.
 * caption_box_rect is the one layout rule, used by hit testing, the title's width, painting and
 * pressing. A press starts a system_drag that sets the window's pressed_box and marks its frame
 * for repaint as the pointer moves on and off the box. On release over the box it posts the
 * matching WM_SYSCOMMAND.
 */
#include "compat/caption.h"

#include <map>
#include <memory>
#include <mutex>

#include "compat/gdi/gdi.h"
#include "compat/gdi/paint_surface.h"
#include "compat/gdi/window_dc.h"
#include "compat/message_loop.h"
#include "compat/non_client.h"
#include "compat/surface_paint.h"
#include "compat/system_drag.h"
#include "compat/window_handle.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"

namespace {

constexpr int box_margin = 2;   // between the band's edge and the boxes, and before the close box
constexpr int title_inset = 4;  // left of the title
// Title fonts are tried from 11 pixels of character height down to 6.
constexpr int largest_title_em = 11;
constexpr int smallest_title_em = 6;

bool shows_size_boxes(HWND window)
{
    // The minimise and maximise boxes appear together, for a system-menu window that is not a tool
    // window and has either style. If the window has only one of the styles, the other box is
    // drawn greyed.
    return (window->style & WS_SYSMENU) && !(window->ex_style & WS_EX_TOOLWINDOW) &&
           (window->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

bool box_enabled(HWND window, LRESULT box)
{
    // Close is always enabled; each size box follows its own style bit.
    if (box == HTMINBUTTON)
        return (window->style & WS_MINIMIZEBOX) != 0;
    if (box == HTMAXBUTTON)
        return (window->style & WS_MAXIMIZEBOX) != 0;
    return true;
}

WPARAM box_command(HWND window, LRESULT box)
{
    if (box == HTMINBUTTON)
        return SC_MINIMIZE;
    // On a maximised window, maximise becomes restore, which matches the sign drawn for it.
    if (box == HTMAXBUTTON)
        return window->maximized ? SC_RESTORE : SC_MAXIMIZE;
    return SC_CLOSE;
}

// The bold caption font whose cell fits the band, one per band height.
HFONT title_font(int band_height)
{
    static std::mutex lock;
    static auto* fonts = new std::map<int, HFONT>;  // kept for the program's life, as stock fonts are
    std::lock_guard<std::mutex> guard(lock);
    // font is a reference into the map, so assigning a candidate below also caches it. Rejected
    // candidates are deleted.
    HFONT& font = (*fonts)[band_height];
    if (font)
        return font;
    HDC measure = GetWindowDC(nullptr);
    // Keeps the first size, from the largest down, whose cell height fits the band less both
    // margins. An 18-pixel band allows 14 pixels, for example. The smallest size is kept even if
    // it does not fit.
    for (int em = largest_title_em; em >= smallest_title_em; --em) {
        HFONT candidate = CreateFontA(-em, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                                      VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        HGDIOBJ old = SelectObject(measure, candidate);
        TEXTMETRICA metrics{};
        GetTextMetricsA(measure, &metrics);
        SelectObject(measure, old);
        font = candidate;
        if (metrics.tmHeight <= band_height - 2 * box_margin || em == smallest_title_em)
            break;
        DeleteObject(candidate);
    }
    ReleaseDC(nullptr, measure);
    return font;
}

// Two-pixel raised edges (pushed: sunken) around a face-coloured box.
void draw_box_face(const pixel_surface& surface, const RECT& r, bool pushed)
{
    // Pushed swaps the light and dark sides, so the box looks sunken.
    uint32_t outer_top_left = pushed ? dark_colour_pixel : face_colour_pixel;
    uint32_t inner_top_left = pushed ? shadow_colour_pixel : light_colour_pixel;
    uint32_t inner_bottom_right = pushed ? face_colour_pixel : shadow_colour_pixel;
    uint32_t outer_bottom_right = pushed ? light_colour_pixel : dark_colour_pixel;
    // Layers are filled from the outside in, each smaller one overwriting the last. This leaves
    // one-pixel lines: outer bottom-right, outer top-left, inner bottom-right, inner top-left,
    // then the face.
    fill_surface_rect(surface, r, outer_bottom_right);
    fill_surface_rect(surface, RECT{r.left, r.top, r.right - 1, r.bottom - 1}, outer_top_left);
    fill_surface_rect(surface, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, inner_bottom_right);
    fill_surface_rect(surface, RECT{r.left + 1, r.top + 1, r.right - 2, r.bottom - 2}, inner_top_left);
    fill_surface_rect(surface, RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, face_colour_pixel);
}

// The box's sign in a glyph cell of size + 1 by size pixels at (x, y).
void draw_box_sign(const pixel_surface& surface, HWND window, LRESULT box, int x, int y, int size,
                   uint32_t ink)
{
    auto fill = [&](int left, int top, int right, int bottom) {
        fill_surface_rect(surface, RECT{x + left, y + top, x + right, y + bottom}, ink);
    };
    // A window: an outline with a thick top.
    auto window_sign = [&](int left, int top, int right, int bottom) {
        fill(left, top, right, top + 2);
        fill(left, top, left + 1, bottom);
        fill(right - 1, top, right, bottom);
        fill(left, bottom - 1, right, bottom);
    };
    if (box == HTCLOSE) {
        // Two crossing strokes, two pixels wide.
        for (int i = 0; i < size; ++i) {
            // Row i paints two pixels starting at i and two ending at size - i, which forms an X
            // in a cell size + 1 wide.
            fill(i, i, i + 2, i + 1);
            fill(size - 1 - i, i, size + 1 - i, i + 1);
        }
    } else if (box == HTMINBUTTON) {
        // Minimise is a two-pixel bar along the bottom of the cell, one pixel in from each side.
        fill(1, size - 2, size - 1, size);
    } else if (window->maximized) {
        // Restore: one window in front of another.
        int width = size * 3 / 4 + 1, height = size * 3 / 4;
        window_sign(size + 1 - width, 0, size + 1, height);
        fill_surface_rect(surface, RECT{x, y + size - height, x + width, y + size}, face_colour_pixel);
        window_sign(0, size - height, width, size);
    } else {
        window_sign(0, 0, size + 1, size);
    }
}

void draw_box(const pixel_surface& surface, HWND window, LRESULT box)
{
    // Empty when the box is not shown or does not fit the band.
    RECT r = caption_box_rect(window, box);
    if (IsRectEmpty(&r))
        return;
    bool pushed = window->pressed_box == box;
    draw_box_face(surface, r, pushed);
    // The glyph cell is about half the box's height. A 14-pixel box gets size 8, a 9-by-8 cell
    // centred in the box, which shifts one pixel down and right when pushed.
    int size = rect_height(r) / 2 + 1;
    int x = r.left + (rect_width(r) - size - 1) / 2 + (pushed ? 1 : 0);
    int y = r.top + (rect_height(r) - size) / 2 + (pushed ? 1 : 0);
    if (box_enabled(window, box)) {
        draw_box_sign(surface, window, box, x, y, size, dark_colour_pixel);
    } else {
        // Greyed: an etched sign.
        draw_box_sign(surface, window, box, x + 1, y + 1, size, light_colour_pixel);
        draw_box_sign(surface, window, box, x, y, size, shadow_colour_pixel);
    }
}

void draw_title(HWND window, bool active)
{
    RECT title = caption_title_rect(window);
    // Nothing is drawn when the boxes leave no room or the window has no text.
    if (rect_width(title) <= 0 || window->text.empty())
        return;
    HDC dc = GetWindowDC(window);
    if (!dc)
        return;
    // The font is chosen by the whole band's height, so captions of the same height share one
    // font.
    HGDIOBJ old_font = SelectObject(dc, title_font(rect_height(caption_rect(window))));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // Text wider than the rectangle ends in an ellipsis, and ampersands are drawn as they are.
    DrawTextA(dc, window->text.c_str(), -1, &title,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old_font);
    ReleaseDC(window, dc);
}

// A press held on a caption box.
class caption_box_press : public system_drag {
public:
    caption_box_press(HWND window, LRESULT box) : window_(window), box_(box) {}

    // While the press is held, moving off the box pops it up and moving back pushes it in again.
    void moved(POINT p) override { show_pushed(over_box(p)); }
    void released(POINT p) override
    {
        // The pushed look is cleared either way, and the command is posted only when the release
        // is over the same box.
        bool inside = over_box(p);
        show_pushed(false);
        if (inside)
            PostMessageA(window_, WM_SYSCOMMAND, box_command(window_, box_), point_lparam(p.x, p.y));
    }
    bool uses(HWND window) const override { return window == window_; }

    void show_pushed(bool pushed)
    {
        // The window may be destroyed during the press; then nothing changes.
        if (!IsWindow(window_))
            return;
        LRESULT wanted = pushed ? box_ : 0;
        // Only a real change marks frame_pending, so moving within the box does not repaint the
        // frame again.
        if (window_->pressed_box != wanted) {
            window_->pressed_box = wanted;
            window_->frame_pending = true;
        }
    }

private:
    bool over_box(POINT screen_point) const
    {
        if (!IsWindow(window_))
            return false;
        RECT frame;
        GetWindowRect(window_, &frame);
        // The screen point is made relative to the window's frame, which is what caption_box_at
        // takes.
        POINT p{screen_point.x - frame.left, screen_point.y - frame.top};
        return caption_box_at(window_, p) == box_;
    }

    HWND window_;
    LRESULT box_;
};

}  // namespace

RECT caption_box_rect(HWND window, LRESULT box)
{
    RECT band = caption_rect(window);
    // Boxes exist only for a window that has a caption band and a system menu.
    if (IsRectEmpty(&band) || !(window->style & WS_SYSMENU))
        return RECT{};
    // A box is two pixels wider than it is tall. An 18-pixel band gives boxes 14 tall and 16 wide.
    int height = rect_height(band) - 2 * box_margin;
    int width = height + 2;
    RECT r{band.right - box_margin - width, band.top + box_margin, band.right - box_margin,
           band.top + box_margin + height};
    if (box != HTCLOSE) {
        if (!shows_size_boxes(window) || (box != HTMAXBUTTON && box != HTMINBUTTON))
            return RECT{};
        // Maximise sits one box width plus a margin to the left of close, and minimise a further
        // box width, touching maximise. With 16-pixel-wide boxes and the band's right edge at 200,
        // close spans 182 to 198, maximise 164 to 180 and minimise 148 to 164.
        OffsetRect(&r, -(width + box_margin), 0);
        if (box == HTMINBUTTON)
            OffsetRect(&r, -width, 0);
    }
    // A box that would reach past the band's left is left out.
    if (height < 4 || r.left < band.left)
        return RECT{};
    return r;
}

LRESULT caption_box_at(HWND window, POINT window_point)
{
    // Any point outside all three boxes, the title area included, answers HTNOWHERE.
    for (LRESULT box : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT r = caption_box_rect(window, box);
        if (PtInRect(&r, window_point))
            return box;
    }
    return HTNOWHERE;
}

RECT caption_title_rect(HWND window)
{
    RECT band = caption_rect(window);
    if (IsRectEmpty(&band))
        return RECT{};
    // The title starts four pixels in and ends one margin short of the leftmost shown box. With no
    // boxes it runs to the band's right edge less the margin.
    RECT title{band.left + title_inset, band.top, band.right - box_margin, band.bottom};
    for (LRESULT box : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
        RECT r = caption_box_rect(window, box);
        if (!IsRectEmpty(&r) && r.left - box_margin < title.right)
            title.right = r.left - box_margin;
    }
    // Clamped so that a crowded band gives an empty rectangle, not an inverted one.
    if (title.right < title.left)
        title.right = title.left;
    return title;
}

void paint_caption(HWND window)
{
    RECT band = caption_rect(window);
    if (IsRectEmpty(&band))
        return;
    // The band is painted on the window's surface, first its colour, then the boxes, and the title
    // last through a window DC, so the text lies over the band colour.
    pixel_surface surface = window_surface(window);
    bool active = window->caption_active;
    fill_surface_rect(surface, band,
                      pixel_from_colour(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)));
    for (LRESULT box : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE})
        draw_box(surface, window, box);
    draw_title(window, active);
}

void press_caption_box(HWND window, LRESULT box, POINT screen_point)
{
    RECT r = caption_box_rect(window, box);
    // A press on a hidden or disabled box is ignored, and no drag starts.
    if (IsRectEmpty(&r) || !box_enabled(window, box))
        return;
    auto press = std::make_unique<caption_box_press>(window, box);
    // The box shows pushed before the drag starts, so it looks pressed even before the pointer
    // moves.
    press->show_pushed(true);
    begin_system_drag(std::move(press));
}
