#pragma once
// What the model tells the motion window: a part's joint value changed under
// a drag. The window installs it; until then a call does nothing.

#include "foundation/installed_hook_template.h"

class part_class;

inline installed_hook_template<void (*)(part_class* part)> motion_window_part_changed;
