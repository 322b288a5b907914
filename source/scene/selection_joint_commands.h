#pragma once
// The hidden commands on the selected parts' transformations, installed by
// their owner; until then a call does nothing.

#include "foundation/installed_hook_template.h"

class figure_class;

// Moves each selected part's transformation into its joint (all parts below
// too when recursive).
inline installed_hook_template<void (*)(figure_class* figure, bool recursive)> bake_part_transforms_of_selection;
inline installed_hook_template<void (*)(figure_class* figure)> refresh_joints_of_selection;
