/*
 * Keeps each window's horizontal and vertical scroll state, lays out and paints standard scroll
 * bars, and turns presses on them into WM_HSCROLL or WM_VSCROLL. SetScrollInfo and its wrappers
 * clamp the state and mark the bar disabled when there is nothing to scroll. They then show or
 * hide the bar, which resizes the client area. layout_scroll_bar recomputes the geometry from the
 * current state for hit testing, painting and dragging alike. A press starts a system drag that
 * sends thumb positions while the pointer moves, and the final position and SB_ENDSCROLL on
 * release.
 */
#include "compat/scroll_bars.h"

#include <algorithm>

#include "compat/message_loop.h"
#include "compat/non_client.h"
#include "compat/scroll_bar_layout.h"
#include "compat/surface_paint.h"
#include "compat/system_drag.h"
#include "compat/window_attributes.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_surface.h"

namespace {

bool valid_bar(HWND window, int bar)
{
    return IsWindow(window) && (bar == SB_HORZ || bar == SB_VERT);
}

DWORD style_bit(int bar)
{
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

int highest_position(const scroll_bar_state& state)
{
    // This is the largest position the thumb's leading edge can take. With min 0, max 99 and page
    // 10 it is 90; with page 0 it is max itself.
    return state.max - std::max(static_cast<int>(state.page) - 1, 0);
}

bool has_something_to_scroll(const scroll_bar_state& state)
{
    // Without a page, any range of more than one position scrolls. With a page, the range must
    // exceed it: min 0, max 9 and page 10 give a range of 10, so nothing scrolls. The sum is done
    // in 64 bits so that max - min + 1 cannot overflow.
    if (state.page == 0)
        return state.max > state.min;
    return static_cast<long long>(state.max) - state.min + 1 > static_cast<long long>(state.page);
}

void clamp_state(scroll_bar_state& state)
{
    long long range = static_cast<long long>(state.max) - state.min + 1;
    if (range < 0)
        range = 0;
    // The page is cut to the range. The outer max keeps std::clamp's lower bound no greater than
    // its upper bound, so pos always lands between min and the highest position.
    if (state.page > range)
        state.page = static_cast<UINT>(range);
    state.pos = std::clamp(state.pos, state.min, std::max(highest_position(state), state.min));
}

// Shows or hides the bar; the client area changes size with it.
void set_bar_shown(HWND window, int bar, bool shown)
{
    bool is_shown = (window->style & style_bit(bar)) != 0;
    if (shown == is_shown)
        return;
    if (shown)
        window->style |= style_bit(bar);
    else
        window->style &= ~style_bit(bar);
    // frame_pending asks for the non-client frame to be redrawn. The repaint and WM_SIZE happen
    // only when the client rectangle really changed size.
    window->frame_pending = true;
    if (update_client_rect(window)) {
        InvalidateRect(window, nullptr, TRUE);
        SendMessageA(window, WM_SIZE, window->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(rect_width(window->client_rect)),
                                static_cast<WORD>(rect_height(window->client_rect))));
    }
}

void send_scroll(HWND window, int bar, WORD code, int position)
{
    // The position travels in the high word of wParam, so only its low 16 bits reach the window.
    SendMessageA(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(position)), 0);
}

class scroll_bar_drag : public system_drag {
public:
    scroll_bar_drag(HWND window, int bar, int part, int grab_offset)
        : window_(window), bar_(bar), part_(part), grab_offset_(grab_offset)
    {}

    void moved(POINT screen_point) override
    {
        // Only a thumb drag follows the pointer; arrow and page presses act once, at the press.
        if (part_ != SB_THUMBTRACK || !IsWindow(window_))
            return;
        scroll_bar_layout layout = layout_scroll_bar(window_, bar_);
        POINT origin = window_origin_on_screen(window_);
        int along = layout.vertical ? screen_point.y - origin.y : screen_point.x - origin.x;
        // The pointer's distance along the bar, less the grab offset and the track start, is where
        // the thumb's leading edge would sit within the track.
        int position = scroll_position_at(window_, bar_, layout, along - grab_offset_ - layout.track_start);
        scroll_bar_state& state = window_->scroll[bar_];
        // SB_THUMBTRACK goes out only when the rounded position changes, not for every pixel
        // moved.
        if (position == state.track_pos)
            return;
        state.track_pos = position;
        send_scroll(window_, bar_, SB_THUMBTRACK, position);
    }

    void released(POINT screen_point) override
    {
        if (!IsWindow(window_))
            return;
        if (part_ == SB_THUMBTRACK)
            send_scroll(window_, bar_, SB_THUMBPOSITION, window_->scroll[bar_].track_pos);
        // The window is checked again because the handler of SB_THUMBPOSITION may have destroyed
        // it.
        if (IsWindow(window_))
            send_scroll(window_, bar_, SB_ENDSCROLL, 0);
    }

    bool uses(HWND window) const override { return window == window_; }

private:
    HWND window_;
    int bar_;
    int part_;
    int grab_offset_;  // from the thumb's leading edge to the pointer
};

}  // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!valid_bar(window, bar) || !info)
        return 0;
    scroll_bar_state& state = window->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        state.min = info->nMin;
        // A maximum below the minimum is raised to it, so the range always holds at least one
        // position.
        state.max = std::max(info->nMax, info->nMin);
    }
    if (info->fMask & SIF_PAGE)
        state.page = info->nPage;
    if (info->fMask & SIF_POS)
        state.pos = info->nPos;
    clamp_state(state);
    // Any track position left over from a drag is replaced by the new committed position.
    state.track_pos = state.pos;
    bool scrolls = has_something_to_scroll(state);
    state.disabled = !scrolls;
    // Only range or page changes show or hide the bar. With SIF_DISABLENOSCROLL the bar stays
    // shown but disabled when nothing scrolls.
    if (info->fMask & (SIF_RANGE | SIF_PAGE))
        set_bar_shown(window, bar, scrolls || (info->fMask & SIF_DISABLENOSCROLL));
    if (IsWindow(window) && (window->style & style_bit(bar)))
        window->frame_pending = true;
    // The window is checked again because the WM_SIZE sent by set_bar_shown may have destroyed it.
    return IsWindow(window) ? window->scroll[bar].pos : 0;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
    if (!valid_bar(window, bar) || !info)
        return FALSE;
    const scroll_bar_state& state = window->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        info->nMin = state.min;
        info->nMax = state.max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = state.page;
    if (info->fMask & SIF_POS)
        info->nPos = state.pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = state.track_pos;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    if (!valid_bar(window, bar))
        return 0;
    // The old position is read first, since SetScrollInfo clamps and overwrites it.
    int previous = window->scroll[bar].pos;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    return valid_bar(window, bar) ? window->scroll[bar].pos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
    if (!valid_bar(window, bar))
        return FALSE;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minimum;
    info.nMax = maximum;
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
    if (!valid_bar(window, bar))
        return FALSE;
    if (minimum)
        *minimum = window->scroll[bar].min;
    if (maximum)
        *maximum = window->scroll[bar].max;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    if (!IsWindow(window))
        return FALSE;
    if (bar == SB_BOTH) {
        set_bar_shown(window, SB_HORZ, show);
        // The vertical bar is only touched if the window survived the WM_SIZE caused by the
        // horizontal one.
        if (IsWindow(window))
            set_bar_shown(window, SB_VERT, show);
    } else if (valid_bar(window, bar)) {
        set_bar_shown(window, bar, show);
    }
    return TRUE;
}

scroll_bar_layout layout_scroll_bar(HWND window, int bar)
{
    scroll_bar_layout layout;
    layout.bar = scroll_bar_rect(window, bar);
    layout.vertical = bar == SB_VERT;
    if (IsRectEmpty(&layout.bar))
        return layout;
    const scroll_bar_state& state = window->scroll[bar];
    layout.enabled = !state.disabled && IsWindowEnabled(window);
    const RECT& r = layout.bar;
    int start = layout.vertical ? r.top : r.left;
    int length = layout.vertical ? rect_height(r) : rect_width(r);
    // Each arrow is 16 pixels, or half the bar when the bar is shorter than 32, so the arrows
    // never overlap; a 20-pixel bar gets 10-pixel arrows and no track.
    int arrow = std::min(16, length / 2);
    layout.track_start = start + arrow;
    layout.track_length = length - 2 * arrow;
    auto span = [&](int from, int to) {
        return layout.vertical ? RECT{r.left, from, r.right, to} : RECT{from, r.top, to, r.bottom};
    };
    layout.back_arrow = span(start, start + arrow);
    layout.forward_arrow = span(start + length - arrow, start + length);
    // A disabled bar, or a track under 8 pixels, gets its arrows but no thumb.
    if (!layout.enabled || layout.track_length < 8)
        return layout;
    long long range = static_cast<long long>(state.max) - state.min + 1;
    int thumb =
        state.page ? static_cast<int>(layout.track_length * static_cast<long long>(state.page) / range) : 16;
    thumb = std::max(thumb, 8);
    // A thumb longer than the track is left out, so the thumb rectangle stays empty.
    if (thumb > layout.track_length)
        return layout;
    layout.thumb_length = thumb;
    // In 64 bits: a range may span every int.
    long long span_positions = static_cast<long long>(highest_position(state)) - state.min;
    // track_pos, not pos, places the thumb, so it follows a drag before the position is committed.
    // With a 100-pixel track, a 10-pixel thumb, min 0, highest 90 and track_pos 45, the offset is
    // 45 * 90 / 90 = 45.
    int offset = span_positions > 0 ? static_cast<int>((static_cast<long long>(state.track_pos) - state.min) *
                                                       (layout.track_length - thumb) / span_positions)
                                    : 0;
    layout.thumb = span(layout.track_start + offset, layout.track_start + offset + thumb);
    return layout;
}

int scroll_part_at(const scroll_bar_layout& layout, POINT p)
{
    if (!layout.enabled || !PtInRect(&layout.bar, p))
        return -1;
    if (PtInRect(&layout.back_arrow, p))
        return SB_LINEUP;
    if (PtInRect(&layout.forward_arrow, p))
        return SB_LINEDOWN;
    // Without a thumb, the track between the arrows answers no part.
    if (IsRectEmpty(&layout.thumb))
        return -1;
    if (PtInRect(&layout.thumb, p))
        return SB_THUMBTRACK;
    int along = layout.vertical ? p.y : p.x;
    int thumb_start = layout.vertical ? layout.thumb.top : layout.thumb.left;
    // A press before the thumb pages back, and a press after it pages forward.
    return along < thumb_start ? SB_PAGEUP : SB_PAGEDOWN;
}

int scroll_position_at(HWND window, int bar, const scroll_bar_layout& layout, int offset)
{
    const scroll_bar_state& state = window->scroll[bar];
    int free_length = layout.track_length - layout.thumb_length;
    long long span_positions = static_cast<long long>(highest_position(state)) - state.min;
    if (free_length <= 0 || span_positions <= 0)
        return state.min;
    // Offsets past either end pin the result to min or to the highest position.
    offset = std::clamp(offset, 0, free_length);
    // This is the inverse of the thumb placement in layout_scroll_bar, rounded to the nearest
    // position. With free length 90, span 900 and offset 44, it gives (44 * 900 + 45) / 90 = 440.
    return static_cast<int>(state.min + (static_cast<long long>(offset) * span_positions + free_length / 2) /
                                            free_length);
}

void begin_scroll_bar_tracking(HWND window, int bar, POINT screen_point)
{
    scroll_bar_layout layout = layout_scroll_bar(window, bar);
    POINT origin = window_origin_on_screen(window);
    POINT p{screen_point.x - origin.x, screen_point.y - origin.y};
    int part = scroll_part_at(layout, p);
    if (part < 0)
        return;
    int grab = 0;
    if (part == SB_THUMBTRACK) {
        // The drag starts from the committed position. The grab offset keeps the same pixel of the
        // thumb under the pointer as it moves.
        window->scroll[bar].track_pos = window->scroll[bar].pos;
        grab = layout.vertical ? p.y - layout.thumb.top : p.x - layout.thumb.left;
    }
    // For arrow and page presses the drag only adds SB_ENDSCROLL on release; their scroll code is
    // sent once, right here.
    begin_system_drag(std::make_unique<scroll_bar_drag>(window, bar, part, grab));
    if (part != SB_THUMBTRACK)
        send_scroll(window, bar, static_cast<WORD>(part), 0);
}

void paint_scroll_bar(HWND window, int bar)
{
    scroll_bar_layout layout = layout_scroll_bar(window, bar);
    if (IsRectEmpty(&layout.bar))
        return;
    pixel_surface surface = window_surface(window);
    // Everything is drawn straight into the window's surface: the track first, then both arrow
    // buttons with a direction code chosen by orientation, then the thumb when there is one.
    fill_surface_rect(surface, layout.bar, track_colour_pixel);
    uint32_t arrow_colour = layout.enabled ? dark_colour_pixel : shadow_colour_pixel;
    draw_surface_button(surface, layout.back_arrow, false);
    draw_surface_arrow(surface, layout.back_arrow, layout.vertical ? 0 : 2, arrow_colour);
    draw_surface_button(surface, layout.forward_arrow, false);
    draw_surface_arrow(surface, layout.forward_arrow, layout.vertical ? 1 : 3, arrow_colour);
    if (!IsRectEmpty(&layout.thumb))
        draw_surface_button(surface, layout.thumb, false);
    // Marking the whole bar as damaged gets the new drawing presented.
    damage_window_area(window, layout.bar);
}
