#pragma once
// Runs a plug-in's parameter dialog: the remembered values of its key first,
// then (unless skipped) the modal "Properties" dialog, then the confirmed
// values are remembered under the key.

class plugin_interface;

// False only when the dialog was shown and cancelled.
bool run_plugin_dialog(plugin_interface& plugin, bool skip_dialog, char separator);
// The modal dialog; true on OK, and true without a dialog when the first
// property ends the list.
bool show_plugin_dialog(plugin_interface& plugin, char separator);
// Makes it the runner of every dialog_interface.
void install_plugin_dialog_runner();
