#pragma once
// The scoped guard of the process-wide undo lock; it can also suspend the
// recording of a manager, and then clears that manager's history when
// something tried to record meanwhile.

#include "foundation/lock_class.h"
#include "foundation/lock_guard.h"

class undo_manager_class;

// The process-wide undo lock, enabled from before the program starts.
// Lock order: the undo lock before the plug-in registry lock, on every
// thread. The user's edits and the plug-in runs hold it when they broadcast
// to the resident plug-ins, so a broadcast takes it before the registry lock
// too (the other order let a rendering's broadcast and an edit hang).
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
