// The gallery of controls with real X input from xdotool: a slider thumb
// dragged, its value text clicked, digits typed and Tab pressed.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "platform/focusible_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/system_colors.h"
#include "platform/toolkit_hooks.h"
#include "support/control_gallery.h"
#include "support/snapshot.h"
#include "x_input_fixture.h"

namespace {

class toolkit_gallery : public x_input_test {
protected:
    // If the base setup failed to reach a display, the fonts and hooks are not set up.
    void SetUp() override
    {
        x_input_test::SetUp();
        if (HasFatalFailure())
            return;
        adopt_main_thread();
        create_shared_fonts();
        install_toolkit_hooks();
    }
    void TearDown() override
    {
        // The gallery is destroyed before the base teardown deletes the windows it was built on.
        gallery.reset();
        x_input_test::TearDown();
    }

    // A client point of the gallery on the screen, as xdotool's arguments.
    std::string screen(int32_t x, int32_t y) const
    {
        // A client point of the gallery window is changed to screen coordinates, which are what
        // xdotool takes.
        const POINT p = screen_point_of(window->host_window(), x, y);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }

    window_class* window = nullptr;
    std::unique_ptr<control_gallery> gallery;
};

TEST_F(toolkit_gallery, a_dragged_slider_then_typed_digits_and_tab)
{
    window = new window_class(0x1, nullptr);
    window->set_title("Gallery");
    window->move_client_to(200, 200);
    window->set_client_size(control_gallery::width, control_gallery::height, 0);
    gallery = std::make_unique<control_gallery>(window);
    window->show();
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(point{300, 300}) == window; }));

    logging_slider* slider = gallery->slider;
    const rectangle thumb = slider->thumb_rect();
    // The press lands just inside the thumb's top-left corner. Four moves of 5 pixels then drag
    // the thumb 20 pixels right, which must leave the value at 0.45.
    const int32_t x = thumb.left + 3, y = thumb.top + 5;
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(x, y)));
    ASSERT_TRUE(xdotool("mousedown 1"));
    ASSERT_TRUE(run_until([] { return active_tracker_holder::get() != nullptr; }));
    for (int32_t step = 5; step <= 20; step += 5)
        ASSERT_TRUE(xdotool("mousemove --sync " + screen(x + step, y)));
    ASSERT_TRUE(xdotool("mouseup 1"));
    ASSERT_TRUE(run_until([] { return active_tracker_holder::get() == nullptr; }));
    EXPECT_FLOAT_EQ(static_cast<float>(slider->value()), 0.45f);
    // "changed 0.45 " is 13 characters long, so this checks that it is the last entry in the log.
    EXPECT_EQ(slider->log.rfind("changed 0.45 "), slider->log.size() - 13);

    const rectangle value = slider->value_box();
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(value.left + 4, value.top + 4)));
    ASSERT_TRUE(xdotool("click 1"));
    ASSERT_TRUE(run_until([&] { return focused_control() == slider; }));
    slider->log.clear();
    // Each typed character ends its own edit. "1" gives 1, "2" gives 12, "." leaves 12, and "5"
    // gives 12.5, which is the log checked below.
    ASSERT_TRUE(xdotool("type --delay 20 12.5"));
    ASSERT_TRUE(run_until([&] { return slider->value() == 12.5; }));
    EXPECT_EQ(slider->log, "begin 0.45 changing 1 changed 1 begin 1 changing 12 changed 12 "
                           "begin 12 changing 12 changed 12 begin 12 changing 12.5 changed 12.5 ");
    // The loop waits until a pixel inside the value box is drawn in the selection colour. Each
    // float channel is rounded to a byte, so 0.5 becomes 128.
    ASSERT_TRUE(run_until([&] {
        const pixel_buffer pixels = window_pixels(window->host_window());
        const uint32_t pixel = pixels.at(value.left + 1, value.top + 1);
        const auto byte = [](float c) { return static_cast<uint32_t>(c * 255.0f + 0.5f); };
        return (pixel & 0xFFFFFF) ==
               (byte(selection_color.x) << 16 | byte(selection_color.y) << 8 | byte(selection_color.z));
    }));
    save_snapshot(window->host_window(), "gallery_typed_x11");

    // Tab moves the focus from the slider to the markers control.
    ASSERT_TRUE(xdotool("key Tab"));
    EXPECT_TRUE(run_until([&] { return focused_control() == gallery->markers; }));
}

}  // namespace
