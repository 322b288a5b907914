#include "compat/popup_menu_tracking.h"

#include <cctype>
#include <deque>
#include <variant>

#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menu_object.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"

namespace {

using menu_script_step = std::variant<UINT, std::vector<UINT>>;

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

bool selectable(const menu_item& item)
{
    return !(item.flags & MF_SEPARATOR);
}

bool enabled(const menu_item& item)
{
    return !(item.flags & (MF_GRAYED | MF_DISABLED));
}

// A person opening menus: what the owner hears and what was chosen.
class menu_walk {
public:
    menu_walk(HWND owner, bool notify, HMENU bar, int bar_index)
        : owner_(owner), notify_(notify), bar_(bar), bar_index_(bar_index)
    {
    }

    void open(HMENU menu, int index_in_holder)
    {
        if (notify_ && IsWindow(owner_))
            SendMessageA(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                         MAKELPARAM(static_cast<WORD>(index_in_holder), FALSE));
        if (IsMenu(menu))
            open_.push_back({menu, -1});
    }

    // The command chosen by a command step: reached through the pop-ups that
    // hold it, each opened on the way; 0 when missing or greyed.
    UINT choose_command(UINT command)
    {
        if (command == 0 || open_.empty())
            return 0;
        return find_and_choose(open_.back().menu, command);
    }

    UINT press_keys(const std::vector<UINT>& keys)
    {
        for (UINT key : keys) {
            if (open_.empty())
                return 0;
            UINT chosen = 0;
            if (press(key, chosen))
                return chosen;
        }
        return 0;
    }

private:
    struct level {
        HMENU menu;
        int highlighted;
    };

    UINT find_and_choose(HMENU menu, UINT command)
    {
        for (size_t i = 0; i < menu->items.size(); ++i) {
            const menu_item& item = menu->items[i];
            if (item.popup) {
                if (!contains(item.popup, command))
                    continue;
                open(item.popup, static_cast<int>(i));
                return find_and_choose(item.popup, command);
            }
            if (selectable(item) && item.id == command)
                return enabled(item) ? command : 0;
        }
        return 0;
    }

    static bool contains(HMENU menu, UINT command)
    {
        for (const menu_item& item : menu->items)
            if (item.popup ? contains(item.popup, command) : (selectable(item) && item.id == command))
                return true;
        return false;
    }

    // Moves the highlight by step over separators; false when nothing can be highlighted.
    static bool move(level& at, int step)
    {
        int count = static_cast<int>(at.menu->items.size());
        int index = at.highlighted;
        for (int tries = 0; tries < count; ++tries) {
            index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
            if (selectable(at.menu->items[index])) {
                at.highlighted = index;
                return true;
            }
        }
        return false;
    }

    // Enters the highlighted item: opens a pop-up, chooses an enabled command.
    bool enter(UINT& chosen)
    {
        level& at = open_.back();
        if (at.highlighted < 0)
            return false;
        const menu_item& item = at.menu->items[at.highlighted];
        if (item.popup) {
            open(item.popup, at.highlighted);
            if (!open_.empty())
                move(open_.back(), 1);
            return false;
        }
        if (!enabled(item))
            return false;
        chosen = item.id;
        return true;
    }

    bool switch_bar_item(int step)
    {
        int count = GetMenuItemCount(bar_);
        if (!bar_ || count <= 0)
            return false;
        for (int tries = 0; tries < count; ++tries) {
            bar_index_ = (bar_index_ + step + count) % count;
            if (HMENU popup = GetSubMenu(bar_, bar_index_)) {
                open_.clear();
                open(popup, bar_index_);
                return true;
            }
        }
        return false;
    }

    // One key; true when the walk ended (chosen holds the command, 0 for none).
    bool press(UINT key, UINT& chosen)
    {
        level& at = open_.back();
        switch (key) {
        case VK_DOWN:
            move(at, 1);
            return false;
        case VK_UP:
            move(at, -1);
            return false;
        case VK_RIGHT:
            if (at.highlighted >= 0 && at.menu->items[at.highlighted].popup)
                return enter(chosen);
            if (open_.size() == 1)
                switch_bar_item(1);
            return false;
        case VK_LEFT:
            if (open_.size() > 1)
                open_.pop_back();
            else
                switch_bar_item(-1);
            return false;
        case VK_RETURN:
            return enter(chosen);
        case VK_ESCAPE:
            open_.pop_back();
            return open_.empty();
        default:
            break;
        }
        char wanted = static_cast<char>(std::toupper(static_cast<int>(key & 0xFF)));
        for (size_t i = 0; i < at.menu->items.size(); ++i) {
            if (menu_mnemonic(at.menu->items[i].text.c_str()) != wanted)
                continue;
            at.highlighted = static_cast<int>(i);
            return enter(chosen);
        }
        return false;
    }

    HWND owner_;
    bool notify_;
    HMENU bar_;
    int bar_index_;
    std::vector<level> open_;
};

UINT run_tracking(menu_walk& walk)
{
    if (script().empty())
        return 0;
    menu_script_step step = std::move(script().front());
    script().pop_front();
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
    SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
    menu_walk walk(owner, notify, nullptr, -1);
    walk.open(menu, 0);
    UINT chosen = run_tracking(walk);
    SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    tracking_log().push_back(tracked_menu{menu, POINT{x, y}, flags, chosen});
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen == 0)
        return FALSE;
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
    menu_walk walk(window, true, bar, index);
    walk.open(popup, index);
    UINT chosen = run_tracking(walk);
    SendMessageA(window, WM_EXITMENULOOP, FALSE, 0);
    // The pop-up hangs below its item.
    RECT frame{};
    GetWindowRect(window, &frame);
    std::vector<RECT> items = menu_bar_item_rects(window);
    POINT at{frame.left, frame.top};
    if (index < static_cast<int>(items.size()))
        at = POINT{frame.left + items[index].left, frame.top + items[index].bottom};
    tracking_log().push_back(tracked_menu{popup, at, 0, chosen});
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
    script().clear();
    tracking_log().clear();
}
