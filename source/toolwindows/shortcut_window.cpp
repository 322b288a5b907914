/*
 * Runs the Shortcut tool window, where a grid of popup controls shows the action that
 * shortcut_key_table holds for each key, and choosing from the shared menu binds that action to
 * the key whose menu opened last. make_shortcut_window resets the table and creates the window;
 * build_controls then lays out the key controls around one ktmenu_class from make_shortcut_menu,
 * which adds plug-in and script items with command ids raised by 1000. install_shortcut_hooks
 * connects the menu-command and menu-state seams to the binding functions here. The Load and Save
 * buttons read or write the whole table through a file dialog and record the operation for
 * scripts.
 */
#include "toolwindows/shortcut_window.h"

#include <cstdio>
#include <memory>
#include <string>
#include <strings.h>

#include "compat/CMenu.h"
#include "compat/menus.h"
#include "files/preferences/shortcut_table.h"
#include "foundation/file_path_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/ktfile_class.h"
#include "foundation/string_table.h"
#include "platform/control_text.h"
#include "platform/ktmenu_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_registry.h"
#include "script/script_interface.h"
#include "toolwindows/shortcut_actions.h"
#include "toolwindows/tool_window_commands.h"
#include "toolwindows/tool_window_mouse_down.h"

namespace {

// Width of every key control; the label sits to its left.
constexpr int32_t key_width = 192;
// Height of the Load and Save buttons.
constexpr int32_t key_height = 14;
constexpr int32_t client_height = 385;
// Command ids of the single items that the plug-in and script sub-menus hold before filling; each
// is deleted once real items are inserted.
constexpr int32_t plugin_placeholder = 33338;
constexpr int32_t script_placeholder = 33339;
// Positions of the two sub-menus inside the shortcut popup.
constexpr int32_t plugin_submenu_position = 18;
constexpr int32_t script_submenu_position = 19;
// Added to each plug-in or script command id to form its menu item id.
constexpr int32_t dynamic_id_offset = 1000;

// Importers to command plug-ins: without any, the menu has no Plugin sub-menu.
constexpr int32_t menu_list_count = 5;

// Searches the plug-in lists in order and returns the first entry whose command_id equals id, or
// null when none matches.
const plugin_entry* entry_with_command(int32_t id)
{
    for (const shortcut_plugin_list& named : shortcut_plugin_lists) {
        const list_template<plugin_entry>& list = named.list();
        for (int32_t i = 0; i < list.count; ++i)
            if (list[i].command_id == id)
                return &list[i];
    }
    return nullptr;
}

const script_menu_entry* script_with_command(int32_t id)
{
    for (int32_t i = 0; i < script_menu_list.count; ++i)
        if (script_menu_list[i]->command_id == id)
            return script_menu_list[i];
    return nullptr;
}

// Ignores a missing window or an out-of-range key, so a binding made before the window exists
// paints nothing.
void repaint_key(int32_t key)
{
    if (shortcut_window && key >= 0 && key < shortcut_window->keys.count)
        shortcut_window->keys[key]->invalidate(false);
}

// Key indices map as 0..25 to "A:".."Z:", 26..34 to "1:".."9:", 35 to "0:", 36..50 to
// "F1:".."F15:", and anything higher to "TAB:"; for example, key 40 gives "F5:". The longest
// label, "F15:", needs 5 bytes.
const char* key_label(int32_t key, char* buffer, std::size_t size)
{
    if (key < 26)
        std::snprintf(buffer, size, "%c:", 'A' + key);
    else if (key < 35)
        std::snprintf(buffer, size, "%d:", key - 25);
    else if (key == 35)
        std::snprintf(buffer, size, "0:");
    else if (key < 51)
        std::snprintf(buffer, size, "F%d:", key - 35);
    else
        std::snprintf(buffer, size, "TAB:");
    return buffer;
}

// Inserts one item per entry before the placeholder, then drops the placeholder.
void fill_plugin_submenu(CMenu* submenu)
{
    if (!submenu)
        return;
    for (const shortcut_plugin_list& named : shortcut_plugin_lists) {
        const list_template<plugin_entry>& list = named.list();
        for (int32_t i = 0; i < list.count; ++i) {
            const plugin_entry& entry = list[i];
            if (entry.name.empty())
                continue;
            const std::string text = std::string(resource_text(named.prefix)) + file_name_part(entry.name.c_str());
            // Inserting at count - 1 always places the item just before the current last item, so
            // entries keep their list order ahead of the trailing item.
            const int32_t before = submenu->GetMenuItemCount() - 1;
            submenu->InsertMenu(static_cast<UINT>(before), MF_BYPOSITION | MF_STRING,
                                static_cast<UINT_PTR>(entry.command_id + dynamic_id_offset), text.c_str());
        }
    }
    submenu->DeleteMenu(plugin_placeholder, MF_BYCOMMAND);
}

void fill_script_submenu(CMenu* submenu)
{
    if (!submenu)
        return;
    for (int32_t i = 0; i < script_menu_list.count; ++i) {
        const int32_t before = submenu->GetMenuItemCount() - 1;
        submenu->InsertMenu(static_cast<UINT>(before), MF_BYPOSITION | MF_STRING,
                            static_cast<UINT_PTR>(script_menu_list[i]->command_id + dynamic_id_offset),
                            file_name_part(script_menu_list[i]->file.path.c_str()));
    }
    submenu->DeleteMenu(script_placeholder, MF_BYCOMMAND);
}

// Counts only the first menu_list_count lists; entries in any later list do not keep the Plugin
// sub-menu.
bool menu_plugins_registered()
{
    for (int32_t k = 0; k < menu_list_count; ++k)
        if (shortcut_plugin_lists[k].list().count > 0)
            return true;
    return false;
}

// Deleter for unique_ptr that calls destroy(1), so the dialog's file is disposed of even when
// reading or writing throws.
struct file_destroyer {
    void operator()(ktfile_class* file) const { file->destroy(1); }
};

void record_file(const char* operation, ktfile_class& file)
{
    // A null full path is recorded as an empty string.
    const std::string path = file.full_path() ? file.full_path() : "";
    global_script_interface().record(operation, nullptr, nullptr, 0.0, path.c_str());
}

}  // namespace

shortcut_popup_menu_class::shortcut_popup_menu_class(window_class* window, int32_t key, int32_t x, int32_t y,
                                                     const char* label, ktmenu_class* menu)
    : popup_menu_class(window, key, x, y, label, key_width, 0, menu, nullptr)
{
    // The menu's check marks come from the menu state (keys holding the action).
    check_marks_on = 0;
}

// The record is found by this control's id, which is the key index.
const char* shortcut_popup_menu_class::display_text()
{
    const shortcut_key_record& record = shortcut_key_table[id];
    const char* text = shortcut_action_text(record.action, record.value, record.file);
    // Nothing shown for a code without text, never the menu's first item.
    return text ? text : "";
}

// Must run before the menu command arrives, because shortcut_menu_command and
// shortcut_dynamic_menu_command bind whichever key is stored here.
void shortcut_popup_menu_class::menu_opening()
{
    current_shortcut_key = id;
}

void shortcut_pushbutton_class::clicked(uint32_t)
{
    // Keeps script recording mode on while the branch runs, so record_file is recorded.
    script_mode_scope recording(script_mode_record);
    list_template<file_type_entry> types;
    types.append(file_type_entry(resource_text(396), "sct"));
    if (id == shortcut_save_id) {
        std::unique_ptr<ktfile_class, file_destroyer> file(
            ktfile_class::ktfile_class_from_dialog(types, 2, true, resource_text(957)));
        // Truncates before writing so that a shorter table leaves no old bytes behind, and flushes
        // before recording.
        file->set_length(0);
        write_shortcuts(*file, 0);
        file->flush();
        record_file("save_shortcuts", *file);
    } else if (id == shortcut_load_id) {
        std::unique_ptr<ktfile_class, file_destroyer> file(ktfile_class::ktfile_class_from_dialog(types, 1, true));
        read_shortcuts(*file);
        record_file("load_shortcuts", *file);
    }
}

shortcut_window_class::shortcut_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr) {}

// Clears the global only when it still points to this window, and drops the menu reference that
// make_shortcut_menu took.
shortcut_window_class::~shortcut_window_class()
{
    if (shortcut_window == this)
        shortcut_window = nullptr;
    if (menu)
        menu->release_reference();
}

bool shortcut_window_class::close()
{
    // Closing only hides the window; it stays in the tool-window table.
    return hide_tool_window(this, nullptr, "show_shortcut_window");
}

bool shortcut_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                       bool double_click)
{
    return tool_window_mouse_down(this, button, x, y, modifiers, tick, double_click);
}

void shortcut_window_class::build_controls()
{
    set_title(resource_text(396));
    const int32_t tab_width = control_text_width(this, 0, "TAB:");
    const int32_t f15_width = control_text_width(this, 0, "F15:");
    menu = make_shortcut_menu();
    char label[8];
    const int32_t left_x = tab_width + 4;
    // Letters fill the left column 14 units apart from y 3, so Z sits at y 353.
    for (int32_t key = 0; key < 26; ++key) {
        auto* control = new shortcut_popup_menu_class(this, key, left_x, 3 + 14 * key,
                                                      key_label(key, label, sizeof label), menu);
        keys.append(control);
        // X and Z are held while dragging: never bindable.
        if (key == 23 || key == 25)
            control->set_enabled(0);
    }
    // The right column starts past Z's right edge plus room for an "F15:" label and a 6-unit gap.
    const int32_t right_x = keys[25]->left + keys[25]->width + f15_width + 6;
    // Digits run from y 3 to y 129, and F1..F15 from y 157 to y 353.
    for (int32_t j = 0; j < 10; ++j)
        keys.append(new shortcut_popup_menu_class(this, 26 + j, right_x, 3 + 14 * j,
                                                  key_label(26 + j, label, sizeof label), menu));
    for (int32_t k = 0; k < 15; ++k)
        keys.append(new shortcut_popup_menu_class(this, 36 + k, right_x, 157 + 14 * k,
                                                  key_label(36 + k, label, sizeof label), menu));
    // The client width comes from F15's right edge, so it must be set after the F keys exist; the
    // Tab control sits at left_x below Z and does not widen the window.
    set_client_size(keys[50]->left + keys[50]->width + 2, client_height, 0);
    keys.append(new shortcut_popup_menu_class(this, 51, left_x, 367, key_label(51, label, sizeof label), menu));
    remove_script_menu_item(menu->menu);
    new shortcut_pushbutton_class(this, shortcut_load_id, right_x, 369, 40, key_height, resource_text(205));
    new shortcut_pushbutton_class(this, shortcut_save_id, right_x + 42, 369, 40, key_height, resource_text(206));
}

void shortcut_window_class::repaint_keys()
{
    for (int32_t i = 0; i < keys.count; ++i)
        keys[i]->invalidate(false);
}

ktmenu_class* make_shortcut_menu()
{
    auto* made = new ktmenu_class;
    // The caller receives this reference; on any exception it is released and the exception
    // rethrown, so a failed load does not leak the menu.
    made->add_reference();
    try {
        made->load(shortcut_menu_id);
        CMenu* popup = made->first_popup();
        // Both sub-menus are filled while positions 18 and 19 still hold them; deleting position
        // 19 first leaves position 18 unchanged for the later Plugin deletion.
        fill_plugin_submenu(popup->GetSubMenu(plugin_submenu_position));
        fill_script_submenu(popup->GetSubMenu(script_submenu_position));
        popup->DeleteMenu(script_submenu_position, MF_BYPOSITION);
        // DeleteMenu by command removes one matching item per call and returns false when none
        // remains, so the loop strips every copy of each unavailable action.
        for (int32_t code : shortcut_unavailable_codes)
            while (popup->DeleteMenu(shortcut_action_of_code(code)->item_id, MF_BYCOMMAND)) {
            }
        if (!menu_plugins_registered())
            popup->DeleteMenu(plugin_submenu_position, MF_BYPOSITION);
    } catch (...) {
        made->release_reference();
        throw;
    }
    return made;
}

void make_shortcut_window()
{
    // Every key loses its action and value before the three start-up bindings are set.
    for (shortcut_key_record& record : shortcut_key_table) {
        record.action = 0;
        record.value = 0;
    }
    shortcut_key_table[0].action = 136;   // A: Figure : Large Cursor
    shortcut_key_table[6].action = 138;   // G: Figure : Grid
    shortcut_key_table[18].action = 137;  // S: Figure : Snap
    // Deletes any earlier window held in this table entry before the new one replaces it.
    delete tool_window_table[shortcut_entry];
    tool_window_table[shortcut_entry] = nullptr;
    auto* window = new shortcut_window_class;
    shortcut_window = window;
    tool_window_table[shortcut_entry] = window;
    window->build_controls();
    place_tool_window(window);
}

bool shortcut_menu_command(int32_t id)
{
    const shortcut_action_row* row = shortcut_action_of_item(id);
    // Fails when the item is not in the action table or the current key is outside the table.
    if (!row || current_shortcut_key < 0 || current_shortcut_key >= shortcut_count)
        return false;
    shortcut_key_table[current_shortcut_key].action = row->code;
    repaint_key(current_shortcut_key);
    return true;
}

bool shortcut_dynamic_menu_command(int32_t id)
{
    if (current_shortcut_key < 0 || current_shortcut_key >= shortcut_count)
        return false;
    shortcut_key_record& record = shortcut_key_table[current_shortcut_key];
    // Plug-ins are checked before scripts, so an id found in both binds the plug-in.
    if (const plugin_entry* entry = entry_with_command(id)) {
        record.action = shortcut_plugin_command;
        // A plug-in binding stores the plug-in's id in value, and dynamic_shortcut_bound matches
        // on it.
        record.value = entry->id;
    } else if (const script_menu_entry* script = script_with_command(id)) {
        record.action = shortcut_script_file;
        record.file.type = script->file.type;
        record.file.extension = script->file.extension;
        record.file.set_path(script->file);
    } else {
        return false;
    }
    repaint_key(current_shortcut_key);
    return true;
}

bool shortcut_action_bound(int32_t id)
{
    const shortcut_action_row* row = shortcut_action_of_item(id);
    if (!row)
        return false;
    for (const shortcut_key_record& record : shortcut_key_table)
        if (record.action == row->code)
            return true;
    return false;
}

bool dynamic_shortcut_bound(int32_t id)
{
    if (const plugin_entry* entry = entry_with_command(id)) {
        for (const shortcut_key_record& record : shortcut_key_table)
            if (record.action == shortcut_plugin_command && record.value == entry->id)
                return true;
        return false;
    }
    // Scripts are compared by file name alone and without regard to case, so a script of the same
    // name in another folder also counts as bound.
    if (const script_menu_entry* script = script_with_command(id)) {
        const char* name = file_name_part(script->file.path.c_str());
        for (const shortcut_key_record& record : shortcut_key_table)
            if (record.action == shortcut_script_file &&
                strcasecmp(file_name_part(record.file.path.c_str()), name ? name : "") == 0)
                return true;
    }
    return false;
}

void install_shortcut_hooks()
{
    execute_shortcut.install(run_shortcut_key);
    shortcut_table_command.install([](uint16_t id) { return shortcut_menu_command(id); });
    // The hook discards the boolean result.
    shortcut_window_command.install([](int32_t id) { shortcut_dynamic_menu_command(id); });
    // Answers 1 or 0 for ids from 60000 to 60999 through the dynamic check, -1 for ids that have
    // no shortcut action, and otherwise 1 or 0 depending on whether any key holds the action.
    shortcut_assignment_state.install([](int32_t id) -> int32_t {
        if (id >= 60000 && id <= 60999)
            return dynamic_shortcut_bound(id) ? 1 : 0;
        if (!shortcut_action_of_item(id))
            return -1;
        return shortcut_action_bound(id) ? 1 : 0;
    });
    shortcut_table_changed.install([] {
        if (shortcut_window)
            shortcut_window->repaint_keys();
    });
}
