#pragma once
// Record 95: the values of a plug-in dialog, one value chunk per item with
// the item's id as its tag. The begin chunk's size field carries the
// dialog's key.

#include <cstdint>

class chunk_reader;
class plugin_interface;
class stream_class;

inline constexpr int16_t record_dialog_values = 95;

// Item property types (get_property_type).
enum dialog_property_type : int32_t {
    property_end = 0,
    property_bool = 1,
    property_selection = 2,  // an integer, the choice's index
    property_int = 3,
    property_float = 4,
    property_vec3 = 5,
    property_rgb = 6,
    property_string = 7,
    property_double = 8,
    property_group_begin = 9,
    property_group_end = 10,
    property_other_string = 11,  // a text shown in the second way
};

// The key a dialog's id gives: its low 32 bits (ids are small numbers the
// plug-in chooses); 0 for a dialog without id.
int32_t dialog_key(plugin_interface& dialog);

// Nothing for a dialog whose first item ends the list; an item type outside
// 0 to 11 is 414 at source/fileio_w.
void write_dialog_values(plugin_interface& dialog, stream_class& stream, int32_t options);
// Reads one head; when it begins a record 95, its values go into the items
// of the same id whose type takes them; other chunks are skipped.
void read_dialog_values(plugin_interface& dialog, chunk_reader& reader);
// At the begin chunk of a record 95: a binary copy of its values joins
// dialog_value_store under the key the chunk carries.
void store_dialog_values(chunk_reader& reader);
// The index of the item with the id among those before the first item of
// type 0; -1 when none.
int32_t find_dialog_item(plugin_interface& dialog, int32_t id);

// The kept values of the dialog's key go into its items (nothing without id
// or kept values).
void recall_dialog_values(plugin_interface& dialog);
// After a confirmed dialog with id whose first item has a type: its values
// replace those kept for its key.
void remember_dialog_values(plugin_interface& dialog);
// Every kept record into the preference stream, as stored.
void write_dialog_value_store(stream_class& stream);
