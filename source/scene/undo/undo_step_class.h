#pragma once
// The group of actions that one user operation recorded.

#include <cstdint>

#include "foundation/list_template.h"

class figure_class;
class undo_action_class;

class undo_step_class {
public:
    list_template<undo_action_class*> actions;  // owned
    figure_class* figure;

    explicit undo_step_class(figure_class* owner) : figure(owner) {}
    undo_step_class(const undo_step_class&) = delete;
    undo_step_class& operator=(const undo_step_class&) = delete;
    undo_step_class(undo_step_class&& other) noexcept = default;
    // Deletes the actions, last first.
    ~undo_step_class();

    int32_t count() const { return actions.count; }
    // Takes ownership; the action is deleted when it cannot be appended.
    void append(undo_action_class* action);
    // Undoes the actions from the last to the first.
    void undo();
    // Redoes the actions from the first to the last.
    void redo();
};
