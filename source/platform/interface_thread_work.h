#pragma once
// Work that must run on the user-interface thread, asked for from any.

#include <functional>

class window_class;

// On the user-interface thread the work runs at once; from any other it is
// queued with the window, which runs it at its next idle step (and drops it
// when the window goes first).
void on_interface_thread(window_class* window, std::function<void()> work);
