// The tool windows' records of the preference stream: applied at start-up by
// the first instance only, written at shutdown.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "files/chunk_kind.h"
#include "files/chunk_test_support.h"
#include "files/preferences/preference_passes.h"
#include "files/preferences/tool_window_layout.h"
#include "files/record_walk.h"
#include "files/window_records.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/ktwindow_class.h"
#include "platform/process_info_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "preference_support.h"

namespace {

// One record of the hand-built stream: its tag, a corner point, a size point and a flags value.
struct record_values {
    int16_t tag;
    point corner;
    point size;
    int32_t flags = -1;  // -1: no flags chunk
};

std::vector<uint8_t> layout_stream(const std::vector<record_values>& records)
{
    std::vector<uint8_t> bytes;
    for (const record_values& r : records) {
        // The corner is point tag 2 and the size is point tag 1, each with a 4-byte payload. The
        // flags chunk, tag 0, is written only when flags is 0 or more, and the stream ends with an
        // end-of-stream chunk.
        head(bytes, chunk_begin, r.tag, 0);
        head(bytes, chunk_point, 2, 4);
        put16(bytes, static_cast<uint16_t>(r.corner.y));  // a point is stored y first
        put16(bytes, static_cast<uint16_t>(r.corner.x));
        head(bytes, chunk_point, 1, 4);
        put16(bytes, static_cast<uint16_t>(r.size.y));  // a point is stored y first
        put16(bytes, static_cast<uint16_t>(r.size.x));
        if (r.flags >= 0) {
            head(bytes, chunk_flags, 0, 4);
            put32(bytes, static_cast<uint32_t>(r.flags));
        }
        head(bytes, chunk_end, r.tag, 0);
    }
    head(bytes, chunk_end_of_stream, 0, 0);
    return bytes;
}

class tool_window_layout : public preference_test {
protected:
    void SetUp() override
    {
        // The base reset runs first. Each of the three tool windows starts at client corner
        // 300,300 with size 120 by 90, the values the tests expect when a record is refused. The
        // control bar starts shown, and a new hidden-windows scope is made with false.
        preference_test::SetUp();
        reset_automation();
        for (int32_t entry : {tool_box_entry, browser_entry, motion_entry}) {
            auto* window = new window_class(window_tool, nullptr);
            window->move_client_to(300, 300);
            window->set_client_size(120, 90, 0);
            tool_window_table[entry] = window;
        }
        program_controlbar = new window_class(window_tool, nullptr);
        program_controlbar->show();
        current_hidden_tool_windows = new hidden_tool_windows_scope(false);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order and clears process_info_class::current, which the
        // second-instance test points at local objects.
        drop_current_hidden_tool_windows();
        delete_tool_windows();
        delete program_controlbar;
        program_controlbar = nullptr;
        process_info_class::current = nullptr;
        reset_automation();
        preference_test::TearDown();
    }

    static void read_layout(const std::vector<record_values>& records)
    {
        byte_source source(layout_stream(records));
        read_tool_window_layout(source.stream);
    }
    static ktwindow_class* window(int32_t entry) { return tool_window_table[entry]; }
    // The screen position of the window's scroll origin, used as the window's corner.
    static point corner(int32_t entry)
    {
        return window(entry)->content_to_screen(window(entry)->scroll_origin());
    }
    static point size(int32_t entry)
    {
        const rectangle client = window(entry)->client_rect();
        return {client.width(), client.height()};
    }
    // True when the window is in the current scope's remembered list, that is, among the windows
    // held back to be shown when start-up ends.
    static bool listed(int32_t entry)
    {
        for (ktwindow_class* w : current_hidden_tool_windows->remembered)
            if (w == window(entry))
                return true;
        return false;
    }
};

}  // namespace

TEST_F(tool_window_layout, sizes_only_where_the_row_says_and_above_16)
{
    struct row {
        int32_t entry;
        int16_t tag;
        point stored;
        point expected;
    };
    // The browser's 10 by 300 is refused because 10 is not above 16, while 17 by 17 is taken. The
    // motion window's 16 by 200 is refused at exactly 16. The tool box keeps 120 by 90 even for
    // 200 by 200. The corner 400,300 is taken in every row.
    const row rows[] = {
        {browser_entry, record_scene_browser_window, {10, 300}, {120, 90}},
        {browser_entry, record_scene_browser_window, {17, 17}, {17, 17}},
        {motion_entry, record_motion_window, {16, 200}, {120, 90}},
        {tool_box_entry, record_tool_box_window, {200, 200}, {120, 90}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.tag);
        // Each row starts again from 120 by 90, because the 17 by 17 row changes the browser's
        // size.
        window(r.entry)->set_client_size(120, 90, 0);
        read_layout({{r.tag, {400, 300}, r.stored, 2}});
        EXPECT_EQ(size(r.entry), r.expected);
        EXPECT_EQ(corner(r.entry), (point{400, 300}));
    }
}

TEST_F(tool_window_layout, a_corner_off_every_display_leaves_the_window)
{
    // Each of these corners is refused, and the tool box stays at its SetUp corner 300,300.
    const point off[] = {{-500, 300}, {300, 4000}, {3000, 300}, {300, 5}};
    for (const point& at : off) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        read_layout({{record_tool_box_window, at, {0, 0}, 2}});
        EXPECT_EQ(corner(tool_box_entry), (point{300, 300}));
    }
}

TEST_F(tool_window_layout, visible_windows_show_when_start_up_ends_and_the_bar_at_once)
{
    // Flags 2 lists the tool box, while flags 0 keeps the browser out of the list.
    read_layout({{record_tool_box_window, {100, 100}, {0, 0}, 2},
                 {record_scene_browser_window, {100, 100}, {0, 0}, 0},
                 {record_motion_window, {100, 100}, {0, 0}, -1},
                 {record_controlbar_window, {0, 0}, {0, 0}, -1},
                 {record_reserved_window_96, {100, 100}, {0, 0}, 2}});
    EXPECT_TRUE(listed(tool_box_entry));
    EXPECT_FALSE(listed(browser_entry));
    // No flags: shown; the control bar without flags: hidden.
    EXPECT_TRUE(listed(motion_entry));
    // Listed windows are not shown yet. The control bar record has no flags, so the bar made
    // visible in SetUp is hidden.
    EXPECT_FALSE(window(tool_box_entry)->is_visible());
    EXPECT_FALSE(program_controlbar->is_visible());
    // Flags 2 on the control bar record shows the bar at once, without waiting for start-up to
    // end.
    read_layout({{record_controlbar_window, {0, 0}, {0, 0}, 2}});
    EXPECT_TRUE(program_controlbar->is_visible());
}

TEST_F(tool_window_layout, a_second_instance_changes_nothing)
{
    // The name is unique to this fixture object, so the second process_info_class finds the first
    // and is not new.
    const std::string name = "zolve-layout-test-" + std::to_string(reinterpret_cast<uintptr_t>(this));
    process_info_class first(name.c_str());
    process_info_class second(name.c_str());
    ASSERT_FALSE(second.is_new());
    process_info_class::current = &second;
    // As a second instance, none of these records applies: the tool box stays at 300,300, the
    // browser keeps 120 by 90, nothing is listed, and the bar stays visible despite its flags 0.
    read_layout({{record_tool_box_window, {100, 100}, {0, 0}, 2},
                 {record_controlbar_window, {0, 0}, {0, 0}, 0},
                 {record_scene_browser_window, {100, 100}, {40, 40}, 2}});
    EXPECT_EQ(corner(tool_box_entry), (point{300, 300}));
    EXPECT_EQ(size(browser_entry), (point{120, 90}));
    EXPECT_FALSE(listed(tool_box_entry));
    EXPECT_TRUE(program_controlbar->is_visible());
    // Once this is the first instance, the same kind of record moves the tool box.
    process_info_class::current = &first;
    read_layout({{record_tool_box_window, {100, 100}, {0, 0}, 2}});
    EXPECT_EQ(corner(tool_box_entry), (point{100, 100}));
}

TEST_F(tool_window_layout, writing_puts_the_windows_to_show_first_then_the_others_and_reads_back)
{
    window(motion_entry)->move_client_to(500, 400);
    window(motion_entry)->set_client_size(300, 200, 0);
    // The motion window is listed and the browser is shown; the tool box is neither.
    current_hidden_tool_windows->remembered.append(window(motion_entry));
    window(browser_entry)->show();
    memory_stream_class stream;
    write_tool_window_layout(stream, 0);

    std::vector<int16_t> tags;
    std::vector<int32_t> flags;
    walk_heads(bytes_of(stream), [&](int16_t kind, int16_t tag, int depth, size_t at, int32_t) {
        if (kind == chunk_begin && depth == 0)
            tags.push_back(tag);
        if (kind == chunk_flags) {
            int32_t value;
            // The flags payload is copied from the stream buffer at its offset, in machine byte
            // order.
            std::memcpy(&value, static_cast<const uint8_t*>(stream.buffer) + at, 4);
            flags.push_back(value);
        }
    });
    // There is one record per tool window and one for the control bar. The listed motion window
    // comes first with flags 2. The browser and control bar, which are visible, follow with 2, and
    // the hidden tool box with 0.
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0], record_motion_window);
    EXPECT_EQ(flags[0], 2);
    for (size_t i = 1; i < tags.size(); ++i) {
        SCOPED_TRACE(tags[i]);
        const bool shown = tags[i] == record_scene_browser_window || tags[i] == record_controlbar_window;
        EXPECT_EQ(flags[i], shown ? 2 : 0);
    }

    // A fresh scope and a moved, resized motion window show that reading the written stream
    // restores its corner and size and lists each window written with flags 2.
    drop_current_hidden_tool_windows();
    current_hidden_tool_windows = new hidden_tool_windows_scope(false);
    window(motion_entry)->move_client_to(10, 10);
    window(motion_entry)->set_client_size(50, 50, 0);
    // Back to the start of the written bytes before reading.
    stream.seek(0);
    read_tool_window_layout(stream);
    EXPECT_EQ(corner(motion_entry), (point{500, 400}));
    EXPECT_EQ(size(motion_entry), (point{300, 200}));
    EXPECT_TRUE(listed(motion_entry));
    EXPECT_TRUE(listed(browser_entry));
    EXPECT_FALSE(listed(tool_box_entry));
}
