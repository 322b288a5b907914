/*
 * Keeps accelerator tables and turns key messages into commands. Tables loaded by id are built
 * once from the program's resource entries and cached in loaded_tables for the program's life.
 * Created tables are heap copies that DestroyAcceleratorTable frees. live_tables holds every
 * handle handed out, and each function checks a handle against it before using it.
 * TranslateAcceleratorA asks accelerator_command for the command, lets the window refresh its menu
 * through WM_INITMENU and WM_INITMENUPOPUP, then reads the item's state to decide whether to send
 * WM_COMMAND.
 */
#include "compat/accelerators.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menu_object.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/message_queue.h"
#include "resources/menu_resources.h"

// Entries keep resource or creation order, and the first matching entry wins in
// accelerator_command.
struct accelerator_table {
    std::vector<ACCEL> entries;
};

namespace {

// A pointer that is not in this set is treated as no table, so a destroyed or foreign handle
// answers FALSE, 0 or -1 and is never read.
std::unordered_set<HACCEL>& live_tables()
{
    static std::unordered_set<HACCEL> tables;
    return tables;
}

// Loaded tables are shared by id and live as long as the program.
std::map<uintptr_t, std::unique_ptr<accelerator_table>>& loaded_tables()
{
    static std::map<uintptr_t, std::unique_ptr<accelerator_table>> tables;
    return tables;
}

// GetKeyState sets the high bit while the key is down, which makes the value negative.
bool held(UINT key)
{
    return GetKeyState(static_cast<int>(key)) < 0;
}

// The pop-up that holds a command, and that pop-up's place in its own holder.
bool find_popup_of(HMENU menu, UINT command, HMENU& popup, int& popup_index)
{
    // Searches depth first: a pop-up's own items, then its nested pop-ups. popup_index is the
    // place of inner in the menu that holds it, so a nested pop-up gets its index within its
    // parent pop-up, not within the bar.
    for (size_t i = 0; i < menu->items.size(); ++i) {
        HMENU inner = menu->items[i].popup;
        if (!inner)
            continue;
        for (const menu_item& item : inner->items)
            if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == command) {
                popup = inner;
                popup_index = static_cast<int>(i);
                return true;
            }
        if (find_popup_of(inner, command, popup, popup_index))
            return true;
    }
    return false;
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name)
{
    // MAKEINTRESOURCE ids run from 1 to 0xFFFF, so a string name or zero finds nothing.
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (id == 0 || id > 0xFFFF)
        return nullptr;
    // operator[] inserts an empty slot on the first lookup, so a second call with the same id
    // returns the cached table.
    std::unique_ptr<accelerator_table>& slot = loaded_tables()[id];
    if (slot)
        return slot.get();
    auto table = std::make_unique<accelerator_table>();
    for (size_t i = 0; i < program_accelerator_resource_entry_count; ++i) {
        const accelerator_resource_entry& entry = program_accelerator_resource_entries[i];
        if (entry.table == id)
            table->entries.push_back(ACCEL{entry.flags, entry.key, entry.command});
    }
    // The empty slot is erased, so the map holds no null slots and a later call for this id
    // searches again.
    if (table->entries.empty()) {
        loaded_tables().erase(id);
        return nullptr;
    }
    slot = std::move(table);
    live_tables().insert(slot.get());
    return slot.get();
}

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    // The caller's array is copied, so the caller may free it afterwards.
    HACCEL table = new accelerator_table{std::vector<ACCEL>(entries, entries + count)};
    live_tables().insert(table);
    return table;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    if (!table || !live_tables().count(table))
        return FALSE;
    // A loaded table is never freed; destroying it only reports success.
    for (const auto& [id, loaded] : loaded_tables())
        if (loaded.get() == table)
            return TRUE;  // shared: stays for the other users
    live_tables().erase(table);
    delete table;
    return TRUE;
}

int CopyAcceleratorTableA(HACCEL table, ACCEL* destination, int count)
{
    if (!table || !live_tables().count(table))
        return 0;
    int size = static_cast<int>(table->entries.size());
    if (!destination)
        return size;
    // Copies at most count entries; a negative count copies none.
    int copied = std::min(size, count);
    std::copy_n(table->entries.begin(), std::max(copied, 0), destination);
    return copied;
}

int accelerator_command(HACCEL table, const MSG& message)
{
    if (!table || !live_tables().count(table))
        return -1;
    bool key_down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    bool character = message.message == WM_CHAR || message.message == WM_SYSCHAR;
    if (!key_down && !character)
        return -1;
    // Modifiers come from the live key state, not from the message.
    BYTE modifiers = 0;
    if (held(VK_SHIFT))
        modifiers |= FSHIFT;
    if (held(VK_CONTROL))
        modifiers |= FCONTROL;
    if (held(VK_MENU))
        modifiers |= FALT;
    for (const ACCEL& entry : table->entries) {
        if (key_down && (entry.fVirt & FVIRTKEY)) {
            // Modifier bits must match exactly. An FVIRTKEY|FCONTROL entry for S does not fire on
            // Ctrl+Shift+S, because modifiers is then FSHIFT|FCONTROL.
            if (entry.key == (message.wParam & 0xFFFF) &&
                (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == modifiers)
                return entry.cmd;
        } else if (character && !(entry.fVirt & FVIRTKEY)) {
            // Character entries ignore Shift and Ctrl. Their FALT bit must agree with whether the
            // character arrived as WM_SYSCHAR.
            bool wants_alt = (entry.fVirt & FALT) != 0;
            if (entry.key == (message.wParam & 0xFFFF) && wants_alt == (message.message == WM_SYSCHAR))
                return entry.cmd;
        }
    }
    return -1;
}

int TranslateAcceleratorA(HWND window, HACCEL table, MSG* message)
{
    if (!message || !window)
        return FALSE;
    int command = accelerator_command(table, *message);
    if (command < 0)
        return FALSE;
    // The menu is refreshed before its state is read, so a handler that greys the item during
    // WM_INITMENUPOPUP stops the command.
    HMENU menu = GetMenu(window);
    if (IsMenu(menu)) {
        SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        HMENU popup;
        int popup_index;
        if (find_popup_of(menu, static_cast<UINT>(command), popup, popup_index)) {
            SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                         MAKELPARAM(static_cast<WORD>(popup_index), FALSE));
            // A state of -1 means the command is not in the menu, and the command is then sent as
            // if it were enabled. A greyed item still answers TRUE, so the key is consumed without
            // a command.
            UINT state = GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND);
            if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)))
                return TRUE;
        }
    }
    // A high word of 1 marks an accelerator as the source, and lParam 0 means there is no control.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 1), 0);
    return TRUE;
}
