// A suspending guard on another thread (plug-in notices from the renderer)
// while the user-interface thread records, undoes and redoes. Run under
// ThreadSanitizer too (scripts/tsan-test).

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "foundation/ktthread_class.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_action_class.h"
#include "scene/undo/undo_lock_class.h"
#include "scene/undo/undo_manager_class.h"

namespace {

// Counts every time a builder actually runs, through an atomic because builders may run on either
// thread.
class counting_action : public undo_action_class {
public:
    explicit counting_action(std::atomic<int>* built) { ++*built; }
    void redo() override {}
    void undo() override {}
};

class undo_threads_test : public ::testing::Test {
protected:
    // Makes the test thread the main thread, so only guards ending on the other thread have their
    // clear deferred.
    void SetUp() override { adopt_main_thread(); }
};

// While the other thread holds a suspending guard, the main thread is not suspended, so its record
// still builds and appends (built 2, two steps). The other thread's record under its own guard
// never builds. When that guard ends off the main thread, it only sets clear_requested.
TEST_F(undo_threads_test, a_guard_on_another_thread_neither_swallows_the_users_edit_nor_clears_from_there)
{
    std::atomic<int> built{0};
    std::atomic<int> built_there{0};
    figure_class figure;
    undo_manager_class& manager = figure.undo_manager;
    manager.start_new_step(true).record_action([&] { return new counting_action(&built); });

    // The three promises fix the order: guard taken, then the main thread records, then the other
    // thread tries to record and ends its guard.
    std::promise<void> guard_taken, user_recorded, guard_ended;
    std::thread renderer([&] {
        {
            undo_lock_class guard(&manager, true);
            guard_taken.set_value();
            user_recorded.get_future().wait();
            manager.start_new_step(true).record_action([&] { return new counting_action(&built_there); });
        }
        guard_ended.set_value();
    });

    guard_taken.get_future().wait();
    EXPECT_FALSE(manager.suspended_here());
    manager.start_new_step(true).record_action([&] { return new counting_action(&built); });
    EXPECT_EQ(built, 2);
    EXPECT_EQ(manager.step_count(), 2);
    user_recorded.set_value();
    guard_ended.get_future().wait();
    renderer.join();

    EXPECT_EQ(built_there, 0);
    // The clear waits for this thread: the history is whole until its next
    // record, undo or redo.
    EXPECT_TRUE(manager.clear_requested);
    EXPECT_EQ(manager.step_count(), 2);
    // The next undo first runs the requested clear, so it finds nothing to undo and the history
    // ends empty at position 0.
    manager.undo();
    EXPECT_FALSE(manager.clear_requested);
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_EQ(manager.position, 0);
}

// drop_empty_step under a guard on another thread requests a clear but leaves the one step in
// place. The next record runs the clear first, so its step is the only one: count 1, position 1.
TEST_F(undo_threads_test, a_requested_clear_runs_before_the_next_record)
{
    std::atomic<int> built{0};
    undo_manager_class manager(nullptr);
    manager.start_new_step(true).record_action([&] { return new counting_action(&built); });
    std::thread([&] {
        undo_lock_class guard(&manager, true);
        manager.drop_empty_step();
    }).join();
    EXPECT_EQ(manager.step_count(), 1);
    manager.start_new_step(true).record_action([&] { return new counting_action(&built); });
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_EQ(manager.position, 1);
}

TEST_F(undo_threads_test, guards_on_another_thread_meet_records_undos_and_redos)
{
    std::atomic<int> built{0};
    std::atomic<int> built_there{0};
    std::atomic<bool> done{false};
    figure_class figure;
    undo_manager_class& manager = figure.undo_manager;
    // Repeatedly takes a guard and tries to record until told to stop, so guards start and end at
    // any point during the main thread's calls.
    std::thread renderer([&] {
        while (!done.load()) {
            undo_lock_class guard(&manager, true);
            manager.start_new_step(true).record_action([&] { return new counting_action(&built_there); });
        }
    });
    constexpr int rounds = 2000;
    for (int i = 0; i < rounds; ++i) {
        manager.start_new_step(true).record_action([&] { return new counting_action(&built); });
        // Undo on every third round and redo on every fifth round mixes all three calls with the
        // other thread's guards.
        if (i % 3 == 0)
            manager.undo();
        if (i % 5 == 0)
            manager.redo();
    }
    done = true;
    renderer.join();
    // Runs any clear still pending from the last guard, so the checks below see a settled history.
    manager.run_requested_clear();
    // built equals rounds, so every builder called on the main thread ran. built_there of 0 means
    // no builder on the other thread did.
    EXPECT_EQ(built, rounds);  // no edit of this thread was swallowed
    EXPECT_EQ(built_there, 0);
    EXPECT_LE(manager.step_count(), undo_manager_class::max_steps);
    EXPECT_LE(manager.position, manager.step_count());
}

}  // namespace
