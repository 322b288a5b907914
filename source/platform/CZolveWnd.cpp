/*
 * Translates the Win32 messages a framework window receives into operations on the ktwindow_class
 * it hosts. CZolveWnd::WindowProc passes each message to handle_window_message, which either
 * answers it and returns true or leaves it to CWnd's default processing. OnCommand sends menu and
 * accelerator commands to the command dispatcher first. The mouse handlers share three pieces of
 * state: window_under_pointer() for enter and leave reports, last_press() for double-click
 * detection, and the active tracker, which takes over moves and presses while it is set. Client
 * positions become content positions by adding the window's scroll origin, and the drop target
 * passes OLE drag events to the same window.
 */
#include "platform/CZolveWnd.h"

#include "compat/CMenu.h"
#include "compat/def_window_proc.h"
#include "compat/gdi/gdi.h"
#include "compat/input_focus.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/message_map.h"
#include "compat/tick_count.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "foundation/catch_ladder.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/ktwindow_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/focusible_class.h"
#include "platform/platform_hooks.h"
#include "platform/system_colors.h"

namespace {

point client_point_of(LPARAM lparam)
{
    return point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

// Ends painting on every way out, so the update area never stays.
class paint_scope {
public:
    // If BeginPaint fails, dc stays null, but the destructor still calls EndPaint with the same
    // PAINTSTRUCT.
    explicit paint_scope(HWND host) : host_(host) { dc = BeginPaint(host, &info_); }
    ~paint_scope() { EndPaint(host_, &info_); }
    paint_scope(const paint_scope&) = delete;
    paint_scope& operator=(const paint_scope&) = delete;

    HDC dc;

private:
    HWND host_;
    PAINTSTRUCT info_;
};

void paint(ktwindow_class* window, HWND host)
{
    paint_scope painting(host);
    if (!painting.dc)
        return;
    RECT box{};
    // The clip box is the part of the update area that has to be redrawn, and it is passed to draw
    // as the rectangle to repaint.
    GetClipBox(painting.dc, &box);
    point origin = window->scroll_origin();
    ktgraphic_context_class context(painting.dc, &origin);
    window->draw(&context, rectangle{box.left, box.top, box.right, box.bottom});
}

void button_down(ktwindow_class* window, int32_t button, LPARAM lparam)
{
    // The keyboard focus is dropped before anything else, so a press ends any text editing even
    // when the press itself is swallowed.
    drop_focus();
    // A press during tracking only ends the tracking and is not delivered as a new mouse_down.
    if (active_tracker_holder::get()) {
        mouse_tracker_class::finish();
        return;
    }
    if (!window->has_host_window())
        return;
    double_click_record press;
    press.window = window;
    press.button = button;
    press.modifiers = modifier_bits();
    press.tick = GetMessageTime();
    press.position = client_point_of(lparam);
    // The new press is compared with the previous one before replacing it, so the third click of a
    // rapid triple click is compared with the second.
    bool double_click = is_double_click(last_press(), press);
    last_press() = press;
    // For example, a click at client (10, 20) with the scroll origin at (0, 300) reaches the
    // window at content (10, 320).
    point at = press.position + window->scroll_origin();
    window->mouse_down(button, at.x, at.y, press.modifiers, press.tick, double_click);
    refresh_pass();
}

void mouse_move(ktwindow_class* window, HWND host, LPARAM lparam)
{
    point at = client_point_of(lparam) + window->scroll_origin();
    window->pointer_x = at.x;
    window->pointer_y = at.y;
    if (mouse_tracker_class* tracker = active_tracker_holder::get()) {
        tracker->now = GetTickCount();
        // A tracker started in another window keeps receiving the pointer in its own content
        // coordinates, converted through screen coordinates.
        if (tracker->window && tracker->window != window) {
            POINT screen{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            ClientToScreen(host, &screen);
            at = tracker->window->screen_to_content(point{screen.x, screen.y});
        }
        tracker->pointer_moved_to(at.x, at.y);
        return;
    }
    if (window_under_pointer() != window)
        window->pointer_entered();
    window->pointer_moved(at.x, at.y);
    window_under_pointer() = window;
}

LRESULT hit_test(CWnd* host, ktwindow_class* window, LPARAM lparam)
{
    // This is a reference, so the assignment below updates the shared record of which window is
    // under the pointer.
    ktwindow_class*& under = window_under_pointer();
    if (under && under != window)
        under->pointer_left();
    if (under != window) {
        window->pointer_entered();
        under = window;
    }
    LRESULT answer = host->Default();
    // In a window flagged for background drag, a client-area hit on no control reports the
    // caption, so dragging empty background moves the window.
    if (answer == HTCLIENT && (window->flags & window_background_drag)) {
        // The lparam of WM_NCHITTEST carries screen coordinates, so no client-to-screen conversion
        // is needed here.
        POINT screen{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        point at = window->screen_to_content(point{screen.x, screen.y});
        if (!control_at_point(window, at))
            answer = HTCAPTION;
    }
    return answer;
}

void apply_track_sizes(ktwindow_class* window, LPARAM lparam)
{
    if (!window->has_host_window())
        return;
    auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
    point minimum = window->minimum_track_size();
    // A negative component leaves the system's default minimum for that axis.
    if (minimum.x >= 0)
        info->ptMinTrackSize.x = minimum.x;
    if (minimum.y >= 0)
        info->ptMinTrackSize.y = minimum.y;
    // Replaces whatever maximum the default processing filled in, on both axes.
    info->ptMaxTrackSize = POINT{0x7fff, 0x7fff};
}

}  // namespace

int32_t scroll_action_of_code(WORD code)
{
    switch (code) {
    case SB_LINEDOWN: return scroll_line_down;
    case SB_LINEUP: return scroll_line_up;
    case SB_PAGEDOWN: return scroll_page_down;
    case SB_PAGEUP: return scroll_page_up;
    case SB_THUMBPOSITION: return scroll_thumb_position;
    case SB_THUMBTRACK: return scroll_thumb_track;
    case SB_TOP: return scroll_top;
    case SB_BOTTOM: return scroll_bottom;
    // Every other code, such as SB_ENDSCROLL, maps to scroll_other.
    default: return scroll_other;
    }
}

bool handle_window_message(CWnd* host, ktwindow_class* window, UINT message, WPARAM wparam, LPARAM lparam,
                           LRESULT& result)
{
    // Messages left unhandled return false, and the caller ignores this result for them.
    result = 0;
    HWND handle = host->GetSafeHwnd();
    switch (message) {
    case WM_PAINT:
        run_final([&] { paint(window, handle); });
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        run_final([&] { button_down(window, message == WM_LBUTTONDOWN ? 0 : 1, lparam); });
        return true;
    case WM_LBUTTONUP:
        // Default processing runs first, and then any tracking that waits for the release is
        // ended.
        result = host->Default();
        run_final([] { mouse_tracker_class::end_on_release(); });
        return true;
    case WM_MOUSEMOVE:
        run_final([&] { mouse_move(window, handle, lparam); });
        return true;
    case WM_MOUSELEAVE:
        // The pointer went off the program: the window it was over hears it left.
        run_final([] {
            ktwindow_class*& under = window_under_pointer();
            if (ktwindow_class* left = under) {
                under = nullptr;
                left->pointer_left();
            }
        });
        return true;
    case WM_NCHITTEST:
        // If hit_test never assigns a result, HTERROR stays as the answer.
        result = HTERROR;
        run_final([&] { result = hit_test(host, window, lparam); });
        return true;
    case WM_SIZE:
        result = host->Default();
        run_final([&] {
            // The new client width and height come from the low and high words of lparam.
            window->size_changed(LOWORD(lparam), HIWORD(lparam), 1);
            record_window_layout(window);
        });
        return true;
    case WM_MOVE:
        result = host->Default();
        run_final([&] { record_window_layout(window); });
        return true;
    case WM_CLOSE:
        // The window may delete itself and its host: nothing of either after this.
        run_final([&] { window->close(); });
        return true;
    case WM_CHAR:
        run_final([&] { handle_character(static_cast<uint32_t>(wparam)); });
        return true;
    case WM_KEYDOWN:
        run_final([&] { handle_key_down(static_cast<uint32_t>(wparam)); });
        return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
        run_final([&] { window->handle_scroll(message == WM_HSCROLL ? 0 : 1, scroll_action_of_code(LOWORD(wparam))); });
        return true;
    case WM_GETMINMAXINFO:
        result = host->Default();
        run_final([&] { apply_track_sizes(window, lparam); });
        return true;
    case WM_INITMENUPOPUP:
        result = host->Default();
        // A nonzero high word marks the window menu, in which minimize and restore are enabled and
        // maximize is greyed.
        if (HIWORD(lparam)) {
            HMENU menu = reinterpret_cast<HMENU>(wparam);
            EnableMenuItem(menu, SC_MINIMIZE, MF_BYCOMMAND | MF_ENABLED);
            EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);
            EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
        }
        return true;
    case WM_SYSCOLORCHANGE:
        result = host->Default();
        run_final([&] {
            read_system_colors();
            InvalidateRect(handle, nullptr, TRUE);
        });
        return true;
    case WM_PALETTECHANGED:
        result = host->Default();
        // wparam is the window that changed the palette, and a change made by this host itself
        // does not repaint the window.
        if (reinterpret_cast<HWND>(wparam) != handle)
            run_final([&] { window->invalidate_all(); });
        return true;
    case WM_DISPLAYCHANGE:
        run_final([&] {
            if (is_active_modelling_window(window))
                keep_tool_windows_on_screen();
        });
        // WM_DISPLAYCHANGE is answered with 1 whether or not the tool windows were moved.
        result = 1;
        return true;
    case WM_COMMAND:
        // ID_HELP is absorbed here, while other commands return false and pass through
        // CWnd::WindowProc to OnCommand.
        if (LOWORD(wparam) == ID_HELP)
            return true;
        return false;
    default:
        return false;
    }
}

// The host window

CZolveWnd::CZolveWnd(ktwindow_class* owner) : window(owner)
{
    drop_target.window = owner;
}

CZolveWnd::~CZolveWnd()
{
    drop_target.Revoke();
}

LRESULT CZolveWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam)
{
    LRESULT result = 0;
    // Once window is null, every message goes straight to CWnd's default handling.
    if (window && handle_window_message(this, window, message, wparam, lparam, result))
        return result;
    return CWnd::WindowProc(message, wparam, lparam);
}

BOOL CZolveWnd::OnCommand(WPARAM wparam, LPARAM lparam)
{
    // Menus and accelerators (no control window) go to the program's executor first.
    if (lparam == 0) {
        bool handled = false;
        uint32_t id = LOWORD(wparam);
        run_final([&] { handled = command_dispatcher(id, modifier_bits()); });
        // Commands the dispatcher does not take fall through to the framework's own routing.
        if (handled)
            return TRUE;
    }
    return CWnd::OnCommand(wparam, lparam);
}

// The drop target

DROPEFFECT drop_target_class::OnDragEnter(HWND, COleDataObject* data, DWORD, POINT at)
{
    // The drop point goes to the window unchanged, and without a window the drag is refused.
    return window ? window->drag_enter(data, point{at.x, at.y}) : DROPEFFECT_NONE;
}

DROPEFFECT drop_target_class::OnDragOver(HWND, COleDataObject* data, DWORD, POINT at)
{
    return window ? window->drag_over(data, point{at.x, at.y}) : DROPEFFECT_NONE;
}

void drop_target_class::OnDragLeave(HWND)
{
    if (window)
        window->drag_leave();
}

BOOL drop_target_class::OnDrop(HWND, COleDataObject* data, DROPEFFECT, POINT at)
{
    bool dropped = false;
    if (window)
        run_final([&] { dropped = window->drop(data, point{at.x, at.y}); });
    // Reports false when there is no window or the window's drop does not succeed.
    return dropped;
}
