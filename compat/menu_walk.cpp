/*
 * Tracks a stack of open pop-up levels, deepest last, each with its highlighted item, and moves
 * through them by command id, key codes or direct highlighting. Opening pushes a level and calls
 * opened; closing pops levels from the deepest up and calls closing on each first; highlight
 * changes call highlight_changed, so a subclass can keep its windows in step with the stack. The
 * bar index records which bar item the first level came from, and Left and Right use it to swap
 * the first level for a neighbouring bar item's pop-up.
 */
#include "compat/menu_walk.h"

#include <cctype>

#include "compat/menu_object.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/window_tree.h"

namespace {

// Searches the whole tree under menu depth-first; a separator never matches even when its id
// equals the command.
bool contains(HMENU menu, UINT command)
{
    for (const menu_item& item : menu->items)
        if (item.popup ? contains(item.popup, command) : (!(item.flags & MF_SEPARATOR) && item.id == command))
            return true;
    return false;
}

}  // namespace

bool menu_item_selectable(HMENU menu, int index)
{
    // Out-of-range indices and separators are not selectable; greyed and disabled items still are,
    // so they can be highlighted but not chosen.
    return IsMenu(menu) && index >= 0 && static_cast<size_t>(index) < menu->items.size() &&
           !(menu->items[index].flags & MF_SEPARATOR);
}

bool menu_item_enabled(HMENU menu, int index)
{
    return menu_item_selectable(menu, index) && !(menu->items[index].flags & (MF_GRAYED | MF_DISABLED));
}

menu_walk::menu_walk(HWND owner, bool notify, HMENU bar, int bar_index)
    : owner_(owner), notify_(notify), bar_(bar), bar_index_(bar_index)
{}

void menu_walk::open(HMENU menu, int index_in_holder)
{
    // The owner is told before the check below, so items it adds to the pop-up while handling
    // WM_INITMENUPOPUP are present when the level opens and is laid out.
    if (notify_ && IsWindow(owner_))
        SendMessageA(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(static_cast<WORD>(index_in_holder), FALSE));
    if (!IsMenu(menu))
        return;
    open_.push_back(level{menu});
    opened(open_.back());
}

void menu_walk::close_after(size_t depth)
{
    // The all-ones depth from close_all keeps nothing; depth 0 keeps one level and depth 2 keeps
    // three. Levels close deepest first, and closing sees each one before it is removed.
    size_t keep = depth == static_cast<size_t>(-1) ? 0 : depth + 1;
    while (open_.size() > keep) {
        closing(open_.back());
        open_.pop_back();
    }
}

UINT menu_walk::choose_command(UINT command)
{
    if (command == 0 || open_.empty())
        return 0;
    // The search starts at the deepest open level, so only commands reachable from there are
    // found.
    return find_and_choose(open_.back().menu, command);
}

UINT menu_walk::find_and_choose(HMENU menu, UINT command)
{
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const menu_item& item = menu->items[i];
        if (item.popup) {
            if (!contains(item.popup, command))
                continue;
            // Each pop-up on the way to the command opens as a new level, so a command two pop-ups
            // deep leaves two more levels open; they stay open even when the command turns out
            // greyed.
            open(item.popup, static_cast<int>(i));
            return find_and_choose(item.popup, command);
        }
        if (!(item.flags & MF_SEPARATOR) && item.id == command)
            return menu_item_enabled(menu, static_cast<int>(i)) ? command : 0;
    }
    return 0;
}

UINT menu_walk::press_keys(const std::vector<UINT>& keys)
{
    for (UINT key : keys) {
        // A key that closed every level without choosing ends the walk with 0.
        if (open_.empty())
            return 0;
        UINT chosen = 0;
        if (press(key, chosen))
            return chosen;
    }
    return 0;
}

bool menu_walk::move(level& at, int step)
{
    int count = static_cast<int>(at.menu->items.size());
    int index = at.highlighted;
    for (int tries = 0; tries < count; ++tries) {
        // An index of -1 starts at the first item going down or the last going up; otherwise it
        // wraps, so with 4 items, index 3 and step 1 gives 0. At most count tries, so a menu of
        // only separators leaves the highlight as it was.
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (menu_item_selectable(at.menu, index)) {
            at.highlighted = index;
            highlight_changed(at);
            return true;
        }
    }
    return false;
}

void menu_walk::highlight(size_t depth, int index)
{
    if (depth >= open_.size())
        return;
    // Deeper levels close even when the index is unchanged, so highlighting an item always drops
    // the pop-ups opened below that level.
    close_after(depth);
    level& at = open_[depth];
    if (at.highlighted == index)
        return;
    at.highlighted = index;
    highlight_changed(at);
}

bool menu_walk::enter(UINT& chosen)
{
    if (open_.empty())
        return false;
    level& at = open_.back();
    if (at.highlighted < 0)
        return false;
    const menu_item& item = at.menu->items[at.highlighted];
    if (item.popup) {
        if (!menu_item_enabled(at.menu, at.highlighted))
            return false;
        open(item.popup, at.highlighted);
        // Opening a pop-up does not end the walk; the new level starts with nothing highlighted.
        return false;
    }
    if (!menu_item_enabled(at.menu, at.highlighted))
        return false;
    chosen = item.id;
    return true;
}

bool menu_walk::switch_bar_item(int step)
{
    // GetMenuItemCount gives -1 for a null or dead bar, so the count test refuses both.
    int count = GetMenuItemCount(bar_);
    if (!bar_ || count <= 0)
        return false;
    for (int tries = 0; tries < count; ++tries) {
        // Bar items without a pop-up are skipped; after count tries without finding one, the
        // current level stays open.
        bar_index_ = (bar_index_ + step + count) % count;
        if (HMENU popup = GetSubMenu(bar_, bar_index_)) {
            close_all();
            open(popup, bar_index_);
            return true;
        }
    }
    return false;
}

bool menu_walk::press(UINT key, UINT& chosen)
{
    if (open_.empty())
        return true;
    level& at = open_.back();
    switch (key) {
    // The arrows, Enter and Escape arrive as virtual-key codes; any other key is read as a
    // character for the mnemonic search below.
    case 0x28:  // down
        move(at, 1);
        return false;
    case 0x26:  // up
        move(at, -1);
        return false;
    case 0x27:  // right
        // Right on a pop-up item opens it and highlights its first selectable item; on a plain
        // item at the top level it moves on to the next bar item.
        if (at.highlighted >= 0 && at.menu->items[at.highlighted].popup) {
            if (!enter(chosen))
                if (!open_.empty() && open_.back().highlighted < 0)
                    move(open_.back(), 1);
            return false;
        }
        if (open_.size() == 1)
            switch_bar_item(1);
        return false;
    case 0x25:  // left
        if (open_.size() > 1)
            close_after(open_.size() - 2);
        else
            switch_bar_item(-1);
        return false;
    case 0x0D:  // enter
        if (enter(chosen))
            return true;
        if (!open_.empty() && open_.back().highlighted < 0)
            move(open_.back(), 1);
        return false;
    case 0x1B:  // escape
        // With one level left, size minus 2 wraps to the all-ones depth, so close_after closes
        // everything and the walk ends; deeper, only the last level closes.
        close_after(open_.size() - 2);
        return open_.empty();
    default: break;
    }
    // With matches at items 1 and 3 and item 1 highlighted, next is 3; with 3 highlighted, next
    // stays -1 and the highlight wraps back to 1.
    char wanted = static_cast<char>(std::toupper(static_cast<int>(key & 0xFF)));
    const int count = static_cast<int>(at.menu->items.size());
    int first = -1;
    int next = -1;  // the first one after the highlighted item
    int matches = 0;
    for (int i = 0; i < count; ++i) {
        if (menu_mnemonic(at.menu->items[i].text.c_str()) != wanted)
            continue;
        ++matches;
        if (first < 0)
            first = i;
        if (next < 0 && i > at.highlighted)
            next = i;
    }
    if (matches == 0)
        return false;
    // A letter that several items share only highlights the next of them;
    // Enter then chooses it.
    at.highlighted = matches > 1 && next >= 0 ? next : first;
    highlight_changed(at);
    if (matches > 1)
        return false;
    // A single match acts as Enter would: a command is chosen, or a pop-up opens with its first
    // selectable item highlighted.
    if (enter(chosen))
        return true;
    if (!open_.empty() && open_.back().highlighted < 0)
        move(open_.back(), 1);
    return false;
}
