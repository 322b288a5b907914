/*
 * Wraps a platform menu, either loaded from a resource and owned or handed in and left to its
 * owner, and keeps a process-wide count of live wrappers. update_states and update_menu_states
 * walk a menu recursively and ask the installed menu_command_state hook for each command item's
 * text, check mark and enabled state. Most item operations act by position on the first pop-up,
 * while remove_command and remove_script_menu_item delete by command across the whole menu.
 * begin_append must run before a run of append_item calls, because it sets the column height and
 * seeds the column counter.
 */
#include "platform/ktmenu_class.h"

#include <atomic>
#include <cstring>
#include <string>

#include "compat/CMenu.h"
#include "compat/menus.h"
#include "compat/system_metrics.h"
#include "foundation/errors.h"
#include "foundation/preference_values.h"
#include "platform/command_state_buffer.h"
#include "resources/command_ids.h"

namespace {

// Raised by both constructors and lowered by the destructor, so live_count reports wrappers not
// yet destroyed; atomic so that changes from different threads are not lost.
std::atomic<int32_t> live_menus{0};

// One command item from its state. Both ways: a menu kept across showings
// (the main menu) must get an item back that was greyed or checked before.
void update_item(HMENU menu, int32_t position, uint16_t id)
{
    // Without the hook the item keeps its current text, check mark and enabled state.
    if (!menu_command_state.installed())
        return;
    command_state_buffer state;
    menu_command_state(id, &state);
    // An empty text leaves the label alone; only a non-empty one replaces it.
    if (state.text[0]) {
        // ModifyMenuA replaces every flag of the item, so any column break already on it is read
        // first and passed back; otherwise a column laid out by append_item would collapse.
        UINT kind = GetMenuState(menu, position, MF_BYPOSITION) & (MF_MENUBREAK | MF_MENUBARBREAK);
        ModifyMenuA(menu, position, MF_BYPOSITION | MF_STRING | kind, id, state.text);
    }
    CheckMenuItem(menu, position, MF_BYPOSITION | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    EnableMenuItem(menu, position, MF_BYPOSITION | (state.enabled ? MF_ENABLED : MF_GRAYED));
}

void update_items(HMENU menu)
{
    int32_t count = GetMenuItemCount(menu);
    for (int32_t position = 0; position < count; ++position) {
        UINT id = GetMenuItemID(menu, position);
        // GetMenuItemID gives -1 for an entry that opens a pop-up; such entries are descended into
        // rather than updated, and separators are skipped below.
        if (id == static_cast<UINT>(-1)) {
            if (HMENU popup = GetSubMenu(menu, position))
                update_items(popup);
        } else if (!(GetMenuState(menu, position, MF_BYPOSITION) & MF_SEPARATOR)) {
            // The id is cut to 16 bits because the hook takes a uint16_t; append_item stores ids
            // the same way.
            update_item(menu, position, static_cast<uint16_t>(id));
        }
    }
}

}  // namespace

ktmenu_class::ktmenu_class()
{
    ++live_menus;
}

ktmenu_class::ktmenu_class(CMenu* wrapped) : menu(wrapped)
{
    ++live_menus;
}

// Only a menu made by load is deleted; a wrapped menu stays with whoever passed it in.
ktmenu_class::~ktmenu_class()
{
    if (owned)
        delete menu;
    --live_menus;
}

int32_t ktmenu_class::live_count()
{
    return live_menus;
}

void ktmenu_class::load(int32_t id)
{
    auto* loaded = new CMenu;
    // On failure the new CMenu is freed before throwing, so the previous menu, owned flag and
    // resource_id stay as they were.
    if (!loaded->LoadMenu(static_cast<UINT>(id))) {
        delete loaded;
        throw zolve_error(414, "ktmenu", 77);
    }
    // The old menu is freed only after the new one has loaded.
    if (owned)
        delete menu;
    menu = loaded;
    owned = true;
    resource_id = id;
}

CMenu* ktmenu_class::first_popup() const
{
    return menu ? menu->GetSubMenu(0) : nullptr;
}

void ktmenu_class::update_states()
{
    if (CMenu* popup = first_popup())
        update_items(popup->GetSafeHmenu());
}

void ktmenu_class::item_text(int32_t position, char* buffer) const
{
    // The buffer is cleared first so the caller gets an empty string when there is no menu; the
    // caller must supply at least 256 bytes.
    buffer[0] = 0;
    if (CMenu* popup = first_popup())
        GetMenuStringA(popup->GetSafeHmenu(), static_cast<UINT>(position), buffer, 256, MF_BYPOSITION);
}

void ktmenu_class::set_checked(int32_t position, bool checked)
{
    if (CMenu* popup = first_popup())
        popup->CheckMenuItem(static_cast<UINT>(position), MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void ktmenu_class::set_enabled(int32_t position, bool enabled)
{
    if (CMenu* popup = first_popup())
        popup->EnableMenuItem(static_cast<UINT>(position), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

int32_t ktmenu_class::item_count() const
{
    CMenu* popup = first_popup();
    return popup ? popup->GetMenuItemCount() : 0;
}

int32_t ktmenu_class::command_at(int32_t position) const
{
    CMenu* popup = first_popup();
    // A pop-up entry or a position past the end comes back from GetMenuItemID as -1 and stays -1
    // after the cast.
    return popup ? static_cast<int32_t>(popup->GetMenuItemID(position)) : -1;
}

// Searches only the first pop-up, in order, and returns the first matching position.
int32_t ktmenu_class::find_command(int32_t id) const
{
    int32_t count = item_count();
    for (int32_t position = 0; position < count; ++position)
        if (command_at(position) == id)
            return position;
    return -1;
}

void ktmenu_class::remove_command(int32_t id)
{
    if (!menu)
        return;
    // A search by command goes through every pop-up: delete until none is left.
    while (menu->DeleteMenu(static_cast<UINT>(id), MF_BYCOMMAND)) {
    }
}

void ktmenu_class::begin_append()
{
    // Assumes 16 pixels per item: a usable screen height of 768 gives 48 items per column.
    items_per_column = GetSystemMetrics(SM_CYFULLSCREEN) / 16;
    // Items already in the pop-up count toward the first column.
    column_count = item_count();
}

void ktmenu_class::append_item(int32_t id, const char* text, bool separator_before, int32_t indent_level)
{
    CMenu* popup = first_popup();
    if (!popup)
        throw zolve_error(414, "ktmenu", 220);
    if (separator_before && !popup->AppendMenu(MF_SEPARATOR))
        throw zolve_error(414, "ktmenu", 220);
    UINT flags = MF_STRING;
    // Once the counter reaches items_per_column, this item opens a new column and the counter
    // restarts at 0. It then becomes 1 below. With 48 per column, the 49th item gets MF_MENUBREAK.
    if (preference_values.menu_column_break && column_count >= items_per_column) {
        flags |= MF_MENUBREAK;
        column_count = 0;
    }
    // indent_level 3 gives six leading spaces; zero or a negative level gives none, and a null
    // text is treated as empty.
    std::string indented(indent_level > 0 ? 2 * static_cast<std::size_t>(indent_level) : 0, ' ');
    indented += text ? text : "";
    if (!popup->AppendMenu(flags, static_cast<UINT_PTR>(static_cast<uint16_t>(id)), indented.c_str()))
        throw zolve_error(414, "ktmenu", 233);
    // Separators are not counted toward the column height.
    ++column_count;
}

void ktmenu_class::truncate(int32_t position)
{
    CMenu* popup = first_popup();
    if (!popup)
        return;
    // Deletes from the last item backwards, so the positions still to be deleted do not shift.
    // Position 2 on five items deletes 4, 3 and 2; a negative position empties the pop-up.
    for (int32_t count = popup->GetMenuItemCount(); count > position && count > 0; --count)
        popup->DeleteMenu(static_cast<UINT>(count - 1), MF_BYPOSITION);
}

void update_menu_states(CMenu* menu)
{
    if (menu)
        update_items(menu->GetSafeHmenu());
}

void remove_script_menu_item(CMenu* menu)
{
    if (!menu)
        return;
    // DeleteMenu by command removes one match per call, so the loop repeats until no pop-up holds
    // command_script.
    while (menu->DeleteMenu(command_script, MF_BYCOMMAND)) {
    }
}
