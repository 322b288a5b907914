#pragma once
// The scoped guard of the process-wide undo lock; it can also suspend the
// recording of a manager, and then clears that manager's history when
// something tried to record meanwhile.

#include "foundation/lock_class.h"
#include "foundation/lock_guard.h"

class undo_manager_class;

// The process-wide undo lock, enabled from before the program starts.
lock_class& undo_lock();

class undo_lock_class {
public:
    undo_lock_class(undo_manager_class* manager, bool suspend);
    undo_lock_class(const undo_lock_class&) = delete;
    undo_lock_class& operator=(const undo_lock_class&) = delete;
    ~undo_lock_class();

private:
    bool suspend_;
    undo_manager_class* manager_;
    bool saved_changed_;
    lock_guard guard_;
};
