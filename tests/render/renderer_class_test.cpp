/*
 * Tests renderer_class construction and its periodic abort check under a manual clock. Before each
 * test the fixture installs a clock fixed at 1000 and removes it afterwards, so check times are
 * exact and move only through advance_manual_clock. check reads the figure's rendering_active and
 * stop_flag and unwinds the run by throwing no_error or abort_error. check_when_due calls check
 * only once enough time has passed since last_check_time.
 */
#include <gtest/gtest.h>

#include "compat/manual_clock.h"
#include "foundation/errors.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"

namespace {

struct renderer_check_test : ::testing::Test {
    renderer_check_test() { install_manual_clock(1000); }
    ~renderer_check_test() override { uninstall_manual_clock(); }

    figure_class figure;
};

}  // namespace

TEST_F(renderer_check_test, the_context_copies_the_setting_and_clamps_the_threads)
{
    figure.current_rendering_settings().number_of_threads = 0;
    renderer_class renderer(&figure);
    // This change comes after construction, so the renderer's own copy of the settings still holds
    // method 0. The thread count of 0 set above is clamped to 1.
    figure.current_rendering_settings().method = 2;
    EXPECT_EQ(renderer.setting.method, 0);
    EXPECT_EQ(renderer.thread_count(), 1);
    EXPECT_EQ(renderer.context.shadow_maps.setting, &renderer.setting);
    EXPECT_FALSE(renderer.context.shadow_maps.is_enabled());
    // With shadow maps off, visibility reports full light, 1.0, even for an arbitrary point.
    EXPECT_EQ(renderer.context.shadow_maps.visibility(0, vec3(1, 2, 3)), 1.0f);
}

TEST_F(renderer_check_test, check_stops_an_aborted_rendering_and_ends_finished_tiles)
{
    renderer_class renderer(&figure);
    figure.rendering_active.set();
    EXPECT_NO_THROW(renderer.check());
    // A check that passes records the clock's current time as the last check.
    EXPECT_EQ(renderer.last_check_time, 1000u);

    figure.rendering_active.clear();
    // Once rendering is no longer active, check throws no_error to end the run. It does not throw
    // during post-processing, or for method 2.
    EXPECT_THROW(renderer.check(), no_error);
    renderer.post_processing = true;
    EXPECT_NO_THROW(renderer.check());
    renderer.post_processing = false;
    renderer.setting.method = 2;  // scan line has no tiles
    EXPECT_NO_THROW(renderer.check());

    figure.stop_flag.set();
    // A stop request is thrown as abort_error.
    EXPECT_THROW(renderer.check(), abort_error);
}

TEST_F(renderer_check_test, a_due_check_waits_for_100_ms_or_a_clock_that_went_back)
{
    renderer_class renderer(&figure);
    figure.rendering_active.set();
    renderer.check();
    figure.stop_flag.set();
    // Exactly 100 ms after the last check is not yet due, so the stop flag is not seen; 1 ms more
    // makes the check due.
    advance_manual_clock(100);
    EXPECT_NO_THROW(renderer.check_when_due());
    advance_manual_clock(1);
    EXPECT_THROW(renderer.check_when_due(), abort_error);
    renderer.last_check_time = 5000;  // later than now
    // A last check time in the future is treated as due rather than as a long wait.
    EXPECT_THROW(renderer.check_when_due(), abort_error);
}
