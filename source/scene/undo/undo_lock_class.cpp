#include "scene/undo/undo_lock_class.h"

#include "foundation/ktthread_class.h"
#include "scene/undo/undo_manager_class.h"

lock_class& undo_lock()
{
    // Made on first use and kept to the end of the process, so that guards in
    // static destructors still find it.
    static lock_class* const lock = new lock_class(true);
    return *lock;
}

undo_lock_class::undo_lock_class(undo_manager_class* manager, bool suspend)
    : suspend_(suspend), manager_(manager), saved_changed_(false), guard_(&undo_lock(), "undo", 2318)
{
    if (suspend_ && manager_) {
        manager_->add_suspension(1);
        ++manager_->suspend_count;
        saved_changed_ = manager_->changed_while_suspended;
        manager_->changed_while_suspended = false;
    }
}

undo_lock_class::~undo_lock_class()
{
    if (suspend_ && manager_) {
        --manager_->suspend_count;
        manager_->add_suspension(-1);
        if (manager_->changed_while_suspended) {
            // The user-interface thread may be recording meanwhile: the
            // history is cleared there, never from here.
            if (off_main_thread())
                manager_->clear_requested.store(true, std::memory_order_release);
            else
                manager_->clear();
        }
        manager_->changed_while_suspended = saved_changed_;
    }
}
