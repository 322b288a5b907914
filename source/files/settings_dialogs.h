#pragma once
// The modal Preferences and OpenGL settings dialogs, installed by their
// owner; until then a call does nothing.

#include "foundation/installed_hook_template.h"

inline installed_hook_template<void (*)()> run_preferences_dialog;
inline installed_hook_template<void (*)()> run_opengl_settings_dialog;
