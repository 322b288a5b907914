#pragma once
// Registers the window classes of the standard controls (button, static,
// edit, rich edit, combo box, list box, trackbar, up-down, progress bar).
// Safe to call again; dialogs call it before making their controls.

void register_standard_controls();
