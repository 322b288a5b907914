#pragma once
// How a dialog_interface is run: the plug-in host builds the modal dialog
// from the description and installs its runner at start-up.

#include "foundation/installed_hook_template.h"

class plugin_interface;

// False only when the dialog was shown and cancelled. Until one is installed
// a dialog is not shown and counts as confirmed, as a dialog without items does.
inline installed_hook_template<bool (*)(plugin_interface& dialog, bool skip_dialog, char separator)> dialog_runner;
