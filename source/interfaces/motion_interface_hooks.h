#pragma once
// What the motion interface hands to the layers above it: a change of
// interpolation type, which the script interface reports to a recording
// script, and the motion window's point clipboard and motion groups. Until
// they are installed nothing is recorded, copied, pasted or grouped, and
// selecting a group answers -1.

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
class part_class;

inline installed_hook_template<void (*)(int32_t type)> record_motion_interpolation_type;

struct motion_window_services {
    // The part's points whose key frames are selected go to the clipboard.
    installed_hook_template<void (*)(part_class* part)> copy_points;
    // The clipboard's points join the part's motion in one undo step.
    installed_hook_template<void (*)(part_class* part)> paste_points;
    // A group of the window's selected rows under the name, made current.
    installed_hook_template<void (*)(figure_class* figure, const char* name)> add_group;
    // Answers the group made current, -1 for an invalid index.
    installed_hook_template<int32_t (*)(figure_class* figure, int32_t group)> select_group;
};
inline motion_window_services motion_window;
