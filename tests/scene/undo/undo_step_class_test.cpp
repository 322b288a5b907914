/*
 * Tests for a single undo step: undo runs its actions in reverse order, redo runs them in recorded
 * order, and the step owns its actions.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/undo/undo_action_class.h"
#include "scene/undo/undo_step_class.h"

namespace {

// Writes what it is asked to do into a shared log.
class logging_action : public undo_action_class {
public:
    logging_action(std::string* log, char name) : log_(log), name_(name) {}
    // Logging destruction shows when, and in what order, the step frees its actions.
    ~logging_action() override { *log_ += std::string("~") + name_; }
    void redo() override { *log_ += std::string("r") + name_; }
    void undo() override { *log_ += std::string("u") + name_; }

private:
    std::string* log_;
    char name_;
};

// Undo runs b before a and redo runs a before b. Leaving the scope frees the actions last to
// first, giving "~b~a".
TEST(undo_step_class, undo_runs_backwards_and_redo_forwards)
{
    std::string log;
    {
        undo_step_class step(nullptr);
        step.append(new logging_action(&log, 'a'));
        step.append(new logging_action(&log, 'b'));
        step.undo();
        EXPECT_EQ(log, "ubua");
        log.clear();
        step.redo();
        EXPECT_EQ(log, "rarb");
        log.clear();
    }
    EXPECT_EQ(log, "~b~a");
}

// After the move the source holds no actions, and the single "~a" shows the action is freed once,
// by the moved-to step.
TEST(undo_step_class, a_moved_step_keeps_its_actions)
{
    std::string log;
    {
        undo_step_class step(nullptr);
        step.append(new logging_action(&log, 'a'));
        undo_step_class moved(std::move(step));
        EXPECT_EQ(step.count(), 0);
        EXPECT_EQ(moved.count(), 1);
    }
    EXPECT_EQ(log, "~a");
}

}  // namespace
