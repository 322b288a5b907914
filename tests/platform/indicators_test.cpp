// The busy light, the progress bar and the graph.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "compat/manual_clock.h"
#include "platform/bar_class.h"
#include "platform/flasher_class.h"
#include "platform/graph_class.h"
#include "platform/system_colors.h"
#include "toolkit_fixture.h"

namespace {

// The manual clock makes each tick see exactly the time advanced. The loop steps it 100 ms at a
// time and records the step time of each phase change. The expected changes start at 2100 and then
// come 600 ms apart on this 100 ms grid.
TEST_F(toolkit_test, an_untouched_flasher_starts_after_two_seconds_and_blinks_every_half_second)
{
    // The clock starts at 0 so that the loop variable now always equals the manual clock. It has
    // to be uninstalled at the end of the test, before anything else reads the time.
    install_manual_clock(0);
    flasher_class flasher(window, -1, 10, 10, 12, 12);
    std::vector<uint32_t> changes;
    uint8_t phase = 0;
    // Each pass advances the clock first and then ticks, so a change found in a pass belongs to
    // that pass's now.
    for (uint32_t now = 100; now <= 3400; now += 100) {
        advance_manual_clock(100);
        flasher.tick();
        if (flasher.phase != phase) {
            phase = flasher.phase;
            changes.push_back(now);
        }
    }
    EXPECT_EQ(changes, (std::vector<uint32_t>{2100, 2700, 3300}));
    // A touch does not stop it; the next change waits 500 ms from the touch.
    flasher.touch();
    // 400 ms after the touch is short of the 500 ms wait, so the flasher is still flashing but its
    // phase must not have moved.
    advance_manual_clock(400);
    flasher.tick();
    EXPECT_TRUE(flasher.flashing);
    EXPECT_EQ(flasher.phase, phase);
    // The first stop reports 1 because the flasher was flashing. The second stop finds it already
    // stopped and reports 0.
    EXPECT_EQ(flasher.stop(), 1);
    EXPECT_EQ(flasher.stop(), 0);
    uninstall_manual_clock();
}

TEST_F(toolkit_test, a_bar_clamps_its_position_and_paints_only_a_change)
{
    // run_until_idle lets the first paint happen, so before counts only the draws caused by the
    // set_position calls that follow.
    auto* bar = new counting_draws<bar_class>(window, 0, 60, 10, 103, 12, "Done");
    run_until_idle();
    const int before = bar->draws;
    // The position is still 0 after construction, as the unchanged draw count shows. So -5,
    // clamped to 0, is no change and causes no paint.
    bar->set_position(-5);
    EXPECT_EQ(bar->position, 0);
    EXPECT_EQ(bar->draws, before);
    // 500 is clamped to 100. Going from 0 to 100 is a change, so exactly one more paint is
    // expected.
    bar->set_position(500);
    EXPECT_EQ(bar->position, 100);
    EXPECT_EQ(bar->draws, before + 1);
    // Full: the raised part reaches the right inner edge.
    EXPECT_EQ(pixel(60 + 100, 16), rgb_bytes(face_color));
    EXPECT_EQ(bar->is_enabled(), 0);
    EXPECT_GT(bar->label_width(), 2);
}

TEST_F(toolkit_test, graph_lengths_columns_and_keys)
{
    // An 8-pixel-wide graph starts with 8 columns. Indexes 8 and -1 both fall outside 0..7, so
    // neither call may change the count.
    graph_class graph(window, -1, 10, 10, 8, 20);
    graph.set_column(8, 5);  // past the columns: ignored
    graph.set_column(-1, 5);
    EXPECT_EQ(graph.columns.count, 8);
    // The width follows the length and the scale, and the column count follows the width. Length 5
    // at scale -2 gives 3, length 4 at scale 3 gives 10, and length 0 gives 0, whatever the scale.
    graph.scale = -2;
    graph.set_length(5);
    EXPECT_EQ(graph.width, 3);
    EXPECT_EQ(graph.columns.count, 3);
    graph.scale = 3;
    graph.set_length(4);
    EXPECT_EQ(graph.width, 10);
    graph.set_length(0);
    EXPECT_EQ(graph.width, 0);
    graph.scale = 1;
    // The two keys are duplicates at the same spot. The hit at x 13 returns index 0, the first of
    // them, while x 15 is far enough to the right to miss both and returns -1.
    graph.keys.append(graph_key{2, 4, 0});
    graph.keys.append(graph_key{2, 4, 0});
    EXPECT_EQ(graph.hit_key(point{13, 25}, false), 0);
    EXPECT_EQ(graph.hit_key(point{15, 25}, false), -1);
}

// Two hooks are overridden. One records each index that visit_keys_in_rect reports. The other
// marks only key 1 as selected, so hit_key can be seen to prefer a selected key.
struct keyed_graph : graph_class {
    using graph_class::graph_class;
    void key_in_rect(int32_t index) override { visited.push_back(index); }
    uint8_t is_key_selected(int32_t index) override { return index == 1; }
    std::vector<int32_t> visited;
};

TEST_F(toolkit_test, keys_in_the_selection_rectangle_and_selected_keys_first)
{
    keyed_graph graph(window, -1, 10, 10, 50, 20);
    graph.keys.append(graph_key{5, 10, 0});
    graph.keys.append(graph_key{5, 10, 0});
    graph.keys.append(graph_key{30, 2, 0});
    // Keys 0 and 1 share a position. Asking for selected keys first returns 1, the selected one.
    // Without that, the first key in order, 0, wins.
    EXPECT_EQ(graph.hit_key(graph.key_position(graph.keys[0]), true), 1);
    EXPECT_EQ(graph.hit_key(graph.key_position(graph.keys[0]), false), 0);
    // The rectangle covers the shared position of keys 0 and 1 but not key 2 at 30. The keys are
    // reported in index order.
    graph.selection = rectangle{0, 0, 20, 12};
    graph.visit_keys_in_rect();
    EXPECT_EQ(graph.visited, (std::vector<int32_t>{0, 1}));
}

TEST_F(toolkit_test, a_low_graph_draws_its_keyed_range_in_its_own_colour_and_the_marker_only_for_a_time)
{
    // The colour preferences are reset to their defaults so that the pixel checks compare against
    // known values rather than whatever an earlier test left.
    graph_color_preferences = graph_colors{};
    // A graph only 3 high keeps its line on the middle row, y 21. Pixels between the two keys take
    // the keyed-range colour, and those outside them keep the curve colour.
    auto* graph = new graph_class(window, 0, 20, 20, 12, 3);
    // Keys below the line: their squares leave it visible.
    graph->keys.append(graph_key{2, -5, 0});
    graph->keys.append(graph_key{5, -5, 0});
    window->redraw();
    run_until_idle();
    const uint32_t curve = rgb_bytes(graph_color_preferences.curve);
    const uint32_t keyed = rgb_bytes(graph_color_preferences.keyed_range);
    const int32_t y = 21;
    EXPECT_EQ(pixel(21, y), curve);
    EXPECT_EQ(pixel(23, y), keyed);
    EXPECT_EQ(pixel(24, y), keyed);
    EXPECT_EQ(pixel(26, y), curve);
    EXPECT_EQ(pixel(31, y), curve);
    // Until a current time is set, this pixel above the graph shows the background.
    // set_current_time(0) brings in the marker, which covers it with the curve colour.
    EXPECT_EQ(pixel(20, 19), rgb_bytes(graph_color_preferences.background));
    graph->set_current_time(0);
    run_until_idle();
    EXPECT_EQ(pixel(20, 19), curve);
}

TEST_F(toolkit_test, a_low_graph_with_fewer_than_two_keys_draws_its_whole_line_in_the_curve_colour)
{
    graph_color_preferences = graph_colors{};
    // Each key count gets a fresh graph with its own top, 20 or 30, so the two graphs don't
    // overlap. Row top + 1 is the line of a 3-high graph.
    for (int32_t key_count : {0, 1}) {
        SCOPED_TRACE(key_count);
        const int32_t top = 20 + key_count * 10;
        auto* graph = new graph_class(window, key_count, 20, top, 12, 3);
        if (key_count)
            graph->keys.append(graph_key{5, -5, 0});  // its square below the line
        window->redraw();
        run_until_idle();
        for (int32_t x = 20; x < 32; ++x)
            EXPECT_EQ(pixel(x, top + 1), rgb_bytes(graph_color_preferences.curve)) << x;
    }
}

}  // namespace
