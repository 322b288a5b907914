// The abort key: the watcher raises the request, a rendering's tick stops
// its figure, and the start of the next rendering clears it.

#include <gtest/gtest.h>

#include "compat/keyboard.h"
#include "compat/manual_clock.h"
#include "foundation/abort_request.h"
#include "foundation/ktthread_class.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "shell/CPravelApp.h"
#include "support/child_process.h"

namespace {

class abort_request : public ::testing::Test {
protected:
    // Starts each test with no keys held and no abort request raised, because both are shared
    // process state that the watcher and every renderer read.
    void SetUp() override
    {
        reset_key_table();
        clear_abort_request();
    }
    void TearDown() override
    {
        reset_key_table();
        clear_abort_request();
        // Only the rendering tests install the manual clock, so it is taken out only when one is
        // present.
        if (manual_clock_installed())
            uninstall_manual_clock();
    }
};

}  // namespace

TEST_F(abort_request, the_watcher_raises_it_for_ctrl_and_period_held_together)
{
    CPravelApp application(unique_name("layout").c_str());
    set_key_down(VK_OEM_PERIOD, true);
    sleep_ms(50);  // five polls: '.' alone asks nothing
    EXPECT_FALSE(is_abort_requested());
    set_key_down(VK_CONTROL, true);
    // Polls up to 500 times, 10 ms apart, which gives the watcher thread about five seconds to see
    // both keys held; the loop stops as soon as the request is raised.
    for (int poll = 0; poll < 500 && !is_abort_requested(); ++poll)
        sleep_ms(10);
    EXPECT_TRUE(is_abort_requested());
}

TEST_F(abort_request, a_rendering_stops_its_figure_once_and_the_next_one_starts_clear)
{
    install_manual_clock();
    figure_class figure;
    figure.allow_abort = 1;  // as while render_area waits
    {
        renderer_class rendering(&figure);
        // Each tick follows 200 ms on the manual clock, so the tick has a time step to act on
        // without any real waiting.
        advance_manual_clock(200);
        // The first tick comes with no request raised, so it must leave the figure running.
        rendering.tick();
        EXPECT_FALSE(figure.stop_flag.is_set());
        request_abort();
        advance_manual_clock(200);
        rendering.tick();
        EXPECT_TRUE(figure.stop_flag.is_set());
    }
    // The stop flag is cleared by hand, so the checks below see only what the second renderer
    // does; constructing that renderer is what must clear the pending abort request.
    figure.stop_flag.clear();
    renderer_class next(&figure);
    EXPECT_FALSE(is_abort_requested());
    advance_manual_clock(200);
    next.tick();
    EXPECT_FALSE(figure.stop_flag.is_set());
}

TEST_F(abort_request, a_figure_that_allows_no_abort_renders_on)
{
    install_manual_clock();
    figure_class figure;
    // With allow_abort at zero, tick ignores a raised request and the stop flag stays clear.
    figure.allow_abort = 0;
    renderer_class rendering(&figure);
    request_abort();
    advance_manual_clock(200);
    rendering.tick();
    EXPECT_FALSE(figure.stop_flag.is_set());
}
