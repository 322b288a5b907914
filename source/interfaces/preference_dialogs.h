#pragma once
// Special > Preference... and OpenGL Settings...: the display and OpenGL
// preferences edited in a plug-in dialog and stored through the preference
// interface when confirmed.

// Each gets a preference interface and a new dialog from the root host
// interface and releases both when it ends. Cancelling changes nothing.
void preferences_dialog();
void opengl_settings_dialog();

// The menu commands' calls (run_preferences_dialog, run_opengl_settings_dialog).
void install_preference_dialogs();
