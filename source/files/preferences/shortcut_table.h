#pragma once
// The program-wide table of 52 keyboard shortcuts and record 78, its stored
// form: in its own registry value "shortcut", and in shortcut files.

#include <cstdint>

#include "foundation/file_reference_class.h"
#include "foundation/installed_hook_template.h"

class stream_class;

inline constexpr int16_t record_shortcuts = 78;
inline constexpr int32_t shortcut_count = 52;
inline constexpr int32_t shortcut_plugin_command = 392;  // value: the plug-in component's id
inline constexpr int32_t shortcut_script_file = 393;     // file: the script

struct shortcut_key_record {
    int32_t action = 0;
    int32_t value = 0;
    file_reference_class file;
};

// By key: A..Z 0..25, 1..9 26..34, 0 35, F1..F15 36..50, Tab 51. The shortcut
// window sets the start-up bindings; the stored ones replace them.
inline shortcut_key_record shortcut_key_table[shortcut_count];
// The shortcut window redraws after the table was read.
inline installed_hook_template<void (*)()> shortcut_table_changed;

// Record 78 into the table: entries read replace those of their place, the
// others keep theirs; the table changes only when the whole record was read.
void read_shortcuts(stream_class& stream);
void write_shortcuts(stream_class& stream, int32_t options);
// At start-up: the stored record; any error leaves the table as it was.
void read_stored_shortcuts();
// At shutdown, once start-up completed: stores the table.
void store_shortcuts(int32_t options);
