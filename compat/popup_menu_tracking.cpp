/*
 * Tracks pop-up menus and menu-bar pop-ups. Each choice comes either from a queue of scripted
 * steps or from the menu windows on screen. The queue is filled by push_menu_choice and
 * push_menu_keys, and run_tracking consumes exactly one step per tracking. Both entry points wrap
 * the tracking in WM_ENTERMENULOOP and WM_EXITMENULOOP and append the outcome to a shared log.
 * clear_menu_script empties both the queue and the log.
 */
#include "compat/popup_menu_tracking.h"

#include <cctype>
#include <deque>
#include <variant>

#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menu_object.h"
#include "compat/menu_walk.h"
#include "compat/menu_window.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

namespace {

using menu_script_step = std::variant<UINT, std::vector<UINT>>;

// Function-local statics are built on first use, so the queue and the log exist whenever any entry
// point runs.
std::deque<menu_script_step>& script()
{
    static std::deque<menu_script_step> steps;
    return steps;
}

std::vector<tracked_menu>& tracking_log()
{
    static std::vector<tracked_menu> log;
    return log;
}

// A scripted step when one waits, else the menu on the screen.
UINT run_tracking(HMENU menu, POINT at, HWND owner, bool notify, bool right_button, HMENU bar, int bar_index)
{
    if (script().empty())
        return run_menu_windows(menu, at, owner, notify, right_button, bar, bar_index);
    // A step is taken off the queue before the walk runs. Steps are therefore used in push order,
    // one per tracking, even when a step dismisses the menu.
    menu_script_step step = std::move(script().front());
    script().pop_front();
    menu_walk walk(owner, notify, bar, bar_index);
    // A bar pop-up passes its bar item index; a plain pop-up, tracked with bar_index -1, passes 0.
    walk.open(menu, bar_index >= 0 ? bar_index : 0);
    if (const UINT* command = std::get_if<UINT>(&step))
        return walk.choose_command(*command);
    return walk.press_keys(std::get<std::vector<UINT>>(step));
}

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!IsMenu(menu) || !IsWindow(owner))
        return FALSE;
    bool notify = !(flags & TPM_NONOTIFY);
    // The TRUE wParam marks a pop-up menu loop; track_menu_bar sends FALSE for the bar.
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
    UINT chosen = run_tracking(menu, POINT{x, y}, owner, notify, (flags & TPM_RIGHTBUTTON) != 0, nullptr, -1);
    SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    // The log is written before the flags are looked at, so it records every tracking, including
    // returned and dismissed ones (chosen 0).
    tracking_log().push_back(tracked_menu{menu, POINT{x, y}, flags, chosen});
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    // A dismissed menu was tracked all the same: only a bad menu or owner fails.
    if (chosen != 0)
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

UINT track_menu_bar(HWND window, int index)
{
    HMENU bar = GetMenu(window);
    HMENU popup = GetSubMenu(bar, index);
    if (!popup)
        return 0;
    SendMessageA(window, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    // The pop-up hangs below its item.
    RECT frame{};
    GetWindowRect(window, &frame);
    std::vector<RECT> items = menu_bar_item_rects(window);
    POINT at{frame.left, frame.top};
    // Item rectangles are offsets from the window frame, so the pop-up point is the item's
    // bottom-left corner on screen. An index with no rectangle leaves the point at the frame's
    // top-left corner.
    if (index < static_cast<int>(items.size()))
        at = POINT{frame.left + items[index].left, frame.top + items[index].bottom};
    UINT chosen = run_tracking(popup, at, window, true, false, bar, index);
    SendMessageA(window, WM_EXITMENULOOP, FALSE, 0);
    tracking_log().push_back(tracked_menu{popup, at, 0, chosen});
    // There is no flag to return the command instead: a choice is both posted and answered.
    if (chosen)
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return chosen;
}

void push_menu_choice(UINT command)
{
    script().push_back(command);
}

void push_menu_keys(std::initializer_list<UINT> keys)
{
    script().push_back(std::vector<UINT>(keys));
}

const std::vector<tracked_menu>& menu_tracking_log()
{
    return tracking_log();
}

void clear_menu_script()
{
    // The log goes too, so a fresh script also starts from an empty history.
    script().clear();
    tracking_log().clear();
}
