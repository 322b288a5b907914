#pragma once
// What start-up and shutdown call to read and store the preferences and the
// keyboard shortcuts. The preferences install them (install_preference_storage);
// until then nothing is read or written.

#include <cstdint>

#include "foundation/installed_hook_template.h"

struct preference_storage_hooks {
    // Before the main window exists.
    installed_hook_template<void (*)()> read_startup_preferences;
    // In the one-time initialisation, after the string table and the default surface.
    installed_hook_template<void (*)()> read_preferences;
    // After the tool windows are created, then the shortcuts.
    installed_hook_template<void (*)()> read_tool_window_layout;
    installed_hook_template<void (*)()> read_stored_shortcuts;
    // At shutdown; each writes only once start-up got to its end.
    installed_hook_template<void (*)(int32_t options)> store_shortcuts;
    installed_hook_template<void (*)(int32_t options)> write_preferences;
};

inline preference_storage_hooks preference_storage;
