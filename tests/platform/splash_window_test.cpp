// The splash window: the start-up picture, shown for its display time or
// until it is closed.

#include "platform/splash_window_class.h"

#include <gtest/gtest.h>

#include "compat/automation.h"
#include "compat/manual_clock.h"
#include "compat/system_metrics.h"
#include "compat/tick_count.h"
#include "compat/window_placement.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "support/snapshot.h"
#include "window_fixture.h"

namespace {

// Steps a manual clock instead of real time and creates the shared fonts the splash texts use.
class splash_window_test : public platform_window_test {
protected:
    void SetUp() override
    {
        platform_window_test::SetUp();
        install_manual_clock();
        create_shared_fonts();
    }
    void TearDown() override
    {
        // Runs before the check, so the base teardown has deleted the splash when the global is
        // read.
        platform_window_test::TearDown();
        EXPECT_EQ(current_splash_window, nullptr);  // a deleted splash leaves no global
        delete_shared_fonts();
        uninstall_manual_clock();
    }
};

TEST_F(splash_window_test, shows_the_picture_centred_with_the_texts)
{
    auto* splash = new splash_window_class(5000);
    EXPECT_EQ(current_splash_window, splash);
    EXPECT_TRUE(splash->is_visible());
    EXPECT_EQ(splash->client_rect().width(), 480);
    EXPECT_EQ(splash->client_rect().height(), 240);
    char title[256];
    splash->get_title(title);
    EXPECT_STREQ(title, "Zolve");
    RECT frame;
    GetWindowRect(splash->host_window(), &frame);
    // Equal margins on both sides make the sums of opposite edges equal the screen size, so the
    // frame is centred.
    EXPECT_EQ(frame.left + frame.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(frame.top + frame.bottom, GetSystemMetrics(SM_CYSCREEN));

    run_until_idle();
    pixel_buffer pixels = window_pixels(splash->host_window());
    EXPECT_EQ(pixels.at(0, 0), 0x121C4Eu);  // the picture's top left
    // The texts darken the light panel near their baselines.
    int dark = 0;
    // Counts pixels whose low byte is under 0x80 in rows 180 to 209 and x 12 to 199, the band 60
    // to 30 pixels above the bottom.
    for (int32_t y = 240 - 60; y < 240 - 30; ++y)
        for (int32_t x = 12; x < 200; ++x)
            dark += (pixels.at(x, y) & 0xFF) < 0x80;
    EXPECT_GT(dark, 50);
    save_snapshot(splash->host_window(), "splash");
}

TEST_F(splash_window_test, a_timed_splash_closes_at_the_first_idle_step_past_its_time)
{
    new splash_window_class(5000);
    advance_manual_clock(5000);
    window_idle_tick(GetTickCount());
    ASSERT_NE(current_splash_window, nullptr);
    // At exactly 5000 ms the splash still shows; it closes only once its time is exceeded, here by
    // 1 ms.
    advance_manual_clock(1);
    window_idle_tick(GetTickCount());
    EXPECT_EQ(current_splash_window, nullptr);
}

TEST_F(splash_window_test, the_about_splash_stays_until_closed_and_replaces_one_that_shows)
{
    new splash_window_class(5000);
    show_splash_until_closed();
    splash_window_class* about = current_splash_window;
    ASSERT_NE(about, nullptr);
    // A display time of -1 never expires, however far the clock moves.
    EXPECT_EQ(about->display_time, -1);
    advance_manual_clock(1000000);
    window_idle_tick(GetTickCount());
    EXPECT_EQ(current_splash_window, about);
    // The timed splash was replaced, leaving one window.
    EXPECT_EQ(window_list().count, 1);
    // close returns true and clears the global.
    EXPECT_TRUE(about->close());
    EXPECT_EQ(current_splash_window, nullptr);
}

}  // namespace
