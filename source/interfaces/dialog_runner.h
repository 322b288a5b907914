#pragma once
// How a dialog_interface is shown: the plug-in host builds the modal dialog
// from the description and installs its runner at start-up.

#include "foundation/installed_hook_template.h"

class dialog_interface;

// True when the user confirms. Until one is installed a dialog is not shown
// and counts as confirmed, as a dialog without items does.
inline installed_hook_template<bool (*)(dialog_interface& dialog)> dialog_runner;
