#pragma once
// The actions a shortcut key can be bound to: their codes, texts, the ids of
// the shortcut menu's items that name them, and what each one runs.

#include <cstddef>
#include <cstdint>

class file_reference_class;
struct plugin_entry;
template <typename T> class list_template;

// Codes run 2 to 482; 0 is "None". A key bound to shortcut_plugin_command
// (392) runs a registered plug-in component, the key's value being its id;
// shortcut_script_file (393) names a script file. run_shortcut runs neither.
inline constexpr int32_t shortcut_action_last = 482;

// The sections of the shortcut menu, in its order.
enum class shortcut_section : uint8_t {
    none, file, edit, view, tools, figure, special, camera, distant_light, color, background, surface, browser,
    correction, backdrop, skin, motion,
};

enum class shortcut_kind : uint8_t {
    none,       // runs nothing
    command,    // the command id re-dispatched with the key's modifier bits
    script,     // an operation of the global script interface
    step,       // a 1-based index of the script interface one up or down
    press,      // push_button_class::press, also on a disabled button
    toggle,     // bool_button_class::toggle
    edit,       // focusible_class::activate_or_edit
    focus,      // focusible_class::take_focus
    colour,     // color_box_class::choose
    disk_colour,  // color_disk_class::choose
    select,     // radio_button_class::select with the choice in `command`
    image_box,  // image_box_class::activate_if_enabled
    special,    // its own rule
};

struct shortcut_action_row {
    int16_t code;
    uint16_t item_id;
    bool in_menu;  // File : Close and File : Revert have an item id but no item
    shortcut_section section;
    const char* text;
    const char* item_text;  // null: the text less its section prefix
    shortcut_kind kind;
    int32_t command;  // command rows: the id; select rows: the choice
    // Every other kind; null where the window or operation is not there yet.
    void (*operation)();
};

extern const shortcut_action_row shortcut_action_rows[];
extern const std::size_t shortcut_action_row_count;

// The plug-in lists a key can run an entry of, in the order they are searched
// and listed, with the string of each list's prefix ("Import : " ...).
struct shortcut_plugin_list {
    list_template<plugin_entry>& (*list)();
    int32_t prefix;
};
inline constexpr int32_t shortcut_plugin_list_count = 10;
extern const shortcut_plugin_list shortcut_plugin_lists[shortcut_plugin_list_count];

// The row of a code or of a shortcut-menu item id; null for none.
const shortcut_action_row* shortcut_action_of_code(int32_t code);
const shortcut_action_row* shortcut_action_of_item(int32_t item_id);

// View : Script, Special : Create Animation, View : Radiosity and File :
// Revert: the program has no script window, animation maker, radiosity window
// or revert, as its main menu shows by leaving them out. The shortcut menu
// leaves them out too; a key that a stored table still binds to one says so in
// a box when pressed (Revert's reserved position threw, and a key's error is
// swallowed, so the key did nothing).
inline constexpr int32_t shortcut_unavailable_codes[] = {371, 157, 437, 7};
bool shortcut_action_unavailable(int32_t code);

// The text a key shows for its binding: the row's text, the plug-in's
// prefixed name or "Plugin Not Found" for 392, "Script : " and the file name
// for 393; null for a code without text. Built in one shared buffer.
const char* shortcut_action_text(int32_t code, int32_t value, const file_reference_class& file);

// Runs one action with the script mode word at 3, restored on every exit.
// False for 0, 392, 393 and codes without a row.
bool run_shortcut(int32_t code, uint32_t modifier_bits);
// Runs the action of key 0..51; a 392 binding runs its plug-in component by id.
bool run_shortcut_key(int32_t key, uint32_t modifier_bits);
