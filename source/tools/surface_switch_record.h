#pragma once
// The undo records of the selection tool's Modify commands and of a surface
// switched from its marker, each into the figure's step just started: the
// points a line or a surface part's lines had before, a switched surface, a
// reversed shape. The undo actions install them; until then these edits are
// not undone.

#include <vector>

#include "foundation/installed_hook_template.h"

class control_point_list;
class figure_class;
class line_class;
class part_class;
class shape_class;

inline installed_hook_template<void (*)(figure_class* figure, part_class* part)> record_switch_surface;
inline installed_hook_template<void (*)(figure_class* figure, const control_point_list& old_points, line_class* line)>
    record_replace_control_points;
// One list per child line of the part, in ring order.
inline installed_hook_template<void (*)(figure_class* figure, const std::vector<control_point_list>& old_lines,
                                        part_class* part)>
    record_replace_surface;
inline installed_hook_template<void (*)(figure_class* figure, shape_class* shape)> record_reverse_points;
