#pragma once
// The plug-ins' entries in the main menu, added once at start-up after the
// tool windows exist. The plug-in menus' own issue installs it; until then
// the menu stays as its resource gives it.

#include "foundation/installed_hook_template.h"

inline installed_hook_template<void (*)()> add_plugin_menu_entries;
