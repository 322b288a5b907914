#pragma once
// Work one thread hands to another that has a message queue (a rendering's
// box to the user-interface thread), run there as a sent message is: when
// that thread next fetches a message or waits.

#include <functional>

#include "compat/win_types.h"

// Runs the work on the thread and waits until it ran; the work's exception is
// thrown again here. False when the thread has no queue or ended first.
bool call_on_thread(DWORD thread_id, const std::function<void()>& work);
// Runs the work handed to the calling thread, in the order handed.
void serve_handed_calls();
// The thread's queue ends: whoever waits on work it did not run goes on.
void abandon_handed_calls(DWORD thread_id);
