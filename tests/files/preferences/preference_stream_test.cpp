// The preference stream: its records read in three passes, record 55's
// members and kept members, and the stream written back.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_test_support.h"
#include "files/chunk_writer.h"
#include "files/preferences/misc_preference_record.h"
#include "files/preferences/preference_passes.h"
#include "files/record_walk.h"
#include "preference_support.h"

namespace {

// Appends an int chunk: a head of kind chunk_int with a 4-byte payload size, then the value's bits
// through put32.
void int_chunk(std::vector<uint8_t>& out, int16_t tag, int32_t value)
{
    head(out, chunk_int, tag, 4);
    put32(out, static_cast<uint32_t>(value));
}

// Appends an rgb chunk whose 12-byte payload is the bit patterns of r, g and b in that order. The
// bits are copied with memcpy, so no float-to-int conversion takes place.
void rgb_chunk(std::vector<uint8_t>& out, int16_t tag, float r, float g, float b)
{
    head(out, chunk_rgb, tag, 12);
    for (float v : {r, g, b}) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put32(out, bits);
    }
}

// Every pass over the bytes, as start-up runs them.
void read_all_passes(const std::vector<uint8_t>& bytes)
{
    // An empty vector leaves the stream with no bytes at all, which is the case the first test
    // relies on.
    memory_stream_class stream;
    if (!bytes.empty())
        stream.write(static_cast<int32_t>(bytes.size()), bytes.data());
    // The three passes share one stream object and run in start-up order. The tests below depend
    // on each pass finding its own records in it.
    read_startup_preferences(stream);
    read_preferences(stream);
    read_tool_window_layout(stream);
}

// Returns the bytes of a full preference stream built from the current program-wide values.
std::vector<uint8_t> written_stream()
{
    memory_stream_class stream;
    write_preference_stream(stream, 0);
    return bytes_of(stream);
}

// The members of the first record of this tag, as (kind, tag, payload) in order.
struct member {
    int16_t kind;
    int16_t tag;
    std::vector<uint8_t> payload;
};
// Nested begin and end chunks are recorded with an empty payload; any other chunk's payload is the
// size bytes starting at at. Once the matching end at depth 0 is seen, done stops all later
// chunks, so a later record with the same tag adds nothing.
std::vector<member> members_of(const std::vector<uint8_t>& bytes, int16_t record)
{
    std::vector<member> found;
    bool inside = false, done = false;
    walk_heads(bytes, [&](int16_t kind, int16_t tag, int depth, size_t at, int32_t size) {
        if (done)
            return;
        if (!inside) {
            // The record's own begin chunk is not recorded: inside only switches on here, and the
            // member list starts with the next chunk.
            inside = kind == chunk_begin && tag == record && depth == 0;
            return;
        }
        if (kind == chunk_end && tag == record && depth == 0) {
            done = true;
            return;
        }
        member m{kind, tag, {}};
        if (kind != chunk_begin && kind != chunk_end)
            m.payload.assign(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at + size));
        found.push_back(m);
    });
    return found;
}

}  // namespace

using preference_stream = preference_test;

TEST_F(preference_stream, nothing_stored_keeps_every_default)
{
    // An empty stream and three stray bytes must both leave every value below at its start-of-run
    // default.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3}}) {
        SCOPED_TRACE(bytes.size());
        read_all_passes(bytes);
        EXPECT_EQ(preference_values.background_color, rgb_white);
        EXPECT_EQ(preference_values.modify_wireframe, rgb_black);
        EXPECT_EQ(current_targa_options().resolution, 0);
        EXPECT_TRUE(current_targa_options().compression);
        EXPECT_EQ(preference_values.scroll_mode, 4);
        EXPECT_EQ(preference_values.texture_format, 3);
        EXPECT_TRUE(preference_values.backward_compatible_file);
        EXPECT_TRUE(stored_main_window_placement().normal.is_empty());
    }
}

TEST_F(preference_stream, what_is_written_reads_back_into_a_fresh_run)
{
    preference_values_record& p = preference_values;
    p.background_color = rgb{0.5f, 0.5f, 0.5f};
    p.modify_wireframe = rgb{0, 0, 1};
    p.current_color = rgb{0, 1, 0};
    p.z_axis_color = rgb{0.1f, 0.2f, 0.3f};
    p.alternate_cursor = 1;
    p.colored_wireframe = 2;
    p.scroll_mode = 5;
    p.cursor_mode = 2;
    p.accelerator = 0;
    p.sticky_mouse = 1;
    p.control_bar_items[14] = 0;
    p.unit = 3;
    p.grid = 1;
    p.backward_compatible_file = 0;
    p.add_preview_image = 0;
    p.cross_up_menu = 1;
    p.image_cache = 1;
    p.kept_int = 77;
    p.kept_flags = 0x8;
    p.menu_state_switch = 1;
    p.rendering_servers = "render-1 render-2";
    p.stored_text = "kept";
    p.texture_format = 0;
    // The first field, 1, is read back as maximised, and the rectangle as the normal placement.
    stored_main_window_placement() = main_window_placement{1, rectangle{10, 20, 610, 420}};
    export_settings.subdivision = 4;
    use_language_module = 0;
    const std::vector<uint8_t> bytes = written_stream();
    // Copied after writing, so the colour loop below compares each colour against what was set
    // rather than against the reset values.
    const preference_values_record before = p;

    reset_preferences();
    read_all_passes(bytes);
    preference_values_record kept_before = before;
    // Tags 1 to 13 each map through preference_color_of_tag to one colour member of the record, so
    // this loop checks every stored colour without naming them.
    for (int32_t tag = 1; tag <= 13; ++tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(*preference_color_of_tag(p, tag), *preference_color_of_tag(kept_before, tag));
    }
    EXPECT_EQ(p.background_color, (rgb{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(p.alternate_cursor, 1);
    EXPECT_EQ(p.colored_wireframe, 2);
    EXPECT_EQ(p.scroll_mode, 5);
    EXPECT_EQ(p.cursor_mode, 2);
    EXPECT_EQ(p.accelerator, 0);
    EXPECT_EQ(p.sticky_mouse, 1);
    EXPECT_EQ(p.control_bar_items[14], 0);
    // Index 13 was never changed, so its default 1 must survive while index 14's 0 comes back.
    EXPECT_EQ(p.control_bar_items[13], 1);
    EXPECT_EQ(p.unit, 3);
    EXPECT_EQ(p.grid, 1);
    EXPECT_EQ(p.backward_compatible_file, 0);
    EXPECT_EQ(p.add_preview_image, 0);
    EXPECT_EQ(p.cross_up_menu, 1);
    EXPECT_EQ(p.image_cache, 1);
    EXPECT_EQ(p.kept_int, 77);
    EXPECT_EQ(p.kept_flags, 0x8);
    EXPECT_EQ(p.menu_state_switch, 1);
    EXPECT_STREQ(p.rendering_servers.c_str(), "render-1 render-2");
    EXPECT_STREQ(p.stored_text.c_str(), "kept");
    // The texture setting lives for its run only.
    EXPECT_EQ(p.texture_format, 3);
    EXPECT_EQ(stored_main_window_placement().maximised, 1);
    EXPECT_EQ(stored_main_window_placement().normal, (rectangle{10, 20, 610, 420}));
    EXPECT_EQ(export_settings.subdivision, 4);
    EXPECT_EQ(use_language_module, 0);
}

TEST_F(preference_stream, records_are_written_in_their_order_and_end_the_stream)
{
    std::vector<int16_t> records;
    int16_t last_kind = -1;
    walk_heads(written_stream(), [&](int16_t kind, int16_t tag, int depth, size_t, int32_t) {
        if (kind == chunk_begin && depth == 0)
            records.push_back(tag);
        last_kind = kind;
    });
    // Each depth-0 begin is one record. The writer puts 100, 54, 92, 87, 55 and 65 in this order,
    // and the stream's last chunk is the end-of-stream marker.
    EXPECT_EQ(records, (std::vector<int16_t>{100, 54, 92, 87, 55, 65}));
    EXPECT_EQ(last_kind, chunk_end_of_stream);
}

TEST_F(preference_stream, record_55_writes_its_members_in_order_and_unknown_ones_after_them)
{
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 55, 0);
    int_chunk(bytes, 40, 123456);
    // Int tag 37 with value 0 sets texture_format for this run (default 3), as checked just below.
    int_chunk(bytes, 37, 0);
    head(bytes, chunk_float, 31, 4);  // a known tag of another kind is kept too
    put32(bytes, 0x3f800000u);
    head(bytes, chunk_end, 55, 0);
    head(bytes, chunk_end_of_stream, 0, 0);
    read_all_passes(bytes);
    EXPECT_EQ(preference_values.texture_format, 0);

    const std::vector<member> written = members_of(written_stream(), 55);
    std::vector<int16_t> int_tags;
    for (const member& m : written)
        if (m.kind == chunk_int)
            int_tags.push_back(m.tag);
    // Int tag 40 is not one the writer knows, so it comes last among the int members, after the
    // known tags in the writer's fixed order. Tag 37 is not written at all.
    EXPECT_EQ(int_tags, (std::vector<int16_t>{31, 35, 36, 38, 39, 34, 12, 13, 11, 1,  3,  14, 15, 16, 17,
                                              18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 7,  40}));
    ASSERT_GE(written.size(), 2u);
    const member& last = written.back();
    const member& before_last = written[written.size() - 2];
    EXPECT_EQ(before_last.kind, chunk_int);
    EXPECT_EQ(before_last.tag, 40);
    // 123456 is 0x0001E240, so its payload bytes stored low byte first are 40 E2 01 00: the
    // unknown member is written back byte for byte.
    EXPECT_EQ(before_last.payload, (std::vector<uint8_t>{0x40, 0xe2, 0x01, 0x00}));
    // The float comes after int 40, as the kept members follow the order in which they were read.
    EXPECT_EQ(last.kind, chunk_float);
    EXPECT_EQ(last.tag, 31);
    // The colours in their order, after the flags.
    std::vector<int16_t> colors;
    for (const member& m : written)
        if (m.kind == chunk_rgb)
            colors.push_back(m.tag);
    // Tag 13 is written between 3 and 4, not in number order.
    EXPECT_EQ(colors, (std::vector<int16_t>{1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(preference_stream, flag_bits_read_as_their_switches_except_draw_dib)
{
    struct row {
        int32_t flags;
        uint8_t grid, backward, cross_up, preview, image_cache, draw_dib;
    };
    // In each row, bit 0x1 sets grid and 0x40 sets backward compatibility, while 0x200 clears the
    // cross-up menu and 0x2000 clears the image cache. Row three, with 0x80 and 0x1000, clears
    // only the preview. draw_dib stays 1 in every row, whatever the bits.
    const row rows[] = {
        {0x0, 0, 0, 1, 1, 1, 1},
        {0x1 | 0x40 | 0x200 | 0x2000, 1, 1, 0, 1, 0, 1},
        {0x80 | 0x1000, 0, 0, 1, 0, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.flags);
        reset_preferences();
        // draw_dib is set to 1 after the reset, so a read that took it from the flags would show
        // up, above all in the row whose flags are 0.
        preference_values.draw_dib = 1;
        std::vector<uint8_t> bytes;
        head(bytes, chunk_begin, 55, 0);
        // No end-of-stream chunk follows the record, and the flags are still taken.
        head(bytes, chunk_flags, 0, 4);
        put32(bytes, static_cast<uint32_t>(r.flags));
        head(bytes, chunk_end, 55, 0);
        read_all_passes(bytes);
        EXPECT_EQ(preference_values.grid, r.grid);
        EXPECT_EQ(preference_values.backward_compatible_file, r.backward);
        EXPECT_EQ(preference_values.cross_up_menu, r.cross_up);
        EXPECT_EQ(preference_values.add_preview_image, r.preview);
        EXPECT_EQ(preference_values.image_cache, r.image_cache);
        EXPECT_EQ(preference_values.draw_dib, r.draw_dib);
    }
}

TEST_F(preference_stream, a_second_record_55_replaces_the_kept_members)
{
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 55, 0);
    // The first record's only member is int 40. The second record's members must replace it, not
    // be appended to it.
    int_chunk(bytes, 40, 1);
    head(bytes, chunk_end, 55, 0);
    head(bytes, chunk_begin, 55, 0);
    int_chunk(bytes, 41, 2);
    head(bytes, chunk_begin, 500, 0);  // a nested record is kept whole
    int_chunk(bytes, 1, 3);
    head(bytes, chunk_end, 500, 0);
    head(bytes, chunk_end, 55, 0);
    read_all_passes(bytes);
    std::vector<int16_t> tags;
    const std::vector<member> written = members_of(written_stream(), 55);
    // The last four written members belong to the second record: int 41, then the nested record's
    // begin, its int 1 and its end, each under its own tag.
    for (size_t i = written.size() - 4; i < written.size(); ++i)
        tags.push_back(written[i].tag);
    EXPECT_EQ(tags, (std::vector<int16_t>{41, 500, 1, 500}));
    // Nothing from the first record 55 remains.
    for (const member& m : written)
        EXPECT_NE(m.tag, 40);
}

TEST_F(preference_stream, a_member_running_past_its_record_is_not_kept)
{
    // The nested record's end is missing: its skip would take record 55's
    // end as its own and keep an end chunk of 55 among the members.
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 55, 0);
    int_chunk(bytes, 40, 1);
    int_chunk(bytes, 38, 2);
    head(bytes, chunk_begin, 500, 0);
    int_chunk(bytes, 1, 3);
    head(bytes, chunk_end, 55, 0);
    head(bytes, chunk_begin, 92, 0);
    int_chunk(bytes, 2, 4);
    head(bytes, chunk_end, 92, 0);
    head(bytes, chunk_end_of_stream, 0, 0);
    read_all_passes(bytes);
    // What came before stays; the pass ended there.
    EXPECT_EQ(preference_values.scroll_mode, 2);
    EXPECT_EQ(export_settings.subdivision, 2);
    const std::vector<uint8_t> written = written_stream();
    // Counts begins against ends over the written stream. An end with no open begin, or a begin
    // left open, would show an unbalanced record.
    int depth_errors = 0;
    int open = 0;
    walk_heads(written, [&](int16_t kind, int16_t, int, size_t, int32_t) {
        if (kind == chunk_begin)
            ++open;
        if (kind == chunk_end && --open < 0)
            ++depth_errors;
    });
    EXPECT_EQ(depth_errors, 0);
    EXPECT_EQ(open, 0);
    const std::vector<member> members = members_of(written, 55);
    // The broken nested record is dropped, so the last kept member is int 40. Tag 38 is written
    // among the known members, not kept.
    EXPECT_EQ(members.back().tag, 40);
}

TEST_F(preference_stream, a_chunk_larger_than_the_data_ends_the_pass_and_keeps_what_was_read)
{
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 55, 0);
    int_chunk(bytes, 35, 1);
    // A block whose size field, 0x7fffff00, runs far past the four bytes that follow; the record
    // has no end.
    head(bytes, chunk_block, 60, 0x7fffff00);
    put32(bytes, 0);
    read_all_passes(bytes);
    // Int tag 35 was read before the oversized block and stays applied. Nothing is kept as an
    // unknown member from a record that never ended.
    EXPECT_EQ(preference_values.cursor_mode, 1);
    EXPECT_EQ(kept_preference_members().length(), 0);
}

TEST_F(preference_stream, targa_options_are_written_but_never_read)
{
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 87, 0);
    int_chunk(bytes, 1, 2);
    int_chunk(bytes, 2, 0);
    head(bytes, chunk_end, 87, 0);
    // Record 87, with resolution 2 and compression 0, is ignored on reading, so the defaults 0 and
    // true remain.
    read_all_passes(bytes);
    EXPECT_EQ(current_targa_options().resolution, 0);
    EXPECT_TRUE(current_targa_options().compression);

    // Resolution 1 and compression false are written as the int payloads 1 and 0.
    current_targa_options() = targa_options{1, false};
    const std::vector<member> written = members_of(written_stream(), 87);
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].payload, (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(written[1].payload, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(preference_stream, kept_plugin_values_survive_a_restart)
{
    std::vector<uint8_t> bytes;
    // The begin head's last field, 4242, is the key the record is filed under in
    // dialog_value_store, as the find calls show.
    head(bytes, chunk_begin, 95, 4242);
    int_chunk(bytes, 3, 1);
    rgb_chunk(bytes, 5, 0.25f, 0.5f, 0.75f);
    head(bytes, chunk_end, 95, 0);
    read_all_passes(bytes);
    ASSERT_NE(dialog_value_store.find(4242), nullptr);
    const std::vector<uint8_t> written = written_stream();
    // The store is cleared before the written bytes are read, which shows the entry comes back
    // from the stream. Both of its members, int 3 and the rgb, are written.
    dialog_value_store.clear();
    read_all_passes(written);
    ASSERT_NE(dialog_value_store.find(4242), nullptr);
    EXPECT_EQ(members_of(written, 95).size(), 2u);
}

TEST_F(preference_stream, int_1_is_taken_when_its_record_ends)
{
    std::vector<uint8_t> bytes;
    head(bytes, chunk_begin, 55, 0);
    // Int tag 1's value reaches kept_int only when the record's end is read.
    int_chunk(bytes, 1, 9);
    head(bytes, chunk_block, 60, 100);  // runs past the data: the record never ends
    read_all_passes(bytes);
    // No end was reached, so 9 is not stored.
    EXPECT_EQ(preference_values.kept_int, 0);
    // Dropping the last eight bytes removes the block head, which had no payload. An end chunk
    // takes its place, so the same int 1 is now taken.
    bytes.resize(bytes.size() - 8);
    head(bytes, chunk_end, 55, 0);
    read_all_passes(bytes);
    EXPECT_EQ(preference_values.kept_int, 9);
}
