/*
 * Reads and writes record 78 between a stream and shortcut_key_table, and ties both to the
 * shortcut registry value. Each entry is an action int chunk (tag 1). A plug-in command adds a
 * value int (tag 2) and a script file adds a path string (tag 1). The reader fills a working copy
 * and copies it back only after reaching the record's end.
 */
#include "files/preferences/shortcut_table.h"

#include <algorithm>
#include <memory>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "foundation/ktshortcut_in_stream_class.h"
#include "foundation/ktshortcut_out_stream_class.h"
#include "foundation/string_class.h"
#include "platform/program_state.h"

void read_shortcuts(stream_class& stream)
{
    chunk_reader reader(&stream);
    reader.read_first_header();
    if (reader.kind == chunk_end_of_stream)
        return;
    if (reader.kind != chunk_begin || reader.tag != record_shortcuts) {
        reader.skip();
        return;
    }
    // Edits go to this copy, so an exception in the middle of the record leaves shortcut_key_table
    // untouched.
    auto table = std::make_unique<shortcut_key_record[]>(shortcut_count);
    std::copy(std::begin(shortcut_key_table), std::end(shortcut_key_table), table.get());
    // Starts at -1 so that a value or path arriving before the first action has no entry and is
    // skipped.
    int32_t i = -1;
    // Past the 52nd entry every member belongs to an entry that has no place:
    // its value and path would otherwise land on the 52nd.
    bool full = false;
    while (!reader.next_in_record(record_shortcuts)) {
        const bool valid = !full && i >= 0;
        if (reader.kind == chunk_int && reader.tag == 1) {
            // The first 52 actions fill entries 0..51. The 53rd sets full and is skipped, and so
            // is every member after it.
            if (i + 1 < shortcut_count && !full) {
                table[++i].action = reader.read_int();
                continue;
            }
            full = true;
        } else if (reader.kind == chunk_int && reader.tag == 2 && valid) {
            table[i].value = reader.read_int();
            continue;
        } else if (reader.kind == chunk_string && reader.tag == 1 && valid) {
            string_class path;
            reader.read_string(path);
            table[i].file.path.set(path.c_str());
            continue;
        }
        reader.skip();
    }
    std::copy(table.get(), table.get() + shortcut_count, std::begin(shortcut_key_table));
    shortcut_table_changed();
}

void write_shortcuts(stream_class& stream, int32_t options)
{
    write_begin_record(stream, record_shortcuts, options);
    for (const shortcut_key_record& entry : shortcut_key_table) {
        write_int_chunk(stream, 1, entry.action, options);
        // Only these two actions carry a second member; every other action is written alone.
        if (entry.action == shortcut_plugin_command)
            write_int_chunk(stream, 2, entry.value, options);
        else if (entry.action == shortcut_script_file)
            write_string_chunk(stream, 1, entry.file.path.c_str(), options);
    }
    write_end_record(stream, record_shortcuts, options);
}

void read_stored_shortcuts()
{
    try {
        ktshortcut_in_stream_class stream;
        read_shortcuts(stream);
    } catch (...) {
        // Nothing stored, or not readable: the table stays as the shortcut window made it.
    }
}

void store_shortcuts(int32_t options)
{
    if (!program_state.shortcuts_may_be_written)
        return;
    ktshortcut_out_stream_class stream;
    write_shortcuts(stream, options);
    stream.flush();
}
