#pragma once
// An undoable change. Actions address shapes by paths, never by pointers
// into the tree, and own everything they keep.

class undo_action_class {
public:
    virtual void redo() = 0;
    virtual void undo() = 0;
    virtual ~undo_action_class() = default;
};
