/*
 * Holds one step's owned actions: undo runs them from last to first, redo from first to last, and
 * the destructor deletes them.
 */
#include "scene/undo/undo_step_class.h"

#include "scene/undo/undo_action_class.h"

undo_step_class::~undo_step_class()
{
    for (int32_t i = actions.count - 1; i >= 0; --i)
        delete actions.unchecked(i);
    actions.free_buffer();
}

void undo_step_class::append(undo_action_class* action)
{
    try {
        actions.append(action);
    } catch (...) {
        delete action;
        throw;
    }
}

void undo_step_class::undo()
{
    for (int32_t i = actions.count - 1; i >= 0; --i)
        actions.unchecked(i)->undo();
}

void undo_step_class::redo()
{
    for (int32_t i = 0; i < actions.count; ++i)
        actions.unchecked(i)->redo();
}
