#pragma once
// Keying a part's current joint state into its motion.

class part_class;

// With flag 1: a motion point holding the part's current joint state at the
// time, on the figure's key frame of the part at that time (made and appended
// when there is none); the point goes in time order (replacing the part's
// point on that key frame) and its key frame is selected.
void set_motion_point_at_time(part_class* part, double time, int flag);
