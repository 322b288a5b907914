#pragma once
// Registers the window classes of the standard controls (button, static,
// edit, rich edit, combo box, list box, trackbar, up-down, progress bar).
// Safe to call again; dialogs call it before making their controls.

#include "compat/window_classes.h"

void register_standard_controls();
// Registers a class with the arrow cursor unless one of the name exists.
void register_control_class(const char* name, WNDPROC procedure, UINT style);
