#pragma once
// What the model tells the motion window: a part's joint value changed under
// a drag, and a figure's key frames or motions changed (the window refreshes
// when that figure is the active one). The window installs them; until then a
// call does nothing.

#include "foundation/installed_hook_template.h"

class figure_class;
class part_class;

inline installed_hook_template<void (*)(part_class* part)> motion_window_part_changed;
inline installed_hook_template<void (*)(figure_class* figure)> motion_window_figure_changed;
// A part's destructor: the window drops the row objects it made for the part.
inline installed_hook_template<void (*)(part_class* part)> remove_keyframe_row;
