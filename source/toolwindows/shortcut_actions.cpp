/*
 * Maps shortcut action codes and shortcut-menu item ids to rows of shortcut_action_rows, builds
 * the text a key binding shows, and runs a bound action. Two lookup arrays, made on first use,
 * replace a search over the rows. run_shortcut puts the script mode in place for the whole call.
 * It reports unavailable actions in a box, re-dispatches command rows, treats the render code 156
 * by its modifiers, and otherwise calls the row's operation. run_shortcut_key adds the plug-in
 * case that run_shortcut refuses. The texts for plug-ins and script files share one static buffer.
 */
#include "toolwindows/shortcut_actions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

#include "compat/message_box.h"
#include "files/preferences/shortcut_table.h"
#include "foundation/file_path_class.h"
#include "foundation/list_template.h"
#include "foundation/string_table.h"
#include "platform/keys.h"
#include "platform/platform_hooks.h"
#include "plugins/plugin_registry.h"
#include "plugins/plugin_runners.h"
#include "script/script_interface.h"

namespace {

// The range of shortcut-menu item ids, which sizes by_item. A row's item_id must lie in this
// range, or the constructor writes outside the array.
constexpr int32_t first_item_id = 32961;
constexpr int32_t last_item_id = 33547;

// Row indexes by code and by item id, -1 for none; made on first use.
struct row_indexes {
    std::array<int16_t, shortcut_action_last + 1> by_code;
    std::array<int16_t, last_item_id - first_item_id + 1> by_item;

    row_indexes()
    {
        by_code.fill(-1);
        by_item.fill(-1);
        // A row index is stored as int16_t. If two rows share a code or item id, the later row
        // wins.
        for (std::size_t i = 0; i < shortcut_action_row_count; ++i) {
            const shortcut_action_row& row = shortcut_action_rows[i];
            by_code[static_cast<std::size_t>(row.code)] = static_cast<int16_t>(i);
            by_item[static_cast<std::size_t>(row.item_id - first_item_id)] = static_cast<int16_t>(i);
        }
    }
};

const row_indexes& indexes()
{
    // A function-local static, built on the first call and then reused.
    static const row_indexes made;
    return made;
}

const shortcut_action_row* row_at(int16_t index)
{
    return index < 0 ? nullptr : &shortcut_action_rows[index];
}

// Both texts are built here, so each call overwrites the text returned by the previous one.
char shared_text[512];

const char* plugin_text(int32_t id)
{
    // The lists are searched in table order and the first entry with the id wins. Its name gets
    // that list's prefix string.
    for (const shortcut_plugin_list& named : shortcut_plugin_lists) {
        const list_template<plugin_entry>& list = named.list();
        for (int32_t i = 0; i < list.count; ++i)
            if (list.items[i].id == id) {
                std::snprintf(shared_text, sizeof shared_text, "%s%s", resource_text(named.prefix),
                              list.items[i].name.c_str());
                return shared_text;
            }
    }
    // An id found in no list gets string 24.
    return resource_text(24);
}

const char* script_file_text(const file_reference_class& file)
{
    std::snprintf(shared_text, sizeof shared_text, "%s%s", resource_text(14), file_name_part(file.path.c_str()));
    return shared_text;
}

}  // namespace

// The first four lists have their own prefix strings (9 to 12); the last six share string 13.
const shortcut_plugin_list shortcut_plugin_lists[shortcut_plugin_list_count] = {
    {importer_entries, 9},  {exporter_entries, 10}, {creator_entries, 11},    {modifier_entries, 12},
    {command_entries, 13},  {browser_entries, 13},  {figure_entries, 13},     {image_box_entries, 13},
    {rendering_image_entries, 13}, {attribute_entries, 13},
};

const shortcut_action_row* shortcut_action_of_code(int32_t code)
{
    // A code outside 0..482 gives null instead of indexing past the array.
    if (code < 0 || code > shortcut_action_last)
        return nullptr;
    return row_at(indexes().by_code[static_cast<std::size_t>(code)]);
}

const shortcut_action_row* shortcut_action_of_item(int32_t item_id)
{
    if (item_id < first_item_id || item_id > last_item_id)
        return nullptr;
    return row_at(indexes().by_item[static_cast<std::size_t>(item_id - first_item_id)]);
}

const char* shortcut_action_text(int32_t code, int32_t value, const file_reference_class& file)
{
    if (code == shortcut_plugin_command)
        return plugin_text(value);
    if (code == shortcut_script_file)
        return script_file_text(file);
    const shortcut_action_row* row = shortcut_action_of_code(code);
    return row ? row->text : nullptr;
}

bool shortcut_action_unavailable(int32_t code)
{
    return std::find(std::begin(shortcut_unavailable_codes), std::end(shortcut_unavailable_codes), code) !=
           std::end(shortcut_unavailable_codes);
}

bool run_shortcut(int32_t code, uint32_t modifier_bits)
{
    script_mode_scope executing(script_mode_execute | script_mode_record);
    // Codes 0 and 1 return false here. The scope above still restores the mode on this early exit.
    if (code < 2 || code > shortcut_action_last)
        return false;
    const shortcut_action_row* row = shortcut_action_of_code(code);
    if (!row || row->kind == shortcut_kind::none)
        return false;
    // The unavailable check comes before the kind, so a stored binding to one of these codes only
    // shows the box.
    if (shortcut_action_unavailable(code)) {
        char text[160];
        std::snprintf(text, sizeof text, "\"%s\" is not available in this program.", row->text);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    } else if (row->kind == shortcut_kind::command) {
        command_dispatcher(static_cast<uint32_t>(row->command), modifier_bits);
    } else if (code == 156) {
        // Render: Ctrl is asked first, so Ctrl+Shift renders the selection.
        uint32_t command = 32802;
        if (modifier_bits & modifier_ctrl)
            command = 183;
        else if (modifier_bits & modifier_shift)
            command = 184;
        command_dispatcher(command, modifier_bits);
    } else if (row->operation) {
        row->operation();
    }
    return true;
}

bool run_shortcut_key(int32_t key, uint32_t modifier_bits)
{
    if (key < 0 || key >= shortcut_count)
        return false;
    const shortcut_key_record& record = shortcut_key_table[key];
    const int32_t code = record.action;
    const int32_t value = record.value;
    // A 392 binding gets false here, so it reaches the plug-in call below; a 393 binding ends with
    // false.
    if (run_shortcut(code, modifier_bits))
        return true;
    if (code != shortcut_plugin_command)
        return false;
    // A component no longer registered runs nothing; the key is still taken.
    run_plugin_by_id(value, 0);
    return true;
}
