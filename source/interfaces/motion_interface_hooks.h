#pragma once
// What the motion interface hands to the layers above it: a change of
// interpolation type, which the script interface reports to a recording
// script. Until that is installed nothing is recorded.

#include <cstdint>

#include "foundation/installed_hook_template.h"

inline installed_hook_template<void (*)(int32_t type)> record_motion_interpolation_type;
