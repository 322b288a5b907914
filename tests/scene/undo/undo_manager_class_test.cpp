#include <gtest/gtest.h>

#include "scene/undo/undo_action_class.h"
#include "scene/undo/undo_lock_class.h"
#include "scene/undo/undo_manager_class.h"

namespace {

class counting_action : public undo_action_class {
public:
    explicit counting_action(int* alive) : alive_(alive) { ++*alive_; }
    ~counting_action() override { --*alive_; }
    void redo() override {}
    void undo() override {}

private:
    int* alive_;
};

// Appends a step holding one action, as a record operation would.
void add_step(undo_manager_class& manager, int* alive)
{
    manager.steps.append(undo_step_class(manager.figure));
    manager.steps.last().append(new counting_action(alive));
    manager.position = manager.steps.count;
}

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

TEST(undo_manager_class, start_new_step_only_sets)
{
    undo_manager_class manager(nullptr);
    manager.new_step_pending = false;
    EXPECT_EQ(&manager.start_new_step(false), &manager);
    EXPECT_FALSE(manager.new_step_pending);
    manager.start_new_step(true);
    EXPECT_TRUE(manager.new_step_pending);
}

TEST(undo_manager_class, can_undo_needs_undo_enabled)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    manager.undo_enabled = false;
    EXPECT_FALSE(manager.can_undo());
}

TEST(undo_manager_class, roll_back_to_mark_discards_the_later_steps)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    manager.set_mark();
    for (int i = 0; i < 12; ++i)
        add_step(manager, &alive);
    manager.roll_back_to_mark();
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_EQ(manager.position, 1);
    EXPECT_EQ(manager.mark, -1);
    EXPECT_EQ(alive, 1);
}

TEST(undo_manager_class, drop_empty_step_removes_only_an_empty_last_step)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    manager.drop_empty_step();
    EXPECT_EQ(manager.step_count(), 1);
    manager.steps.append(undo_step_class(nullptr));
    manager.position = 2;
    manager.drop_empty_step();
    EXPECT_EQ(manager.step_count(), 1);
    EXPECT_EQ(manager.position, 1);
}

TEST(undo_lock_class, a_suspending_guard_clears_the_history_after_a_change)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    {
        undo_lock_class guard(&manager, true);
        EXPECT_EQ(manager.suspend_count, 1);
        manager.drop_empty_step();  // tries to change the history
        EXPECT_TRUE(manager.changed_while_suspended);
    }
    EXPECT_EQ(manager.suspend_count, 0);
    EXPECT_EQ(manager.step_count(), 0);
    EXPECT_FALSE(manager.changed_while_suspended);
}

TEST(undo_lock_class, a_suspending_guard_without_changes_keeps_the_history)
{
    int alive = 0;
    undo_manager_class manager(nullptr);
    add_step(manager, &alive);
    {
        undo_lock_class guard(&manager, true);
    }
    EXPECT_EQ(manager.step_count(), 1);
}

TEST(undo_lock_class, nested_guards_hand_the_outer_flag_back)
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
    }
    EXPECT_EQ(manager.step_count(), 0);
}

TEST(undo_lock_class, a_plain_guard_suspends_nothing)
{
    undo_manager_class manager(nullptr);
    {
        undo_lock_class guard(&manager, false);
        EXPECT_EQ(manager.suspend_count, 0);
    }
    EXPECT_TRUE(undo_lock().enabled);
}

}  // namespace
