// The 52 keyboard shortcuts and record 78.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_test_support.h"
#include "files/preferences/shortcut_table.h"
#include "files/record_walk.h"
#include "preference_support.h"

namespace {

// big selects big-endian for both the head and the value, for the hand-built stream of the first
// test.
void int_chunk(std::vector<uint8_t>& out, int16_t tag, int32_t value, bool big = false)
{
    head(out, chunk_int, tag, 4, big);
    put32(out, static_cast<uint32_t>(value), big);
}

// The size counts the terminating zero: "entry 5" has 7 characters and a size of 8.
void string_chunk(std::vector<uint8_t>& out, int16_t tag, const std::string& text, bool big = false)
{
    head(out, chunk_string, tag, static_cast<int32_t>(text.size() + 1), big);
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Wraps the bytes in a stream through byte_source and runs only the shortcut reader on it.
void read_bytes(const std::vector<uint8_t>& bytes)
{
    byte_source source(bytes);
    read_shortcuts(source.stream);
}

}  // namespace

using shortcut_table_test = preference_test;

TEST_F(shortcut_table_test, a_written_table_reads_back_in_either_byte_order)
{
    shortcut_key_table[0].action = 32888;
    shortcut_key_table[1] = shortcut_key_record{shortcut_plugin_command, 17, {}};
    shortcut_key_table[2].action = shortcut_script_file;
    shortcut_key_table[2].file.path.set("scripts/walk.zsc");
    shortcut_key_table[51].action = 57600;
    memory_stream_class stream;
    write_shortcuts(stream, 0);
    const std::vector<uint8_t> written = bytes_of(stream);

    std::vector<uint8_t> big_bytes;
    // Built by hand in the writer's layout, but big-endian. Each entry has an int tag 1 action, an
    // int tag 2 value only for a plugin command, and a string tag 1 path only for a script file.
    // The int and the string share tag 1 and differ by kind.
    head(big_bytes, chunk_begin, 78, 0, true);
    for (const shortcut_key_record& entry : shortcut_key_table) {
        int_chunk(big_bytes, 1, entry.action, true);
        if (entry.action == shortcut_plugin_command)
            int_chunk(big_bytes, 2, entry.value, true);
        if (entry.action == shortcut_script_file)
            string_chunk(big_bytes, 1, entry.file.path.c_str(), true);
    }
    head(big_bytes, chunk_end, 78, 0, true);

    const std::vector<uint8_t>& big = big_bytes;
    for (const std::vector<uint8_t>* bytes : {&written, &big}) {
        // The writer's machine-order bytes and the big-endian copy must both fill the table the
        // same way.
        SCOPED_TRACE(bytes == &big ? "big-endian" : "machine order");
        reset_preferences();
        read_bytes(*bytes);
        EXPECT_EQ(shortcut_key_table[0].action, 32888);
        EXPECT_EQ(shortcut_key_table[1].action, shortcut_plugin_command);
        EXPECT_EQ(shortcut_key_table[1].value, 17);
        EXPECT_STREQ(shortcut_key_table[2].file.path.c_str(), "scripts/walk.zsc");
        EXPECT_EQ(shortcut_key_table[51].action, 57600);
    }
}

TEST_F(shortcut_table_test, sixty_entries_fill_52_and_the_rest_touch_nothing)
{
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 78, 0);
    for (int32_t i = 0; i < 60; ++i) {
        // Entries 0 to 50 get actions 100 to 150, and entries 51 to 59 are script files. Each
        // entry also carries a value and a path.
        int_chunk(bytes, 1, i < 51 ? 100 + i : shortcut_script_file);
        int_chunk(bytes, 2, 1000 + i);
        string_chunk(bytes, 1, "entry " + std::to_string(i));
    }
    head(bytes, chunk_end, 78, 0);
    read_bytes(bytes);
    EXPECT_EQ(shortcut_key_table[0].action, 100);
    EXPECT_EQ(shortcut_key_table[50].action, 150);
    // The 52nd keeps its own value and path, not those of the 60th.
    EXPECT_EQ(shortcut_key_table[51].action, shortcut_script_file);
    // Entry 51 keeps the value 1051 even though it is a script file. A value chunk is therefore
    // taken for the entry it follows, whatever that entry's action. Entries 52 to 59 are dropped.
    EXPECT_EQ(shortcut_key_table[51].value, 1051);
    EXPECT_STREQ(shortcut_key_table[51].file.path.c_str(), "entry 51");
}

TEST_F(shortcut_table_test, members_before_any_entry_are_skipped_and_later_entries_keep_theirs)
{
    shortcut_key_table[0].value = 5;
    shortcut_key_table[3].action = 444;
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 78, 0);
    // This value and path come before any action chunk, so there is no entry to give them to.
    int_chunk(bytes, 2, 99);
    string_chunk(bytes, 1, "nobody's");
    // Each int tag 1 starts the next entry: 1 goes to entry 0 and 2 to entry 1. Entry 0 keeps its
    // earlier value 5 because no value chunk follows it.
    int_chunk(bytes, 1, 1);
    int_chunk(bytes, 1, 2);
    // A float under tag 1 starts no entry, so entry 3 and later keep what they held.
    head(bytes, chunk_float, 1, 4);
    put32(bytes, 0);
    head(bytes, chunk_end, 78, 0);
    read_bytes(bytes);
    EXPECT_EQ(shortcut_key_table[0].action, 1);
    EXPECT_EQ(shortcut_key_table[0].value, 5);
    EXPECT_STREQ(shortcut_key_table[0].file.path.c_str(), "");
    EXPECT_EQ(shortcut_key_table[1].action, 2);
    EXPECT_EQ(shortcut_key_table[3].action, 444);
}

TEST_F(shortcut_table_test, a_script_without_path_writes_no_string_and_keeps_its_path_on_reading)
{
    shortcut_key_table[4].action = shortcut_script_file;
    memory_stream_class stream;
    write_shortcuts(stream, 0);
    int strings = 0, ends_of_stream = 0;
    walk_heads(bytes_of(stream), [&](int16_t kind, int16_t, int, size_t, int32_t) {
        strings += kind == chunk_string;
        ends_of_stream += kind == chunk_end_of_stream;
    });
    // An empty path writes no string chunk, and the shortcut record ends without an end-of-stream
    // chunk.
    EXPECT_EQ(strings, 0);
    EXPECT_EQ(ends_of_stream, 0);
    // Set after writing: since the record holds no path, reading it back must leave this path in
    // place.
    shortcut_key_table[4].file.path.set("kept.zsc");
    // The read starts from the beginning of what was written.
    stream.seek(0);
    read_shortcuts(stream);
    EXPECT_EQ(shortcut_key_table[4].action, shortcut_script_file);
    EXPECT_STREQ(shortcut_key_table[4].file.path.c_str(), "kept.zsc");
}

TEST_F(shortcut_table_test, other_first_records_and_broken_records_leave_the_table)
{
    std::vector<uint8_t> other;
    head(other, chunk_begin, 55, 0);
    int_chunk(other, 1, 7);
    head(other, chunk_end, 55, 0);
    std::vector<uint8_t> end_only;
    head(end_only, chunk_end_of_stream, 0, 0);
    std::vector<uint8_t> broken;
    head(broken, chunk_begin, 78, 0);
    int_chunk(broken, 1, 7);
    // A string whose size of 500 runs past the data.
    head(broken, chunk_string, 1, 500);
    // A first record other than 78, or a stream holding only its end, leaves entry 0 at 3.
    for (const std::vector<uint8_t>* bytes : {&other, &end_only}) {
        shortcut_key_table[0].action = 3;
        read_bytes(*bytes);
        EXPECT_EQ(shortcut_key_table[0].action, 3);
    }
    shortcut_key_table[0].action = 3;
    // The broken record raises read error 417. Entry 0 stays 3, even though action 7 came before
    // the broken chunk.
    expect_read_error(417, [&] { read_bytes(broken); });
    EXPECT_EQ(shortcut_key_table[0].action, 3);
}
