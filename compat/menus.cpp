/*
 * Implements the menu handle calls over heap menu_object records, with a registry of live handles
 * that each call checks through IsMenu before reading a record. Items live in each menu's vector;
 * a pop-up item holds another menu, so menus form trees that lookups by command search
 * depth-first. Destroying a menu deletes its whole tree and clears the pointers other live menus
 * still hold to it. LoadMenuA builds such a tree from the program's flat resource table, using
 * each entry's depth to pick the menu it goes into.
 */
#include "compat/menus.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

#include "compat/menu_object.h"
#include "resources/menu_resources.h"

namespace {

constexpr UINT not_found = static_cast<UINT>(-1);
// MF_SEPARATOR is not among these and is added separately where a state is reported.
constexpr UINT state_bits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_MENUBREAK | MF_MENUBARBREAK;

std::unordered_set<HMENU>& live_menus()
{
    // A handle counts as a menu only while it is in this set, so a destroyed handle fails IsMenu
    // without its record being read.
    static std::unordered_set<HMENU> menus;
    return menus;
}

HMENU make_menu(bool popup)
{
    HMENU menu = new menu_object;
    menu->is_popup = popup;
    live_menus().insert(menu);
    return menu;
}

bool find_command(HMENU menu, UINT command, HMENU& holder, int& index)
{
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const menu_item& item = menu->items[i];
        if (item.popup) {
            // The first match in item order wins, with a pop-up's items searched before the items
            // that follow it.
            if (find_command(item.popup, command, holder, index))
                return true;
        } else if (!(item.flags & MF_SEPARATOR) && item.id == command) {
            holder = menu;
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// Fills an item from the arguments of AppendMenu, InsertMenu and ModifyMenu.
bool make_item(UINT flags, UINT_PTR item_value, LPCSTR text, menu_item& out)
{
    // MF_BYPOSITION only says how position was read, so it is not stored in the item.
    out.flags = flags & ~MF_BYPOSITION;
    out.popup = nullptr;
    out.id = 0;
    out.text.clear();
    if (flags & MF_POPUP) {
        HMENU popup = reinterpret_cast<HMENU>(item_value);
        if (!IsMenu(popup))
            return false;
        // Adding a menu as a pop-up item marks it as a pop-up even if it came from CreateMenu.
        popup->is_popup = true;
        out.popup = popup;
    } else {
        // Command ids keep only their low 16 bits, the same mask that lookups by command apply.
        out.id = static_cast<UINT>(item_value & 0xFFFF);
    }
    // Separators never keep text, and a null text leaves it empty.
    if (!(flags & MF_SEPARATOR) && text)
        out.text = text;
    return true;
}

void destroy_tree(HMENU menu)
{
    for (menu_item& item : menu->items)
        if (item.popup)
            destroy_tree(item.popup);
    live_menus().erase(menu);
    // Each menu leaves the registry as it is deleted, so IsMenu turns false for every menu of the
    // tree.
    delete menu;
}

bool holds(HMENU menu, HMENU inner)
{
    for (const menu_item& item : menu->items)
        if (item.popup && (item.popup == inner || holds(item.popup, inner)))
            return true;
    return false;
}

}  // namespace

bool find_menu_item(HMENU menu, UINT position, UINT flags, HMENU& holder, int& index)
{
    if (!IsMenu(menu))
        return false;
    if (flags & MF_BYPOSITION) {
        if (position >= menu->items.size())
            return false;
        holder = menu;
        index = static_cast<int>(position);
        return true;
    }
    // By position only the menu's own items count; by command the whole tree is searched, and
    // holder may be a pop-up below menu.
    return find_command(menu, position & 0xFFFF, holder, index);
}

HMENU CreateMenu()
{
    return make_menu(false);
}

HMENU CreatePopupMenu()
{
    return make_menu(true);
}

BOOL DestroyMenu(HMENU menu)
{
    if (!IsMenu(menu))
        return FALSE;
    destroy_tree(menu);
    // A pop-up destroyed while still an item of another menu leaves that item
    // with no pop-up, so walking or destroying the other menu never meets it.
    for (HMENU other : live_menus())
        for (menu_item& item : other->items)
            if (item.popup && !live_menus().count(item.popup))
                item.popup = nullptr;
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return menu && live_menus().count(menu) ? TRUE : FALSE;
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name)
{
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // Only integer ids are looked up; zero and values above 0xFFFF, such as string names, find
    // nothing.
    if (id == 0 || id > 0xFFFF)
        return nullptr;
    const menu_resource_item* begin = program_menu_resource_items;
    const menu_resource_item* end = begin + program_menu_resource_item_count;
    // The table must be sorted by menu id: lower_bound finds the first entry of this menu, and its
    // entries follow in order.
    begin = std::lower_bound(
        begin, end, id, [](const menu_resource_item& item, uintptr_t wanted) { return item.menu < wanted; });
    if (begin == end || begin->menu != id)
        return nullptr;
    HMENU bar = CreateMenu();
    // The menu that receives the items of each depth.
    std::vector<HMENU> holders{bar};
    for (const menu_resource_item* item = begin; item != end && item->menu == id; ++item) {
        // holders[d] receives the depth-d items: a pop-up at depth 0 gives {bar, popup}, a depth-1
        // item then goes into popup, and a later depth-0 item trims back to {bar}.
        holders.resize(item->depth + 1u);
        HMENU holder = holders.back();
        UINT flags = 0;
        if (item->flags & menu_resource_item::grayed)
            flags |= MF_GRAYED;
        if (item->flags & menu_resource_item::checked)
            flags |= MF_CHECKED;
        if (item->flags & menu_resource_item::menubreak)
            flags |= MF_MENUBREAK;
        switch (item->kind) {
        case menu_resource_item::kind_popup: {
            HMENU popup = CreatePopupMenu();
            AppendMenuA(holder, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), item->text);
            holders.push_back(popup);
            break;
        }
        case menu_resource_item::kind_separator: AppendMenuA(holder, flags | MF_SEPARATOR, 0, nullptr); break;
        default: AppendMenuA(holder, flags, item->command, item->text); break;
        }
    }
    return bar;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR item_value, LPCSTR text)
{
    // The all-ones position lies beyond every item, so InsertMenuA appends.
    return InsertMenuA(menu, not_found, flags | MF_BYPOSITION, item_value, text);
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item_value, LPCSTR text)
{
    if (!IsMenu(menu))
        return FALSE;
    HMENU holder = menu;
    int index = static_cast<int>(menu->items.size());
    if (!(flags & MF_BYPOSITION)) {
        // By command, the new item goes before the found item, in whichever menu of the tree holds
        // it.
        if (!find_command(menu, position & 0xFFFF, holder, index))
            return FALSE;
    } else if (position < menu->items.size()) {
        // A position past the end appends.
        index = static_cast<int>(position);
    }
    menu_item item;
    if (!make_item(flags, item_value, text, item))
        return FALSE;
    // A menu inside itself would never end a walk.
    if (item.popup && (item.popup == holder || holds(item.popup, holder)))
        return FALSE;
    holder->items.insert(holder->items.begin() + index, std::move(item));
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR item_value, LPCSTR text)
{
    HMENU holder;
    int index;
    if (!find_menu_item(menu, position, flags, holder, index))
        return FALSE;
    menu_item item;
    if (!make_item(flags, item_value, text, item))
        return FALSE;
    if (item.popup && (item.popup == holder || holds(item.popup, holder)))
        return FALSE;
    menu_item& old = holder->items[index];
    // The old pop-up's tree is destroyed when replaced by anything else; keeping the same pop-up
    // keeps its tree.
    if (old.popup && old.popup != item.popup)
        destroy_tree(old.popup);
    old = std::move(item);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU holder;
    int index;
    if (!find_menu_item(menu, position, flags, holder, index))
        return FALSE;
    HMENU popup = holder->items[index].popup;
    holder->items.erase(holder->items.begin() + index);
    // Unlike RemoveMenu, which leaves the pop-up alive for the caller, the item's pop-up and
    // everything under it are destroyed.
    if (popup)
        destroy_tree(popup);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU holder;
    int index;
    if (!find_menu_item(menu, position, flags, holder, index))
        return FALSE;
    holder->items.erase(holder->items.begin() + index);
    return TRUE;
}

UINT EnableMenuItem(HMENU menu, UINT position, UINT flags)
{
    HMENU holder;
    int index;
    if (!find_menu_item(menu, position, flags, holder, index))
        return not_found;
    menu_item& item = holder->items[index];
    UINT before = item.flags & (MF_GRAYED | MF_DISABLED);
    // Only the grey and disabled bits change; flags also says how position is read. MF_BYPOSITION
    // | MF_GRAYED on an enabled item greys it and returns 0.
    item.flags = (item.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return before;
}

DWORD CheckMenuItem(HMENU menu, UINT position, UINT flags)
{
    HMENU holder;
    int index;
    if (!find_menu_item(menu, position, flags, holder, index))
        return not_found;
    menu_item& item = holder->items[index];
    DWORD before = item.flags & MF_CHECKED;
    item.flags = (item.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return before;
}

int GetMenuItemCount(HMENU menu)
{
    return IsMenu(menu) ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    if (!IsMenu(menu) || position < 0 || static_cast<size_t>(position) >= menu->items.size())
        return not_found;
    const menu_item& item = menu->items[position];
    // Pop-up items have no command id and report -1, as an out-of-range position does.
    return item.popup ? not_found : item.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    if (!IsMenu(menu) || position < 0 || static_cast<size_t>(position) >= menu->items.size())
        return nullptr;
    return menu->items[position].popup;
}

UINT GetMenuState(HMENU menu, UINT position, UINT flags)
{
    HMENU holder;
    int index;
    if (!find_menu_item(menu, position, flags, holder, index))
        return not_found;
    const menu_item& item = holder->items[index];
    UINT state = item.flags & (state_bits | MF_SEPARATOR);
    if (item.popup)
        state |= MF_POPUP | (std::min<size_t>(item.popup->items.size(), 255) << 8);
    return state;
}

int GetMenuStringA(HMENU menu, UINT position, LPSTR buffer, int size, UINT flags)
{
    HMENU holder;
    int index;
    if (!find_menu_item(menu, position, flags, holder, index))
        return 0;
    const std::string& text = holder->items[index].text;
    if (!buffer)
        return static_cast<int>(text.size());
    if (size <= 0)
        return 0;
    // The copy is cut to leave room for the terminator: "Open" into a buffer of 4 gives "Ope" and
    // returns 3.
    size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int menu_item_column(HMENU menu, int position)
{
    if (!IsMenu(menu) || position < 0 || static_cast<size_t>(position) >= menu->items.size())
        return -1;
    int column = 0;
    // Starting at 1 means a break flag on the first item adds no column, as in the pop-up layout.
    for (int i = 1; i <= position; ++i)
        if (menu->items[i].flags & (MF_MENUBREAK | MF_MENUBARBREAK))
            ++column;
    return column;
}

char menu_mnemonic(LPCSTR text)
{
    if (!text)
        return 0;
    for (const char* c = text; *c; ++c) {
        if (*c != '&')
            continue;
        // A doubled & is a literal ampersand and marks nothing: "R&&D" has no mnemonic, while
        // "Save &As" gives 'A'.
        if (c[1] == '&') {
            ++c;
            continue;
        }
        // A lone & at the very end yields the terminator, so the result is 0.
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c[1])));
    }
    return 0;
}
