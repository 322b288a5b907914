#pragma once
// The motion window's operations that the motion interface hands its calls
// to: copying the selected key points' motion of a part into the window's
// clipboard and pasting it (into a new undo step), and the motion groups. The
// window installs them at start-up; until then a call does nothing (and the
// selection answers 0: ask installed()).

#include <cstdint>

#include "foundation/installed_hook_template.h"

class figure_class;
class part_class;

inline installed_hook_template<void (*)(part_class* part)> copy_motion_points;
inline installed_hook_template<void (*)(part_class* part)> paste_motion_points;
// A null or empty name: the Name dialog asks.
inline installed_hook_template<void (*)(figure_class* figure, const char* name)> add_figure_motion_group_hook;
// The group made current, -1 for an index outside the groups.
inline installed_hook_template<int32_t (*)(figure_class* figure, int32_t index)> select_figure_motion_group_hook;
