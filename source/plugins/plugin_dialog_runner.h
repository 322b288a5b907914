#pragma once
// Shows a plug-in dialog: its check, colour and choice items in a modal
// dialog with OK, Cancel and Default (every item with a default takes it).
// Items of the other kinds are not shown yet and keep their values.

class dialog_interface;

// True when the user confirms; the items then hold the dialog's values.
bool run_plugin_dialog(dialog_interface& dialog);
// Makes it the runner of every dialog_interface.
void install_plugin_dialog_runner();

// The dialog frame's template and the ids of what it holds.
constexpr unsigned plugin_dialog_template = 30002;
constexpr int plugin_dialog_default_button = 2036;
// An item's control is 1000 + its index (a colour's swatch too).
constexpr int plugin_dialog_first_item = 1000;
