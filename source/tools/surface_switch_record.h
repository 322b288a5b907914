#pragma once
// The undo record of a surface part's switched direction, in the figure's
// open step. The undo actions install it; until then a switch is not undone.

#include "foundation/installed_hook_template.h"

class figure_class;
class part_class;

inline installed_hook_template<void (*)(figure_class* figure, part_class* part)> record_switch_surface;
