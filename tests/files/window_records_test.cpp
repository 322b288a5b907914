// The window records: the figure's windows (80, 81), the tool windows and
// the main window's placement.
#include <gtest/gtest.h>

#include <vector>

#include "compat/system_metrics.h"
#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/window_records.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "files/chunk_test_support.h"
#include "files/record_walk.h"
#include "files/text_round_trip.h"
#include "support/figure_windows.h"

namespace {

// Record 81 of a place, as a document stores it.
void write_image_window_place(memory_stream_class& stream, point position, point size)
{
    window_place place;
    place.position = position;
    place.size = size;
    write_window_info(stream, place, record_image_window_info, 0);
}

// Fixture with a 1920 by 1080 screen and an open image window whose client area is at (80, 60)
// with size 320 by 240; tests that reject a place expect exactly these values back.
struct image_window_figure : ::testing::Test {
    void SetUp() override
    {
        set_screen_size(1920, 1080);
        figure.open_image_window();
        window = image_window_of(figure);
        window->move_client_to(80, 60);
        window->set_client_size(320, 240, 0);
    }
    // Writes a record 81 with the given place and reads it into the fixture's figure.
    void read_place(point position, point size)
    {
        memory_stream_class stream;
        write_image_window_place(stream, position, size);
        read_first_record(stream, [&](chunk_reader& reader) { read_image_window_info(reader, figure); });
    }
    figure_class figure;
    image_window_class* window = nullptr;
};

}  // namespace

TEST_F(image_window_figure, a_place_on_the_display_moves_and_sizes_the_window)
{
    read_place({400, 300}, {640, 480});
    EXPECT_EQ(window->client_place().position, (point{400, 300}));
    EXPECT_EQ(window->client_place().size, (point{640, 480}));
}

TEST_F(image_window_figure, a_place_off_every_display_leaves_the_window_where_it_is)
{
    // x -2000 lies left of 0, y 2000 lies below 1080, y 5 leaves the title bar above the top, and
    // 1800 + 640 = 2440 puts the sizing corner past 1920.
    struct row {
        point position;
        point size;
        const char* why;
    } rows[] = {
        {{-2000, 300}, {640, 480}, "left of the screen"},
        {{400, 2000}, {640, 480}, "below the screen"},
        {{400, 5}, {640, 480}, "title bar above the top"},
        {{1800, 300}, {640, 480}, "sizing corner right of the screen"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        read_place(r.position, r.size);
        EXPECT_EQ(window->client_place().position, (point{80, 60}));
        EXPECT_EQ(window->client_place().size, (point{320, 240}));
    }
}

TEST_F(image_window_figure, a_size_that_is_not_positive_moves_without_sizing)
{
    // Width 0: the position 400, 300 is taken and the size stays 320 by 240.
    read_place({400, 300}, {0, 480});
    EXPECT_EQ(window->client_place().position, (point{400, 300}));
    EXPECT_EQ(window->client_place().size, (point{320, 240}));
}

TEST_F(image_window_figure, a_figure_that_is_not_open_skips_the_record)
{
    // Once removed from open_figure_list, the figure is not treated as open and the record is
    // skipped; it is put back at index 0 before the check.
    open_figure_list.remove(&figure);
    read_place({400, 300}, {640, 480});
    open_figure_list.insert_at(0, &figure);
    EXPECT_EQ(window->client_place().position, (point{80, 60}));
}

TEST(window_records, without_image_window_the_place_waits_in_the_figure)
{
    memory_stream_class stream;
    // Without an image window, the place is stored unchanged in the figure's fields, even at x
    // -3000 off the screen.
    write_image_window_place(stream, {-3000, 20}, {100, 50});
    figure_class figure;
    read_first_record(stream, [&](chunk_reader& reader) { read_image_window_info(reader, figure); });
    EXPECT_EQ(figure.image_window_position, (point{-3000, 20}));
    EXPECT_EQ(figure.image_window_size, (point{100, 50}));
}

TEST(window_records, the_figure_writes_its_two_windows_as_point_records)
{
    figure_class figure;
    // A figure with no windows writes nothing; once it has a figure window, only
    // record_figure_window_info is written.
    memory_stream_class without;
    write_window_records(without, figure, 0);
    EXPECT_EQ(without.length(), 0);
    figure.figure_window.owned_pointer_reset(new figure_window_class(&figure));
    write_window_records(without, figure, 0);
    std::vector<int16_t> tags;
    walk_heads(bytes_of(without), [&](int16_t kind, int16_t tag, int, size_t, int32_t) {
        if (kind == chunk_begin)
            tags.push_back(tag);
    });
    EXPECT_EQ(tags, (std::vector<int16_t>{record_figure_window_info}));

    // With the image window open, its record follows the figure window's record.
    figure.open_image_window();
    image_window_of(figure)->move_client_to(-7, 9);
    image_window_of(figure)->set_client_size(300, 200, 0);
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_window_records(s, figure, o); });
    memory_stream_class stream;
    write_window_records(stream, figure, 0);
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    reader.skip();  // record 80 is written but not read
    reader.read_header();
    ASSERT_EQ(reader.tag, record_image_window_info);
    point position, size;
    // read_window_position takes the position and size from the image window record.
    read_window_position(reader, position, size);
    EXPECT_EQ(position, (point{-7, 9}));
    EXPECT_EQ(size, (point{300, 200}));
}

TEST(window_records, a_tool_window_record_keeps_place_size_and_visibility)
{
    tool_window_state window;
    window.record_tag = record_motion_window;
    window.place.position = {12, -30};
    window.place.size = {400, 250};
    memory_stream_class stream;
    write_tool_window(stream, window, true, 0);
    std::vector<int32_t> order;
    // Each data chunk is encoded as kind × 100 + tag, so kinds, tags and order compare as one
    // vector: point 2, then point 1, then flags.
    walk_heads(bytes_of(stream), [&](int16_t kind, int16_t tag, int, size_t, int32_t) {
        if (kind != chunk_begin && kind != chunk_end)
            order.push_back(kind * 100 + tag);
    });
    EXPECT_EQ(order, (std::vector<int32_t>{chunk_point * 100 + 2, chunk_point * 100 + 1, chunk_flags * 100}));

    tool_window_state read;
    read_first_record(stream, [&](chunk_reader& reader) { read_tool_window(reader, read); });
    EXPECT_EQ(read.record_tag, record_motion_window);
    EXPECT_EQ(read.place.position, (point{12, -30}));
    EXPECT_EQ(read.place.size, (point{400, 250}));
    // The true passed to write_tool_window reads back as visible 1; the record below is written
    // with false and reads as 0 over a preset 1.
    EXPECT_EQ(read.place.visible, 1);
    EXPECT_TRUE(is_tool_window_record(read.record_tag));
    EXPECT_FALSE(is_tool_window_record(record_image_window_info));

    memory_stream_class hidden;
    write_window_record(hidden, window.place, record_skin_window, false, 0);
    read.place.visible = 1;
    read_first_record(hidden, [&](chunk_reader& reader) { read_tool_window(reader, read); });
    EXPECT_EQ(read.place.visible, 0);

    memory_stream_class none;
    // A default tool_window_state writes no bytes.
    write_tool_window(none, tool_window_state{}, true, 0);
    EXPECT_EQ(none.length(), 0);
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_tool_window(s, window, true, o); });
}

TEST(window_records, a_maximised_main_window_writes_its_bit_and_restored_rectangle)
{
    // The restored rectangle 10, 20, 810, 620 is written with the maximised bit, and each edge
    // must come back.
    main_window_placement placement;
    placement.maximised = 1;
    placement.normal = rectangle{10, 20, 810, 620};
    memory_stream_class stream;
    write_main_window_placement(stream, placement, 0);
    main_window_placement read;
    read_first_record(stream, [&](chunk_reader& reader) { read_main_window_placement(reader, read); });
    EXPECT_EQ(read.maximised, 1);
    EXPECT_EQ(read.normal.left, 10);
    EXPECT_EQ(read.normal.top, 20);
    EXPECT_EQ(read.normal.right, 810);
    EXPECT_EQ(read.normal.bottom, 620);
    expect_text_round_trip([&](stream_class& s, int32_t o) { write_main_window_placement(s, placement, o); });
}
