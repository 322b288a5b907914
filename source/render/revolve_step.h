#pragma once
// The angle step of revolved sweeps, an eighth of a turn: solids are meshed
// with 2^level steps per quarter turn, and the element-count estimate counts
// them the same way.

#include "foundation/math_constants.h"

inline constexpr float revolve_step = pi_over_4;
