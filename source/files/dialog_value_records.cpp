/*
 * Saves and restores a plug-in dialog's item values as a record 95. write_dialog_values walks the
 * items by index until one of type 0, writing one value chunk per item with the item's id as its
 * tag. read_dialog_values matches the chunks back to items by id and type. remember_dialog_values
 * writes such a record into a new memory stream kept in dialog_value_store under the dialog's key,
 * and recall_dialog_values rewinds that stream and reads it back into the dialog.
 */
#include "files/dialog_value_records.h"

#include <cstdint>
#include <memory>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_class.h"
#include "foundation/vec3.h"
#include "files/dialog_value_list.h"
#include "interfaces/plugin_interface.h"

namespace {

// A new stream not yet handed to the list is destroyed on the way out.
struct stream_deleter {
    void operator()(memory_stream_class* stream) const { stream->destroy(1); }
};
using new_stream = std::unique_ptr<memory_stream_class, stream_deleter>;

// Rejects any type outside 0 to 11 with error 414, so write_item_value only ever sees listed
// types.
int32_t checked_property_type(plugin_interface& dialog, int32_t index)
{
    const int32_t type = dialog.get_property_type(index);
    // Type 11 is a text shown another way: its value is a text like type 7's.
    if (type < property_end || type > property_other_string)
        throw zolve_error(414, chunk_write_location, __LINE__, 0, "get_property_type() returned an invalid value.");
    return type;
}

void write_item_value(plugin_interface& dialog, stream_class& stream, int32_t index, int32_t type, int32_t options)
{
    // The id is cut to 16 bits to fit the chunk tag, while find_dialog_item compares full ids, so
    // an item is found again only when its id fits in int16.
    const int16_t tag = static_cast<int16_t>(dialog.get_property_id(index));
    switch (type) {
    case property_bool: {
        uint8_t value = 0;
        dialog.get_bool_property_value(index, value);
        // Booleans go out as int chunks of 0 or 1, sharing the int kind with selections and
        // integers; the reader tells them apart by the item's type.
        write_int_chunk(stream, tag, value ? 1 : 0, options);
        return;
    }
    case property_selection: {
        int32_t value = 0;
        dialog.get_selection_property_value(index, value);
        write_int_chunk(stream, tag, value, options);
        return;
    }
    case property_int: {
        int32_t value = 0;
        dialog.get_int_property_value(index, value);
        write_int_chunk(stream, tag, value, options);
        return;
    }
    case property_float: {
        float value = 0.0f;
        dialog.get_float_property_value(index, value);
        write_float_chunk(stream, tag, value, options);
        return;
    }
    case property_vec3: {
        vec3 value;
        dialog.get_vec3_property_value(index, value);
        write_vec3_chunk(stream, tag, value, options);
        return;
    }
    case property_rgb: {
        vec3 value;
        dialog.get_rgb_property_value(index, value);
        write_rgb_chunk(stream, tag, value, options);
        return;
    }
    case property_string:
    case property_other_string: {
        const char* value = nullptr;
        dialog.get_string_property_value(index, value);
        // A null or empty text writes nothing, so on reading the item keeps its current text.
        write_string_chunk(stream, tag, value, options);
        return;
    }
    case property_double: {
        double value = 0.0;
        dialog.get_double_property_value(index, value);
        write_double_chunk(stream, tag, value, options);
        return;
    }
    // Types 9 and 10 mark groups, and type 0 never reaches here because the caller stops on it.
    default: return;  // groups hold no value
    }
}

// Sets the item from the current chunk when its kind fits the item's type.
bool read_item_value(plugin_interface& dialog, chunk_reader& reader, int32_t index)
{
    const int32_t type = dialog.get_property_type(index);
    switch (reader.kind) {
    case chunk_int: {
        // An int chunk fits three item types; for any other type the chunk is left for the caller
        // to skip.
        if (type != property_bool && type != property_selection && type != property_int)
            return false;
        const int32_t value = reader.read_int();
        // Any nonzero value sets the bool to 1.
        if (type == property_bool)
            dialog.set_bool_property_value(index, value != 0 ? 1 : 0);
        else if (type == property_selection)
            dialog.set_selection_property_value(index, value);
        else
            dialog.set_int_property_value(index, value);
        return true;
    }
    case chunk_float:
        if (type != property_float)
            return false;
        dialog.set_float_property_value(index, reader.read_float());
        return true;
    case chunk_vec3:
        if (type != property_vec3)
            return false;
        dialog.set_vec3_property_value(index, reader.read_vec3());
        return true;
    case chunk_rgb:
        if (type != property_rgb)
            return false;
        dialog.set_rgb_property_value(index, reader.read_rgb());
        return true;
    case chunk_double:
        if (type != property_double)
            return false;
        dialog.set_double_property_value(index, reader.read_double());
        return true;
    case chunk_string: {
        if (type != property_string && type != property_other_string)
            return false;
        string_class text;
        reader.read_string(text);
        dialog.set_string_property_value(index, text.c_str());
        return true;
    }
    default: return false;
    }
}

}  // namespace

int32_t dialog_key(plugin_interface& dialog)
{
    // Keeps the low 32 bits of the pointer-sized id, so a null id gives 0.
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(dialog.get_dialog_id()));
}

void write_dialog_values(plugin_interface& dialog, stream_class& stream, int32_t options)
{
    // Checks the first item before writing the begin head, so a dialog with no items writes no
    // empty record.
    if (checked_property_type(dialog, 0) == property_end)
        return;
    // The size field holds the key rather than a byte count; store_dialog_values reads the key
    // back from there.
    write_chunk_header(stream, chunk_begin, record_dialog_values, dialog_key(dialog), options);
    for (int32_t index = 0;; ++index) {
        const int32_t type = checked_property_type(dialog, index);
        if (type == property_end)
            break;
        write_item_value(dialog, stream, index, type, options);
    }
    write_end_record(stream, record_dialog_values, options);
}

void read_dialog_values(plugin_interface& dialog, chunk_reader& reader)
{
    // Reads exactly one head; anything other than a begin of record 95 returns with that head
    // consumed.
    reader.read_header();
    if (reader.kind != chunk_begin || reader.tag != record_dialog_values)
        return;
    while (!reader.next_in_record(record_dialog_values)) {
        // A nested begin chunk is never an item value, so index -1 sends it to skip.
        const int32_t index = reader.kind == chunk_begin ? -1 : find_dialog_item(dialog, reader.tag);
        // Chunks whose tag matches no item, or whose kind does not fit the item's type, are
        // skipped so the loop moves on.
        if (index < 0 || !read_item_value(dialog, reader, index))
            reader.skip();
    }
}

int32_t find_dialog_item(plugin_interface& dialog, int32_t id)
{
    for (int32_t index = 0; dialog.get_property_type(index) != property_end; ++index)
        if (dialog.get_property_id(index) == id)
            return index;
    return -1;
}

void recall_dialog_values(plugin_interface& dialog)
{
    // A dialog without an id has no key, so nothing is kept for it.
    if (!dialog.get_dialog_id())
        return;
    memory_stream_class* kept = dialog_value_store.find(dialog_key(dialog));
    if (!kept)
        return;
    // Rewinds so that reading starts at the begin head, whatever the stream's position.
    kept->seek(0);
    chunk_reader reader(kept);
    read_dialog_values(dialog, reader);
}

void remember_dialog_values(plugin_interface& dialog)
{
    if (!dialog.get_dialog_id() || dialog.get_property_type(0) == property_end)
        return;
    // The stream is held by new_stream until the list takes it, so a throw from
    // write_dialog_values destroys it.
    new_stream values(new memory_stream_class());
    // Options 0 writes the binary form whatever the document uses, because recall reads it with a
    // chunk_reader directly on the memory stream.
    write_dialog_values(dialog, *values, 0);
    // put replaces and releases any stream already kept for this key.
    dialog_value_store.put(dialog_key(dialog), values.release());
}

void write_dialog_value_store(stream_class& stream)
{
    // Writes each kept record's bytes unchanged, in list order.
    dialog_value_store.write_all(stream);
}
