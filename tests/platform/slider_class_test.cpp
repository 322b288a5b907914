#include "platform/slider_class.h"

#include <gtest/gtest.h>

namespace {

// The size follows the length and the direction: the thumb's 9 pixels and
// the 12-pixel track width. The range is 0..1 until an owner sets one.
TEST(slider_class, construction_sizes_and_range)
{
    int32_t live = live_control_count;
    {
        slider_class horizontal(nullptr, 1, 10, 20, 100, false, "label", true);
        EXPECT_EQ(live_control_count, live + 1);
        EXPECT_EQ(horizontal.width, 109);
        EXPECT_EQ(horizontal.height, 12);
        EXPECT_EQ(horizontal.minimum, 0.0f);
        EXPECT_EQ(horizontal.maximum, 1.0f);
        slider_class vertical(nullptr, 2, 0, 0, 50, true, nullptr, false);
        EXPECT_EQ(vertical.width, 12);
        EXPECT_EQ(vertical.height, 59);
    }
    EXPECT_EQ(live_control_count, live);
}

// Counts every hook and repaint a setter could set off.
struct watching_slider : slider_class {
    watching_slider() : slider_class(nullptr, 1, 0, 0, 100, false, nullptr, false) {}
    void redraw() override { ++calls; }
    bool refresh() override { return ++calls, true; }
    void change_begins(float) override { ++calls; }
    void value_changing(float) override { ++calls; }
    void value_changed(float, bool) override { ++calls; }
    void value_unchanged(float) override { ++calls; }
    void markers_changing() override { ++calls; }
    void lower_marker_changed() override { ++calls; }
    void upper_marker_changed() override { ++calls; }
    int calls = 0;
};

// The owners set the value while they answer a hook: a setter that called
// a hook or repainted would loop or flicker.
TEST(slider_class, setters_call_no_hook_and_do_not_repaint)
{
    watching_slider slider;
    slider.set_range(-1, 1);
    slider.set_value(0.25f);
    slider.set_markers(-0.5f, 0.5f);
    slider.set_label("x");
    EXPECT_EQ(slider.calls, 0);
    EXPECT_EQ(slider.value, 0.25);
    EXPECT_EQ(slider.show_markers, 1);
}

TEST(slider_class, small_values_are_filtered_when_not_allowed)
{
    slider_class slider(nullptr, 1, 0, 0, 100, false, nullptr, false);
    EXPECT_EQ(slider.filtered(0.0f), 0.0f);
    slider.allow_small_values = 0;
    EXPECT_EQ(slider.filtered(0.0f), 0.0002f);
    EXPECT_EQ(slider.filtered(-3.0f), 0.0002f);
    EXPECT_EQ(slider.filtered(0.5f), 0.5f);
}

TEST(control_class, enabling_moving_and_bounds)
{
    slider_class slider(nullptr, 1, 5, 6, 100, false, nullptr, false);
    EXPECT_FALSE(slider.set_enabled(1));
    EXPECT_TRUE(slider.set_enabled(0));
    EXPECT_EQ(slider.is_enabled(), 0);
    slider.move_to(-1, 30);
    rectangle r;
    slider.bounds(r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right, 5 + 109);
    EXPECT_EQ(r.bottom, 42);
}

}  // namespace
