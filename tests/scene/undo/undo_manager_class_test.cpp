/*
 * Tests for the undo manager: how recorded actions group into steps, how position moves under undo
 * and redo, and what clear, marks and roll-back do to the history. Two action types let the tests
 * observe this. counting_action keeps a shared count of live actions, so a test can see when a
 * step's actions are destroyed. logging_action writes to a shared log, so a test can see the order
 * in which undo and redo run. Later tests use suspending undo_lock_class guards: an attempted
 * change under one counts as a change, and ending the guard clears the whole history.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ktthread_class.h"
#include "scene/figure_class.h"
#include "scene/undo/undo_action_class.h"
#include "scene/undo/undo_lock_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/modified_document.h"

namespace {

// Raises the shared count when built and lowers it when destroyed, so the count equals the number
// of these actions still owned by a history.
class counting_action : public undo_action_class {
public:
    explicit counting_action(int* alive) : alive_(alive) { ++*alive_; }
    ~counting_action() override { --*alive_; }
    void redo() override {}
    void undo() override {}

private:
    int* alive_;
};

// Writes what it is asked to do into a shared log.
class logging_action : public undo_action_class {
public:
    logging_action(std::string* log, char name) : log_(log), name_(name) {}
    void redo() override { *log_ += std::string("r") + name_; }
    void undo() override { *log_ += std::string("u") + name_; }

private:
    std::string* log_;
    char name_;
};

// Appends a step holding one action, as a record operation would.
void add_step(undo_manager_class& manager, int* alive)
{
    // Fills the history directly instead of going through start_new_step and record_action, so a
    // test can set up steps without the pending-step or suspension checks.
    manager.steps.append(undo_step_class(manager.figure));
    manager.steps.last().append(new counting_action(alive));
    // Position counts the steps that can be undone; setting it to the count puts the new step on
    // the undo side.
    manager.position = manager.steps.count;
}

// One user operation recording one action.
void operation(undo_manager_class& manager, int* alive)
{
    // Asks for a new step first, so each call adds its own step instead of joining the last one.
    manager.start_new_step(true).record_action([&] { return new counting_action(alive); });
}

// A new manager has no steps and no mark (-1), and has a step pending so the first record opens a
// step.
TEST(undo_manager_class, starts_empty_with_a_step_pending)
{
    undo_manager_class manager(nullptr);
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_EQ(manager.position, 0);
    EXPECT_EQ(manager.mark, -1);
    EXPECT_TRUE(manager.new_step_pending);
    EXPECT_TRUE(manager.undo_enabled);
    EXPECT_FALSE(manager.can_undo());
    EXPECT_FALSE(manager.can_redo());
}

// clear frees every step's actions, as alive dropping from 2 to 0 shows, and resets position; the
// mark and pending flag set by hand survive it.
TEST(undo_manager_class, clear_destroys_every_step_and_keeps_mark_and_pending)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    add_step(manager, &alive);
    manager.mark = 1;
    manager.new_step_pending = false;
    EXPECT_EQ(alive, 2);
    EXPECT_TRUE(manager.can_undo());
    manager.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_EQ(manager.position, 0);
    EXPECT_EQ(manager.mark, 1);
    EXPECT_FALSE(manager.new_step_pending);
}

// start_new_step only stores the flag and returns the manager itself, which is what lets calls
// chain into record_action.
TEST(undo_manager_class, start_new_step_only_sets)
{
    undo_manager_class manager(nullptr);
    manager.new_step_pending = false;
    EXPECT_EQ(&manager.start_new_step(false), &manager);
    EXPECT_FALSE(manager.new_step_pending);
    manager.start_new_step(true);
    EXPECT_TRUE(manager.new_step_pending);
}

// One undoable step is not enough: with undo_enabled false, can_undo reports false.
TEST(undo_manager_class, can_undo_needs_undo_enabled)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    manager.undo_enabled = false;
    EXPECT_FALSE(manager.can_undo());
}

// Eleven operations leave ten steps: the oldest step is dropped with its action, so alive is 10.
// After two undos, position 8 leaves two redo steps. A new operation destroys them and appends its
// own step: 10 - 2 + 1 = 9 steps and 9 live actions.
TEST(undo_manager_class, ten_steps_are_kept_and_a_new_operation_after_undo_drops_the_redo_steps)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    for (int i = 0; i < 11; ++i)
        operation(manager, &alive);
    EXPECT_EQ(manager.step_count(), 10);
    EXPECT_EQ(manager.position, 10);
    EXPECT_EQ(alive, 10);  // the oldest operation went with its step

    manager.undo();
    manager.undo();
    EXPECT_EQ(manager.position, 8);
    EXPECT_TRUE(manager.can_redo());
    operation(manager, &alive);
    EXPECT_EQ(manager.step_count(), 9);
    EXPECT_EQ(manager.position, 9);
    EXPECT_FALSE(manager.can_redo());
    EXPECT_EQ(alive, 9);
}

// Without a new start_new_step(true), 'b' joins the step that 'a' opened. Undoing the step runs
// its actions last to first, so the log reads "ubua".
TEST(undo_manager_class, actions_join_the_last_step_until_a_new_one_is_started)
{
    std::string log;
    undo_manager_class manager(nullptr);
    manager.start_new_step(true).record_action([&] { return new logging_action(&log, 'a'); });
    manager.record_action([&] { return new logging_action(&log, 'b'); });
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_EQ(manager.steps[0].count(), 2);
    manager.undo();
    EXPECT_EQ(log, "ubua");
    // After an undo the next action opens a step of its own, pending or not.
    manager.record_action([&] { return new logging_action(&log, 'c'); });
    // 'c' replaced the undone step rather than joining it: one step, holding one action, at
    // position 1.
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_EQ(manager.steps[0].count(), 1);
    EXPECT_EQ(manager.position, 1);
}

// Uses a real figure so the manager can reach the document's modified flag. Undo and redo on an
// empty history must leave the flag clear.
TEST(undo_manager_class, undo_and_redo_walk_whole_steps_and_mark_modified_only_when_they_act)
{
    std::string log;
    modified_document document;
    figure_class figure;
    figure.document = &document;
    undo_manager_class& manager = figure.undo_manager;

    manager.undo();
    manager.redo();
    EXPECT_FALSE(document.modified);

    manager.start_new_step(true).record_action([&] { return new logging_action(&log, 'a'); });
    manager.start_new_step(true).record_action([&] { return new logging_action(&log, 'b'); });
    EXPECT_TRUE(document.modified);  // opening a step marks it

    struct row {
        const char* what;
        bool undo;
        const char* log;
        int32_t position;
        bool modified;
    };
    // Each row resets the log and the flag, then runs a single undo or redo. A call at either end
    // of the history logs nothing, leaves position unchanged and does not mark the document.
    const row rows[] = {
        {"undo b", true, "ub", 1, true},   {"undo a", true, "ua", 0, true},  {"undo at 0", true, "", 0, false},
        {"redo a", false, "ra", 1, true},  {"redo b", false, "rb", 2, true}, {"redo at end", false, "", 2, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        log.clear();
        document.modified = false;
        if (r.undo)
            manager.undo();
        else
            manager.redo();
        EXPECT_EQ(log, r.log);
        EXPECT_EQ(manager.position, r.position);
        EXPECT_EQ(document.modified, r.modified);
    }
    figure.document = nullptr;
}

// With a mark set, the history grows past the usual limit of ten steps: 3 + 12 = 15 steps are
// kept.
TEST(undo_manager_class, a_mark_keeps_every_step_until_the_roll_back)
{
    std::string log;
    int alive = 0;
    undo_manager_class manager(nullptr);
    for (int i = 0; i < 3; ++i)
        operation(manager, &alive);
    manager.set_mark();
    for (int i = 0; i < 12; ++i)
        manager.start_new_step(true).record_action([&] { return new logging_action(&log, 'p'); });
    EXPECT_EQ(manager.step_count(), 15);
    EXPECT_EQ(manager.position, 15);

    // Roll-back drops the steps recorded after the mark and clears the mark, leaving the 3 steps
    // that came before it.
    manager.roll_back_to_mark();
    EXPECT_EQ(manager.step_count(), 3);
    EXPECT_EQ(manager.position, 3);
    EXPECT_EQ(manager.mark, -1);
    EXPECT_EQ(log, "");  // discarded, not undone: the scene keeps the changes
}

// With no mark (-1), roll-back treats the start of the history as the mark and drops every step.
TEST(undo_manager_class, roll_back_without_a_mark_removes_every_step)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    operation(manager, &alive);
    operation(manager, &alive);
    manager.roll_back_to_mark();
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_EQ(manager.position, 0);
}

// Covers three cases: an empty history, a last step that holds an action, and a last step just
// opened empty by open_step. Only the last case loses a step.
TEST(undo_manager_class, drop_empty_step_removes_only_an_empty_last_step)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    manager.drop_empty_step();  // an empty history: nothing to drop
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_EQ(manager.position, 0);
    add_step(manager, &alive);
    manager.drop_empty_step();
    EXPECT_EQ(manager.step_count(), 1);
    manager.start_new_step(true).open_step();
    EXPECT_EQ(manager.step_count(), 2);
    manager.drop_empty_step();
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_EQ(manager.position, 1);
}

// The builder throws after start_new_step has opened the new step. The exception reaches the
// caller, nothing is appended, and the empty step stays at position 2.
TEST(undo_manager_class, a_failing_build_appends_nothing_and_leaves_the_opened_step)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    operation(manager, &alive);
    EXPECT_THROW(manager.start_new_step(true).record_action([]() -> undo_action_class* { throw 7; }), int);
    EXPECT_EQ(manager.step_count(), 2);
    EXPECT_EQ(manager.steps[1].count(), 0);
    EXPECT_EQ(manager.position, 2);
}

// While the builder for the outer action runs, a suspending guard around a nested record clears
// the whole history when it ends. The outer action then finds its step gone and opens a new one.
// That leaves one step holding one action, and the two earlier operations' actions have been
// destroyed, so alive is 1.
TEST(undo_manager_class, an_action_whose_step_was_cleared_while_it_was_built_opens_a_new_step)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    operation(manager, &alive);
    operation(manager, &alive);
    manager.record_action([&] {
        // A notice sent while the action is built suspends recording, and
        // something records under it.
        undo_lock_class guard(&manager, true);
        manager.start_new_step(true).record_action([&] { return new counting_action(&alive); });
        return new counting_action(&alive);
    });
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_EQ(manager.position, 1);
    EXPECT_EQ(manager.steps[0].count(), 1);
    EXPECT_EQ(alive, 1);
}

// Needed before any guard test: which thread a guard ends on decides whether the history is
// cleared there and then.
class undo_lock_test : public ::testing::Test {
protected:
    // Guards that end on this thread clear at once.
    void SetUp() override { adopt_main_thread(); }
};

// Under the guard, record_action never calls the builder (built stays 0). It only sets
// changed_while_suspended, and the 3 steps stay until the guard ends. Then the history is emptied
// and the flag is reset.
TEST_F(undo_lock_test, a_suspending_guard_clears_the_history_after_an_attempted_record)
{
    int alive = 0;
    int built = 0;
    undo_manager_class manager(nullptr);
    for (int i = 0; i < 3; ++i)
        operation(manager, &alive);
    {
        undo_lock_class guard(&manager, true);
        EXPECT_EQ(manager.suspend_count, 1);
        EXPECT_TRUE(manager.suspended_here());
        manager.start_new_step(true).record_action([&] {
            ++built;
            return new counting_action(&alive);
        });
        EXPECT_TRUE(manager.changed_while_suspended);
        EXPECT_EQ(manager.step_count(), 3);
    }
    EXPECT_EQ(built, 0);
    EXPECT_EQ(manager.suspend_count, 0);
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_EQ(manager.position, 0);
    EXPECT_FALSE(manager.changed_while_suspended);
}

TEST_F(undo_lock_test, attempts_that_count_as_changes_while_suspended)
{
    struct row {
        const char* what;
        void (*attempt)(undo_manager_class&);
    };
    // Each attempt runs against a fresh figure and document, so the rows do not affect each other.
    const row rows[] = {
        {"open_step", [](undo_manager_class& m) { m.start_new_step(true).open_step(); }},
        {"drop_empty_step", [](undo_manager_class& m) { m.drop_empty_step(); }},
        {"record", [](undo_manager_class& m) { m.record_action([] { return new logging_action(nullptr, 'x'); }); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        int alive = 0;
        modified_document document;
        figure_class figure;
        figure.document = &document;
        undo_manager_class& manager = figure.undo_manager;
        operation(manager, &alive);
        document.modified = false;
        {
            undo_lock_class guard(&manager, true);
            r.attempt(manager);
            EXPECT_EQ(manager.step_count(), 1);
        }
        EXPECT_EQ(manager.step_count(), 0);
        // A suspended open_step still marks the document; a suspended record never calls it.
        EXPECT_EQ(document.modified, std::string(r.what) == "open_step");
        figure.document = nullptr;
    }
}

// A guard under which nothing was attempted leaves all 3 steps and the position as they were.
TEST_F(undo_lock_test, a_suspending_guard_without_changes_keeps_the_history)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    for (int i = 0; i < 3; ++i)
        operation(manager, &alive);
    {
        undo_lock_class guard(&manager, true);
    }
    EXPECT_EQ(manager.step_count(), 3);
    EXPECT_EQ(manager.position, 3);
}

// The inner guard starts with the flag clear even though the outer guard's drop_empty_step set it.
// When the inner guard ends, the outer flag is restored and nothing is cleared yet. Only the outer
// guard's end empties the history.
TEST_F(undo_lock_test, nested_guards_hand_the_outer_flag_back)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    {
        undo_lock_class outer(&manager, true);
        manager.drop_empty_step();
        {
            undo_lock_class inner(&manager, true);
            EXPECT_FALSE(manager.changed_while_suspended);
        }
        EXPECT_TRUE(manager.changed_while_suspended);
        EXPECT_EQ(manager.step_count(), 1);
        EXPECT_TRUE(manager.suspended_here());
    }
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_FALSE(manager.suspended_here());
}

// A guard built with false does not raise suspend_count, so the operation records normally. After
// the guard ends, undo_lock() still reports enabled.
TEST_F(undo_lock_test, a_plain_guard_suspends_nothing)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    {
        undo_lock_class guard(&manager, false);
        EXPECT_EQ(manager.suspend_count, 0);
        operation(manager, &alive);
    }
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_TRUE(undo_lock().enabled);
}

}  // namespace
