// The single active mouse tracker: sticky drags, the hold delay, hand-over.

#include "window_fixture.h"

#include "compat/input_focus.h"
#include "foundation/errors.h"
#include "foundation/preference_values.h"
#include "platform/mouse_tracker_class.h"

namespace {

// Counts the callbacks the test trackers receive. The log lives outside the tracker, so the counts
// can still be read after the holder has deleted the tracker. A destructor run is counted in
// deletes, which lets a test tell a tracker that was ended from one that was finished.
struct tracker_log {
    std::vector<point> moves;
    int finishes = 0;
    int deletes = 0;
    int ticks = 0;
};

// Records every callback into a shared log. The third base argument, 1000, is the tracker's
// starting clock, and the hold test depends on it: a hold of 250 that starts at 1000 ends at 1250.
class logging_tracker : public mouse_tracker_class {
public:
    logging_tracker(tracker_log& log, ktwindow_class* window, point press, int32_t kind, int32_t hold = 0)
        : mouse_tracker_class(window, press, 1000, kind), log_(log)
    {
        // Set in the body because the base constructor takes no hold argument.
        hold_ms = hold;
    }
    ~logging_tracker() override { ++log_.deletes; }
    void moved(int32_t x, int32_t y) override
    {
        // This branch installs another tracker while this one is still inside its own move step.
        // The push_back below still runs and is logged, and the replacement test expects exactly
        // that single logged move.
        if (replacement) {
            // A drag that starts another one from its own move step.
            active_tracker_holder::set(replacement);
            // Cleared, so a later move cannot hand the holder the same pointer a second time.
            replacement = nullptr;
        }
        log_.moves.push_back(point{x, y});
    }
    void tick() override { ++log_.ticks; }
    void finished() override
    {
        ++log_.finishes;
        // The finish is counted before the throw, so the failing-finish test can check that
        // finished ran exactly once.
        if (throws)
            throw zolve_error(414, "test", 1);
    }

    bool throws = false;
    // Nothing owns this tracker until moved gives it to the holder. From then on the holder
    // deletes it when the tracker is replaced or cleared.
    mouse_tracker_class* replacement = nullptr;

private:
    // A reference, so the log must outlive the tracker. The tests keep their logs either in the
    // fixture or on the test's own stack.
    tracker_log& log_;
};

class mouse_tracker : public platform_window_test {
protected:
    void SetUp() override
    {
        platform_window_test::SetUp();
        window = make_window(0, 100, 100, 200, 200);
    }
    // Presses at (10,10), the point the ignored-move test compares against. The returned pointer
    // belongs to the holder, which may already have deleted the tracker by the time start returns:
    // when trackers do not stay active, a plain tracker is finished and deleted inside set.
    logging_tracker* start(int32_t kind, int32_t hold = 0)
    {
        auto* tracker = new logging_tracker(log, window, point{10, 10}, kind, hold);
        active_tracker_holder::set(tracker);
        return tracker;
    }
    recording_window* window = nullptr;
    tracker_log log;
};

// With the sticky preference on, a sticky-after-move tracker that has not moved ends at the
// release. One that has moved survives the release and ends only at the next press.
TEST_F(mouse_tracker, sticky_after_move_finishes_at_a_release_without_a_move_only)
{
    preference_values.sticky_mouse = 1;
    start(tracker_sticky_after_move);
    mouse_tracker_class::end_on_release();
    EXPECT_EQ(log.finishes, 1);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);

    logging_tracker* tracker = start(tracker_sticky_after_move);
    // (12,10) differs from the press point, so this counts as a real move.
    tracker->pointer_moved_to(12, 10);
    mouse_tracker_class::end_on_release();
    EXPECT_EQ(active_tracker_holder::get(), tracker);
    EXPECT_EQ(log.finishes, 1);
    // The next press in any host ends it.
    inject_mouse_down(screen_point_of(window->host_window(), 30, 30));
    // The injected press arrives through the message loop, so the checks must wait until the loop
    // has run.
    run_until_idle();
    EXPECT_EQ(log.finishes, 2);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    // The press that ended the drag is taken by the tracker, so the window records no press of its
    // own.
    EXPECT_TRUE(window->presses.empty());
}

TEST_F(mouse_tracker, kinds_are_plain_without_the_preference_and_sticky_from_the_start_with_it)
{
    struct row {
        uint8_t preference;
        int32_t kind;
        bool survives_release;
    };
    // The two sticky kinds survive a release only when the preference is on. A plain tracker ends
    // at the release even with the preference on.
    for (row r : {row{0, tracker_sticky, false}, row{0, tracker_sticky_after_move, false}, row{1, tracker_sticky, true},
                  row{1, tracker_plain, false}}) {
        SCOPED_TRACE(testing::Message() << int(r.preference) << " kind " << r.kind);
        preference_values.sticky_mouse = r.preference;
        logging_tracker* tracker = start(r.kind);
        mouse_tracker_class::end_on_release();
        EXPECT_EQ(active_tracker_holder::get() == tracker, r.survives_release);
        // Clears whatever is still active, so each row starts with an empty holder. In the rows
        // where the release already ended the tracker, finish is called with nothing active.
        mouse_tracker_class::finish();
        EXPECT_EQ(active_tracker_holder::get(), nullptr);
    }
}

// Only the first move is compared with the press point. After a real move, a return to (10,10) is
// logged like any other move.
TEST_F(mouse_tracker, a_move_to_the_press_point_before_any_other_is_ignored)
{
    logging_tracker* tracker = start(tracker_plain);
    tracker->pointer_moved_to(10, 10);
    EXPECT_TRUE(log.moves.empty());
    EXPECT_FALSE(tracker->has_moved);
    tracker->pointer_moved_to(11, 10);
    tracker->pointer_moved_to(10, 10);
    ASSERT_EQ(log.moves.size(), 2u);
    EXPECT_EQ(log.moves[1], (point{10, 10}));
    // The window's pointer position is expected to follow the last reported move.
    EXPECT_EQ(window->pointer_x, 10);
}

// With a hold of 250 that starts at 1000, moves made before 1250 are held back. At the first step
// at or after 1250, only the latest position, (30,10), is delivered. Tick runs on every step,
// including the step at 1200 that delivers nothing, so ticks is 2.
TEST_F(mouse_tracker, moves_in_the_hold_delay_wait_for_the_first_step_after_it)
{
    logging_tracker* tracker = start(tracker_plain, 250);
    tracker->now = 1100;
    tracker->pointer_moved_to(20, 10);
    tracker->pointer_moved_to(30, 10);
    EXPECT_TRUE(log.moves.empty());
    EXPECT_TRUE(tracker->held);
    tracker->now = 1200;
    tracker->tick_step();
    EXPECT_TRUE(log.moves.empty());
    tracker->now = 1250;
    tracker->tick_step();
    ASSERT_EQ(log.moves.size(), 1u);
    EXPECT_EQ(log.moves[0], (point{30, 10}));
    EXPECT_EQ(log.ticks, 2);
    // A further step with no new pointer position delivers nothing.
    tracker->tick_step();
    EXPECT_EQ(log.moves.size(), 1u);
    // Once the hold has passed, moves go straight through.
    tracker->pointer_moved_to(40, 10);
    ASSERT_EQ(log.moves.size(), 2u);
    EXPECT_EQ(log.moves[1], (point{40, 10}));
}

TEST_F(mouse_tracker, without_trackers_staying_active_a_plain_one_finishes_at_once)
{
    trackers_stay_active = false;
    start(tracker_plain);
    EXPECT_EQ(log.finishes, 1);
    EXPECT_EQ(log.deletes, 1);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    preference_values.sticky_mouse = 1;
    logging_tracker* sticky = start(tracker_sticky);
    EXPECT_EQ(active_tracker_holder::get(), sticky);
    // Restores the global flag so that later tests run with trackers staying active.
    trackers_stay_active = true;
}

// Starting a tracker moves the capture to the tracker's window. Replacing the tracker deletes it
// without calling finished and hands the capture back to the window that held it before.
TEST_F(mouse_tracker, a_replaced_tracker_is_deleted_without_finishing_and_gives_the_capture_back)
{
    recording_window* other = make_window(0, 400, 100, 100, 100);
    SetCapture(other->host_window());
    start(tracker_plain);
    EXPECT_EQ(GetCapture(), window->host_window());
    tracker_log second_log;
    active_tracker_holder::set(new logging_tracker(second_log, window, point{0, 0}, tracker_plain));
    EXPECT_EQ(log.deletes, 1);
    EXPECT_EQ(log.finishes, 0);
    EXPECT_EQ(GetCapture(), other->host_window());
    // Clears the holder so the second tracker is deleted while second_log, on this test's stack,
    // still exists.
    active_tracker_holder::set(nullptr);
}

TEST_F(mouse_tracker, a_tracker_replaced_in_its_own_move_step_goes_when_the_step_returns)
{
    logging_tracker* first = start(tracker_plain);
    tracker_log second_log;
    first->replacement = new logging_tracker(second_log, window, point{0, 0}, tracker_plain);
    first->pointer_moved_to(30, 40);
    EXPECT_EQ(log.moves.size(), 1u);
    EXPECT_EQ(log.deletes, 1);
    EXPECT_EQ(log.finishes, 0);
    // The replacement is still active at this point. Clearing the holder deletes it, and that
    // deletion is what second_log counts.
    active_tracker_holder::set(nullptr);
    EXPECT_EQ(second_log.deletes, 1);
}

// The exception does not escape finish, because the test has no try block. The tracker is still
// deleted and the holder cleared.
TEST_F(mouse_tracker, a_failing_finish_is_reported_and_the_tracker_deleted)
{
    logging_tracker* tracker = start(tracker_plain);
    tracker->throws = true;
    mouse_tracker_class::finish();
    EXPECT_EQ(log.finishes, 1);
    EXPECT_EQ(log.deletes, 1);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
}

// A tracker's finished may start the next drag.
class chaining_tracker : public mouse_tracker_class {
public:
    chaining_tracker(ktwindow_class* window, tracker_log& next_log) : mouse_tracker_class(window, point{}, 0, 0), log_(next_log) {}
    // Sets a new tracker from inside finished, which is the situation the next test checks.
    void finished() override { active_tracker_holder::set(new logging_tracker(log_, window, point{}, tracker_plain)); }

private:
    tracker_log& log_;
};

// A tracker set while another is finishing stays active and is not deleted after finish returns. A
// second finish then ends it normally.
TEST_F(mouse_tracker, a_tracker_made_while_one_finishes_stays_active)
{
    tracker_log next;
    active_tracker_holder::set(new chaining_tracker(window, next));
    mouse_tracker_class::finish();
    ASSERT_NE(active_tracker_holder::get(), nullptr);
    EXPECT_EQ(next.deletes, 0);
    mouse_tracker_class::finish();
    EXPECT_EQ(next.finishes, 1);
    EXPECT_EQ(next.deletes, 1);
}

// Deleting the tracker's window clears the holder and deletes the tracker without calling
// finished.
TEST_F(mouse_tracker, deleting_its_window_ends_the_tracker_without_finishing)
{
    start(tracker_plain);
    delete window;
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    EXPECT_EQ(log.finishes, 0);
    EXPECT_EQ(log.deletes, 1);
}

}  // namespace
