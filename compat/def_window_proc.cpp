/*
 * Gives the default answers to window messages: text storage and copying, non-client painting and
 * hit testing, routing presses on caption boxes, scroll bars, the menu bar and the caption to
 * their trackers, cursor choice, activation and focus, and system commands. Caption drags run as a
 * system_drag object that moves the window by each pointer delta. Several cases hand a message to
 * the parent first and check IsWindow afterwards, since the parent may destroy the window while
 * answering. Any message not listed answers 0.
 */
#include "compat/def_window_proc.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "compat/caption.h"
#include "compat/cursors.h"
#include "compat/input_focus.h"
#include "compat/menu_bar.h"
#include "compat/message_loop.h"
#include "compat/non_client.h"
#include "compat/popup_menu_tracking.h"
#include "compat/presenter.h"
#include "compat/scroll_bar_layout.h"
#include "compat/scroll_bars.h"
#include "compat/system_drag.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

POINT lparam_point(LPARAM lparam)
{
    return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

// A window dragged by its caption (or what answers HTCAPTION for it).
class caption_drag : public system_drag {
public:
    caption_drag(HWND window, POINT start) : window_(window), last_(start) {}

    void moved(POINT p) override
    {
        // Ignores a pointer that has not moved and a window destroyed mid-drag.
        if (!IsWindow(window_) || (p.x == last_.x && p.y == last_.y))
            return;
        RECT rect = window_->window_rect;
        // Moves the window by the pointer's delta: from (100,50) to (110,45) shifts it 10 right
        // and 5 up.
        OffsetRect(&rect, p.x - last_.x, p.y - last_.y);
        last_ = p;
        SetWindowPos(window_, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The release point counts as one last move.
    void released(POINT p) override { moved(p); }
    bool uses(HWND window) const override { return window == window_; }

private:
    HWND window_;
    POINT last_;
};

LRESULT set_text(HWND window, LPCSTR text)
{
    window->text = text ? text : "";
    // A top-level window's new text goes to the presenter, and a captioned window's frame is
    // marked for redraw.
    if (is_top_level(window))
        current_presenter().window_changed(window);
    if ((window->style & WS_CAPTION) == WS_CAPTION)
        window->frame_pending = true;
    return TRUE;
}

LRESULT copy_text(HWND window, WPARAM size, LPSTR buffer)
{
    if (!buffer || size == 0)
        return 0;
    // Copies at most size-1 characters and a terminator: "Hello" into size 4 gives "Hel" and
    // answers 3. A null buffer or zero size writes nothing.
    size_t count = std::min(window->text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, window->text.data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

}  // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // A handle that is not a live window answers 0 to everything.
    if (!IsWindow(window))
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
        // Takes the initial text from the creation data; TRUE lets creation go on.
        if (create && create->lpszName)
            window->text = create->lpszName;
        return TRUE;
    }
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SETTEXT: return set_text(window, reinterpret_cast<LPCSTR>(lparam));
    case WM_GETTEXT: return copy_text(window, wparam, reinterpret_cast<LPSTR>(lparam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(window->text.size());
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    // Answering 0 reports that nothing was erased.
    case WM_ERASEBKGND: return 0;
    case WM_NCPAINT:
        paint_non_client(window);
        paint_menu_bar(window);
        return 0;
    case WM_NCHITTEST: return non_client_hit_test(window, lparam_point(lparam));
    case WM_NCACTIVATE:
        // Records whether the caption shows as active, then marks a captioned frame for redraw.
        window->caption_active = wparam != FALSE;
        if ((window->style & WS_CAPTION) == WS_CAPTION)
            window->frame_pending = true;
        return TRUE;
    case WM_NCLBUTTONDBLCLK:
        // A quick second press on a box is a press too.
        if (wparam == HTCLOSE || wparam == HTMINBUTTON || wparam == HTMAXBUTTON)
            press_caption_box(window, static_cast<LRESULT>(wparam), lparam_point(lparam));
        return 0;
    case WM_NCLBUTTONDOWN:
        if (wparam == HTCLOSE || wparam == HTMINBUTTON || wparam == HTMAXBUTTON)
            press_caption_box(window, static_cast<LRESULT>(wparam), lparam_point(lparam));
        else if (wparam == HTVSCROLL)
            begin_scroll_bar_tracking(window, SB_VERT, lparam_point(lparam));
        else if (wparam == HTHSCROLL)
            begin_scroll_bar_tracking(window, SB_HORZ, lparam_point(lparam));
        else if (wparam == HTMENU && menu_bar_item_at(window, lparam_point(lparam)) >= 0)
            track_menu_bar(window, menu_bar_item_at(window, lparam_point(lparam)));
        else if (wparam == HTCAPTION)
            begin_system_drag(
                std::make_unique<caption_drag>(GetAncestor(window, GA_ROOT), lparam_point(lparam)));
        return 0;
    case WM_SETCURSOR: {
        HWND parent = (window->style & WS_CHILD) ? window->parent : nullptr;
        // A child's parent chooses first; a non-zero answer ends the search.
        if (parent && SendMessageA(parent, WM_SETCURSOR, wparam, lparam))
            return TRUE;
        if (!IsWindow(window))
            return TRUE;
        // The hit-test code is the signed low word of lParam.
        if (static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lparam))) == HTCLIENT) {
            // In the client area a class with no cursor leaves the current one unchanged; anywhere
            // else the arrow is set.
            if (window->window_class && window->window_class->cursor)
                SetCursor(window->window_class->cursor);
        } else {
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        }
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        if (window->style & WS_CHILD) {
            // A child lets its parent answer first; any non-zero answer stands.
            LRESULT answer = SendMessageA(window->parent, WM_MOUSEACTIVATE, wparam, lparam);
            if (answer)
                return answer;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // Activation that is not minimised (HIWORD zero) moves focus to the window, unless focus
        // is already on it or one of its children.
        if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) {
            HWND focus = GetFocus();
            if (focus != window && !IsChild(window, focus))
                SetFocus(window);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel passes from child to parent until it reaches a top-level window, which drops
        // it.
        if (window->style & WS_CHILD)
            return SendMessageA(window->parent, WM_MOUSEWHEEL, wparam, lparam);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before matching.
        switch (wparam & 0xFFF0) {
        case SC_CLOSE: SendMessageA(window, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(window, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(window, SW_RESTORE); break;
        default: break;
        }
        return 0;
    default: return 0;
    }
}
