/*
 * Checks the timing and arithmetic of progress_monitor_class against test_clock, which the monitor
 * reads for its ticks. A monitor with a delay of 0 shows at once; otherwise it shows only once
 * more than its delay has passed. check looks for Cancel at most every 100 ms and then throws
 * abort_error, and redraw moves the bar at most every 150 ms. The position is clamped to a range
 * and mapped onto a bar running from 0 to 1000. A stream with the monitor attached advances it by
 * each read, and a disabled monitor ignores all of this.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/test_clock.h"

TEST(progress_monitor, starts_with_the_fields_of_the_record)
{
    test_clock clock(5000);
    progress_monitor_class monitor("Loading", true, 60);
    // Both ticks start at the clock's 5000, while last_redraw_tick starts at 0 so the first redraw
    // is never held back.
    EXPECT_EQ(monitor.start_tick, 5000u);
    EXPECT_EQ(monitor.last_check_tick, 5000u);
    EXPECT_EQ(monitor.last_redraw_tick, 0u);
    EXPECT_EQ(monitor.range_low, 0);
    EXPECT_EQ(monitor.range_high, 100);
    EXPECT_EQ(monitor.current_position, 0);
    EXPECT_FALSE(monitor.shown);
    EXPECT_FALSE(monitor.is_open());
    EXPECT_EQ(monitor.status(), "Loading");
}

TEST(progress_monitor, delay_0_shows_at_once)
{
    test_clock clock;
    progress_monitor_class monitor("Now", true, 0);
    EXPECT_TRUE(monitor.shown);
    EXPECT_TRUE(monitor.is_open());
    // lower and upper are the bar's scale, 0 to 1000, onto which positions are mapped.
    EXPECT_EQ(monitor.lower, 0);
    EXPECT_EQ(monitor.upper, 1000);
}

TEST(progress_monitor, shows_only_after_its_delay)
{
    test_clock clock;
    {
        progress_monitor_class monitor("Short", true, 2000);
        for (int i = 0; i < 10; ++i) {
            clock.advance(100);
            monitor.step(1);
        }
        EXPECT_FALSE(monitor.shown);  // one second of work
    }
    progress_monitor_class monitor("Long", true, 2000);
    clock.advance(2000);
    monitor.step(1);
    // Exactly 2000 ms after the start is not yet past the delay; 2101 ms is.
    EXPECT_FALSE(monitor.shown);  // not more than the delay yet
    clock.advance(101);
    monitor.step(1);
    EXPECT_TRUE(monitor.shown);
    EXPECT_TRUE(monitor.is_open());
}

TEST(progress_monitor, checks_every_100_ms)
{
    test_clock clock;
    progress_monitor_class monitor("Check", true, 0);
    clock.advance(100);
    // At exactly 100 ms since the last check the result is false. A true result restarts the
    // interval, so an immediate second call is false again.
    EXPECT_FALSE(monitor.check());
    clock.advance(1);
    EXPECT_TRUE(monitor.check());
    EXPECT_FALSE(monitor.check());
    monitor.press_cancel();
    clock.advance(50);
    EXPECT_FALSE(monitor.check());  // Cancel is only looked at with the check
    clock.advance(51);
    EXPECT_THROW(monitor.check(), abort_error);
}

TEST(progress_monitor, redraws_every_150_ms)
{
    test_clock clock(10000);
    progress_monitor_class monitor("Draw", true, 0);
    monitor.set_range(0, 200);
    monitor.current_position = 50;
    monitor.redraw();
    // Position 50 of 0 to 200 is a quarter, so the bar shows 250 of 1000. This first redraw
    // happens because the last redraw tick is 0.
    EXPECT_EQ(monitor.position(), 250);
    monitor.current_position = 100;
    clock.advance(150);
    monitor.redraw();
    // Only 150 ms have passed since the last redraw, so the bar keeps 250 although the position
    // moved to 100.
    EXPECT_EQ(monitor.position(), 250);
    clock.advance(1);
    monitor.redraw();
    EXPECT_EQ(monitor.position(), 500);
}

TEST(progress_monitor, cancel_ends_a_stream_read_with_abort)
{
    test_clock clock;
    memory_stream_class stream(-1);
    stream.write_text("0123456789");
    stream.seek(0);
    progress_monitor_class monitor("Reading", true, 0);
    monitor.set_range(0, 10);
    stream.progress_monitor = &monitor;
    char c;
    stream.read(1, &c);
    // The one-byte read advanced the monitor by one.
    EXPECT_EQ(monitor.current_position, 1);
    monitor.press_cancel();
    clock.advance(101);
    EXPECT_THROW(stream.read(1, &c), abort_error);
}

TEST(progress_monitor, disabled_never_shows_or_throws)
{
    test_clock clock;
    progress_monitor_class monitor("Off", false, 0);
    // Even a fraction limit and a pressed Cancel are ignored while the monitor is disabled.
    monitor.fraction_limit = 0.5f;
    monitor.press_cancel();
    for (int i = 0; i < 50; ++i) {
        clock.advance(1000);
        monitor.step(10);
        monitor.set_position(i);
        EXPECT_FALSE(monitor.check());
        monitor.redraw();
        monitor.show();
    }
    EXPECT_FALSE(monitor.shown);
    EXPECT_FALSE(monitor.is_open());
}

TEST(progress_monitor, fraction_limit_ends_the_work)
{
    test_clock clock;
    progress_monitor_class monitor("Limit", true, 1000);
    monitor.fraction_limit = 0.5f;
    monitor.step(49);
    // 49 of 0 to 100 stays below half; the step to 50 reaches the 0.5 limit and throws.
    EXPECT_THROW(monitor.step(1), abort_error);
}

TEST(progress_monitor, range_and_step)
{
    test_clock clock;
    progress_monitor_class monitor("Range", true, 1000);
    struct case_t {
        int32_t position, low, high, expected;
    };
    for (case_t c :
         {case_t{20, 10, 0, 10}, case_t{5, 10, 0, 5}, case_t{-3, 0, 10, 0}, case_t{10, 0, 10, 10}}) {
        monitor.current_position = c.position;
        monitor.set_range(c.low, c.high);
        EXPECT_EQ(monitor.current_position, c.expected);
    }
    monitor.set_range(100, 0);
    monitor.current_position = 100;
    // With the range given high to low, a positive step moves the position down, from 100 to 90.
    monitor.step(10);
    EXPECT_EQ(monitor.current_position, 90);
    monitor.set_range(0, 200);
    monitor.current_position = 50;
    EXPECT_EQ(monitor.bar_position(), 250);
    monitor.current_position = 500;
    // 500 lies past the top of 0..200, so the bar is held at 1000.
    EXPECT_EQ(monitor.bar_position(), 1000);
    // An empty range gives no fraction rather than a division by zero.
    monitor.set_range(7, 7);
    EXPECT_EQ(monitor.bar_position(), 0);
    monitor.current_position = INT32_MAX;
    monitor.set_range(0, 10);
    monitor.current_position = INT32_MAX;
    // Adding INT32_MAX to INT32_MAX leaves INT32_MAX instead of wrapping to a negative number.
    monitor.step(INT32_MAX);
    EXPECT_EQ(monitor.current_position, INT32_MAX);
}
