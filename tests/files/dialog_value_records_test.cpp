// Record 95: a plug-in dialog's values, and the values kept for its next showing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/dialog_value_list.h"
#include "files/dialog_value_records.h"
#include "foundation/memory_stream_class.h"
#include "foundation/vec3.h"
#include "interfaces/plugin_interface.h"
#include "files/chunk_test_support.h"
#include "files/record_walk.h"
#include "files/text_round_trip.h"

namespace {

// A plug-in object describing its dialog, as plug-ins implement it.
struct plugin_dialog : plugin_interface {
    // One dialog entry. Its type decides which value field the getters and setters are expected to
    // use.
    struct item {
        item(int32_t type, int32_t id) : type(type), id(id) {}
        int32_t type;
        int32_t id;
        int32_t int_value = 0;
        float float_value = 0.0f;
        double double_value = 0.0;
        vec3 vector{0.0f, 0.0f, 0.0f};
        std::string text;
    };
    std::vector<item> items;  // the list ends at the first type 0 or at its end
    // Handed out by get_dialog_id as a pointer value; 0 means the dialog has no id.
    intptr_t key = 0;

    void* get_dialog_id(void*) override { return reinterpret_cast<void*>(key); }
    // Past the list's end the type is 0, which ends any walk there. The other accessors go through
    // at(), which throws std::out_of_range on a bad index.
    int32_t get_property_type(int32_t i, void*) override { return valid(i) ? items[size_t(i)].type : 0; }
    int32_t get_property_id(int32_t i, void*) override { return at(i).id; }
    void get_bool_property_value(int32_t i, uint8_t& out, void*) override { out = uint8_t(at(i).int_value); }
    void set_bool_property_value(int32_t i, uint8_t v, void*) override { at(i).int_value = v; }
    void get_int_property_value(int32_t i, int32_t& out, void*) override { out = at(i).int_value; }
    void set_int_property_value(int32_t i, int32_t v, void*) override { at(i).int_value = v; }
    void get_selection_property_value(int32_t i, int32_t& out, void*) override { out = at(i).int_value; }
    void set_selection_property_value(int32_t i, int32_t v, void*) override { at(i).int_value = v; }
    void get_float_property_value(int32_t i, float& out, void*) override { out = at(i).float_value; }
    void set_float_property_value(int32_t i, float v, void*) override { at(i).float_value = v; }
    void get_double_property_value(int32_t i, double& out, void*) override { out = at(i).double_value; }
    void set_double_property_value(int32_t i, double v, void*) override { at(i).double_value = v; }
    void get_vec3_property_value(int32_t i, vec3& out, void*) override { out = at(i).vector; }
    void set_vec3_property_value(int32_t i, const vec3& v, void*) override { at(i).vector = v; }
    void get_rgb_property_value(int32_t i, vec3& out, void*) override { out = at(i).vector; }
    void set_rgb_property_value(int32_t i, const vec3& v, void*) override { at(i).vector = v; }
    void get_string_property_value(int32_t i, const char*& out, void*) override
    {
        // An empty text is handed out as null, and set_string_property_value maps null back to an
        // empty string.
        out = at(i).text.empty() ? nullptr : at(i).text.c_str();
    }
    void set_string_property_value(int32_t i, const char* v, void*) override { at(i).text = v ? v : ""; }

    bool valid(int32_t i) const { return i >= 0 && size_t(i) < items.size(); }
    item& at(int32_t i) { return items.at(size_t(i)); }
};

// The chunks of the written bytes: kind * 1000 + tag, begin and end with their sizes.
std::vector<int64_t> chunks_of(memory_stream_class& stream)
{
    // Each head becomes kind * 1000 + tag. A begin head also pushes its size, which for record 95
    // carries the dialog's key.
    std::vector<int64_t> out;
    walk_heads(bytes_of(stream), [&](int16_t kind, int16_t tag, int, size_t, int32_t size) {
        out.push_back(kind * 1000 + tag);
        if (kind == chunk_begin)
            out.push_back(size);
    });
    return out;
}

// The reader starts at 0 with no header read, so read_dialog_values reads the first head itself.
void read_values(plugin_dialog& dialog, memory_stream_class& stream)
{
    stream.seek(0);
    chunk_reader reader(&stream);
    read_dialog_values(dialog, reader);
}

// dialog_value_store is shared by every test; clearing it before and after each one keeps kept
// records from leaking between tests.
struct kept_values : ::testing::Test {
    void SetUp() override { dialog_value_store.clear(); }
    void TearDown() override { dialog_value_store.clear(); }
};

}  // namespace

// Items of types 1, 4 and 7 become an int, a float and a string chunk, each tagged with the item's
// id. The type 0 item ends the list, so {3, 12} is never written, and the key 0x5a17 rides in the
// begin head's size.
TEST(dialog_value_records, one_chunk_per_item_up_to_the_first_without_type)
{
    plugin_dialog dialog;
    dialog.key = 0x5a17;
    dialog.items = {{1, 3}, {4, 7}, {7, 9}, {0, 11}, {3, 12}};
    dialog.items[0].int_value = 1;
    dialog.items[1].float_value = 2.5f;
    dialog.items[2].text = "fine";
    memory_stream_class stream;
    write_dialog_values(dialog, stream, 0);
    EXPECT_EQ(chunks_of(stream), (std::vector<int64_t>{chunk_begin * 1000 + 95, 0x5a17, chunk_int * 1000 + 3,
                                                      chunk_float * 1000 + 7, chunk_string * 1000 + 9,
                                                      chunk_end * 1000 + 95}));

    plugin_dialog none;
    // A list that starts with type 0, and an empty list, both write nothing, not even an empty
    // record.
    none.items = {{0, 1}, {1, 2}};
    memory_stream_class empty;
    write_dialog_values(none, empty, 0);
    none.items.clear();
    write_dialog_values(none, empty, 0);
    EXPECT_EQ(empty.length(), 0);
}

// Items of types 1 to 11, one each. The dialog that reads has the same types and ids but default
// values, so every value compared must come from the stream.
TEST(dialog_value_records, every_value_kind_goes_back_to_its_item)
{
    plugin_dialog source;
    source.key = 77;
    source.items = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}};
    source.items[0].int_value = 1;
    source.items[1].int_value = 4;
    source.items[2].int_value = -12;
    source.items[3].float_value = 0.125f;
    source.items[4].vector = vec3{1, 2, 3};
    source.items[5].vector = vec3{0.25f, 0.5f, 1};
    // A quote, an angle bracket, an ampersand and a two-byte UTF-8 character must all come back
    // byte for byte.
    source.items[6].text = "a\"<&\xc3\xa9";
    source.items[7].double_value = 1.0 / 3.0;
    source.items[10].text = "second form";
    memory_stream_class stream;
    write_dialog_values(source, stream, 0);
    plugin_dialog read;
    read.items = source.items;
    for (plugin_dialog::item& item : read.items)
        item = plugin_dialog::item{item.type, item.id};
    read_values(read, stream);
    for (size_t i = 0; i < read.items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.items[i].int_value, source.items[i].int_value);
        EXPECT_EQ(read.items[i].float_value, source.items[i].float_value);
        EXPECT_EQ(read.items[i].double_value, source.items[i].double_value);
        EXPECT_EQ(read.items[i].vector.z, source.items[i].vector.z);
        EXPECT_EQ(read.items[i].text, source.items[i].text);
    }
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_dialog_values(source, s, o); });
}

TEST(dialog_value_records, stored_values_without_fitting_item_are_ignored)
{
    plugin_dialog old;
    old.items = {{3, 1}, {3, 2}, {1, 3}};
    old.items[0].int_value = 5;
    old.items[1].int_value = 6;
    old.items[2].int_value = 1;
    memory_stream_class stream;
    write_dialog_values(old, stream, 0);

    plugin_dialog now;
    // Stored values are matched by id and type. Id 1 is now a float, so its stored int is ignored;
    // id 3 is still type 1 and takes its 1. Id 4 has nothing stored. Id 2 sits after the type 0
    // entry, so it is not found.
    now.items = {{4, 1}, {1, 3}, {3, 4}, {0, 2}, {3, 2}};  // 1 became a float; 2 lies past the end
    now.items[0].float_value = 9.0f;
    now.items[2].int_value = 42;
    read_values(now, stream);
    EXPECT_EQ(now.items[0].float_value, 9.0f);  // a stored int for a float item
    EXPECT_EQ(now.items[1].int_value, 1);
    EXPECT_EQ(now.items[2].int_value, 42);  // nothing stored: its default stays
    EXPECT_EQ(now.items[4].int_value, 0);
    // find_dialog_item searches only up to the first type 0 and returns the index for the id, or
    // -1 when it is absent.
    EXPECT_EQ(find_dialog_item(now, 2), -1);
    EXPECT_EQ(find_dialog_item(now, 4), 2);

    // Another record first: nothing is read.
    memory_stream_class other;
    // A stream that begins with a record other than 95 leaves every item as it was.
    write_begin_record(other, 54, 0);
    write_end_record(other, 54, 0);
    read_values(now, other);
    EXPECT_EQ(now.items[1].int_value, 1);
}

TEST(dialog_value_records, a_type_outside_the_list_is_refused_before_writing)
{
    plugin_dialog dialog;
    dialog.items = {{3, 1}, {12, 2}};
    memory_stream_class stream;
    // Type 12 lies outside the known types and makes the writer throw 414 from source/fileio_w.
    expect_file_error(414, "source/fileio_w", [&] { write_dialog_values(dialog, stream, 0); });
    try {
        // Called again only to inspect the error's detail. If nothing is thrown, no check is made.
        write_dialog_values(dialog, stream, 0);
    } catch (const zolve_error& error) {
        EXPECT_STREQ(error.detail, "get_property_type() returned an invalid value.");
    }
}

// Remembering twice under key 31 replaces the first entry, so the count stays 1 and recall hands
// back the second value, 2.
TEST_F(kept_values, confirming_twice_keeps_one_pair_with_the_second_values)
{
    plugin_dialog dialog;
    dialog.key = 31;
    dialog.items = {{3, 1}};
    dialog.items[0].int_value = 1;
    remember_dialog_values(dialog);
    dialog.items[0].int_value = 2;
    remember_dialog_values(dialog);
    EXPECT_EQ(dialog_value_store.count(), 1);
    plugin_dialog again;
    again.key = 31;
    again.items = {{3, 1}};
    recall_dialog_values(again);
    EXPECT_EQ(again.items[0].int_value, 2);

    // Without id nothing is kept.
    plugin_dialog anonymous;
    anonymous.items = {{3, 1}};
    // Key 0 means no id, so nothing is added and the count stays 1.
    remember_dialog_values(anonymous);
    EXPECT_EQ(dialog_value_store.count(), 1);
}

TEST_F(kept_values, a_kept_colour_and_double_survive_a_restart)
{
    plugin_dialog dialog;
    dialog.key = 0x10203;
    dialog.items = {{6, 1}, {8, 2}, {9, 3}};
    dialog.items[0].vector = vec3{0.1f, 0.2f, 0.3f};
    dialog.items[1].double_value = 2.0 / 3.0;
    remember_dialog_values(dialog);
    plugin_dialog other;
    other.key = 5;
    other.items = {{3, 1}};
    other.items[0].int_value = 8;
    remember_dialog_values(other);

    // Shutdown: the kept records go into the preference stream between others.
    memory_stream_class preferences;
    write_begin_record(preferences, 54, 0);
    write_end_record(preferences, 54, 0);
    // Both kept dialogs are written as records, here after an unrelated record 54 and before the
    // end-of-stream head.
    write_dialog_value_store(preferences);
    write_end_of_stream(preferences, 0);

    // Start-up: the stream read record by record.
    dialog_value_store.clear();
    preferences.seek(0);
    chunk_reader reader(&preferences);
    // Each head is read in turn. A begin head of record 95 is handed to store_dialog_values, which
    // consumes that record; anything else is skipped whole. The loop ends at the end-of-stream
    // head.
    for (reader.read_header(); reader.kind != chunk_end_of_stream; reader.read_header()) {
        if (reader.kind == chunk_begin && reader.tag == record_dialog_values)
            store_dialog_values(reader);
        else
            reader.skip();
    }
    EXPECT_EQ(dialog_value_store.count(), 2);
    plugin_dialog shown;
    shown.key = 0x10203;
    shown.items = {{6, 1}, {8, 2}, {9, 3}};
    recall_dialog_values(shown);
    EXPECT_EQ(shown.items[0].vector.y, 0.2f);
    EXPECT_EQ(shown.items[1].double_value, 2.0 / 3.0);
}

TEST_F(kept_values, keeping_copies_only_values_and_the_key)
{
    memory_stream_class stream;
    // The begin head is written directly so its size can carry the key -7.
    write_chunk_header(stream, chunk_begin, record_dialog_values, -7, 0);
    write_int_chunk(stream, 1, 4, 0);
    write_begin_record(stream, 23, 0);  // a record inside: left out
    write_int_chunk(stream, 1, 5, 0);
    write_end_record(stream, 23, 0);
    write_flags_chunk(stream, 2, 1, 0);  // flags: left out
    write_string_chunk(stream, 3, "text", 0);
    write_end_record(stream, record_dialog_values, 0);
    // Keeping drops nested records and flags chunks. It keeps the int and string chunks, and the
    // key stays in the begin size; find returns the kept stream for that key.
    read_first_record(stream, [](chunk_reader& reader) { store_dialog_values(reader); });
    memory_stream_class* kept = dialog_value_store.find(-7);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(chunks_of(*kept), (std::vector<int64_t>{chunk_begin * 1000 + 95, -7, chunk_int * 1000 + 1,
                                                     chunk_string * 1000 + 3, chunk_end * 1000 + 95}));
}
