#pragma once
// Nested modal loops. Where no person can answer (no display, or tests), a
// loop takes its answer from a scripted queue; with none queued it ends as
// Cancel and is logged, so nothing waits forever.

#include <functional>
#include <string>
#include <vector>

#include "compat/win_types.h"

// Runs until end_modal_loop for the window. Every other top-level window of
// the thread (but those the window owns) is disabled meanwhile, whichever
// window owns it, and the key presses already queued for them are dropped. With the
// queue empty it runs the application's idle pass, as the application's own
// loop does. WM_QUIT ends the loop (as Cancel) and stays queued for the outer
// loop.
int run_modal_loop(HWND window);
void end_modal_loop(HWND window, int result);
// The window of the innermost loop running, while it can take input; else null.
HWND modal_window_holding_input();

// A scripted step gets the modal window; it may send or inject what a person
// would, and answers the loop's result, or -1 to let the loop run on, or
// modal_next_step to let it run on and go idle (the application's idle pass)
// and then take the next queued step on the same window.
using modal_step = std::function<int(HWND window)>;
constexpr int modal_next_step = -2;
void push_modal_step(modal_step step);
// Loops answer from the script even when windows are shown (tests under X11).
void set_modal_loops_scripted(bool scripted);
bool modal_loops_scripted();
// What scripted loops did, oldest first: "Cancel: <window text>" when no step was queued.
const std::vector<std::string>& modal_log();
void clear_modal_script();
// Logs "Cancel: <what>" for a dialog that found no scripted answer.
void note_unanswered_modal(const std::string& what);
