#pragma once
// The operations on a figure's animation that the motion window performs and
// other parts of the program call: keying changed joints, the current
// sequence time and sequence mode, per-joint and per-point options, deleting,
// copying, pasting, loading and saving motion, and motion groups.

#include <cstdint>
#include <vector>

#include "scene/motion_snapshot.h"

class figure_class;
class part_class;

// Entries of copied motion and the sequence time at which they were taken.
struct motion_list {
    std::vector<motion_snapshot> entries;
    double time = 0.0;
};

// The one motion clipboard of the program.
motion_list& motion_clipboard();

// The motion window refreshes at its next idle step when the figure is the
// active one.
void flag_motion_window(figure_class* figure);

// Children first: each part with a joint notes whether its current state
// differs from its motion at the time; the second keys those that do.
void mark_changed_joints(part_class* part, double time);
void key_changed_joints(part_class* part, double time);

void set_current_sequence_time(figure_class* figure, double time);
// In sequence mode every joint takes its motion at the current time; the
// figure is marked modified in every case.
void apply_sequence_time(figure_class* figure);
void apply_current_time_to_joints(figure_class* figure);
void enter_sequence_mode(figure_class* figure);
void leave_sequence_mode(figure_class* figure);
void enter_sequence_at(figure_class* figure, double time);

// Options of a part's motion and of its points; each ends with refresh_motion.
void set_motion_repeat_count(part_class* part, int32_t count);
void set_motion_shift(part_class* part, bool on);
void set_motion_repeat_start(part_class* part, int32_t start);
void set_point_slow_in(part_class* part, int32_t point, float value);
void set_point_slow_out(part_class* part, int32_t point, float value);
void set_point_corner(part_class* part, int32_t point, bool on);
void set_interpolation_type(part_class* part, int32_t type);
// A camera joint's anchor: eye (0) or target (1); the points' offsets move so
// that the animated camera keeps its path.
void set_camera_view_anchor(part_class* part, int32_t anchor);
void refresh_motion(part_class* part);

// Deleting: the selected key frames' points of one part, one point, or the
// selected key frames of the figure with all their points.
void delete_selected_motion_points(part_class* part);
bool delete_motion_point(figure_class* figure, part_class* part, int32_t index);
void delete_selected_key_points(figure_class* figure);

// Copy and paste: values travel as fractions of their joints' curve ranges.
void collect_motion(motion_list& list, part_class* part, bool by_key_points, bool subtree);
void copy_motion(part_class* part);
void paste_motion(part_class* part);
void paste_motion_list(part_class* part, const motion_list& list, bool in_sequence);
// The motion of the selected key points within the part, earliest at 0.
bool collect_motion_for_saving(part_class* part, motion_list& list);
void save_motion(part_class* part, int32_t flags);
void load_motion(part_class* part);

// Motion groups; a null name asks for one.
void add_figure_motion_group(figure_class* figure, const char* name);
void remove_active_motion_group();
// Answers the group made current, -1 for an invalid index.
int32_t select_figure_motion_group(figure_class* figure, int32_t index);
void select_all_key_points();
void select_stray_key_points();

// The first selected shape when it is a part with a joint.
part_class* active_joint_part(figure_class* figure);
