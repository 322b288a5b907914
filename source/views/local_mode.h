#pragma once
// Local mode of a figure: the modelling frame of a part. The view commands
// install it; until then entering does nothing.

#include "foundation/installed_hook_template.h"

class figure_class;

inline installed_hook_template<void (*)(figure_class* figure)> enter_local;
