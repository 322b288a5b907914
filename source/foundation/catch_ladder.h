#pragma once
// The handlers every entry point runs its work inside, so that no exception leaves it.

#include "foundation/errors.h"

// Call only inside a catch (...): reports the exception in flight in the
// ladder's order (no_error, quiet_error and abort_error silently). Answers
// true when it was a no_error, which ends work early although nothing went wrong.
bool report_exception_in_flight() noexcept;

// Final form: a failure is reported and ends only the work. Answers false when
// the work failed (a no_error counts as success).
template <typename Work> bool run_final(Work&& work)
{
    try {
        work();
        return true;
    } catch (...) {
        return report_exception_in_flight();
    }
}

// Nested form: a failure is reported and then leaves as quiet_error, so that the
// callers' own ladders stay silent; a no_error passes as success.
template <typename Work> void run_nested(Work&& work)
{
    bool succeeded;
    try {
        work();
        succeeded = true;
    } catch (...) {
        succeeded = report_exception_in_flight();
    }
    if (!succeeded)
        throw quiet_error();
}
