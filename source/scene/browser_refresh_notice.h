#pragma once
// What the model tells the scene browser: re-read the tree at the next idle
// step. The tool windows install it; until then nothing happens.

#include "foundation/installed_hook_template.h"

inline installed_hook_template<void (*)()> mark_browser_for_refresh;
