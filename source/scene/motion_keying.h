#pragma once
// Keying a part's current joint state into its motion.

#include <cstdint>

class part_class;

// With flag 1: the part's motion holds a point with its current joint state at
// the time, and that point's key frame alone is selected; answers the point's
// index (-1 for flag 0 or a part outside a figure). A point already at exactly
// that time takes the value, unless add is set, which inserts a second one
// behind it. A new point goes on a key frame at that time owned by the part or
// an ancestor; when there is none, a new key frame owned like the neighbouring
// points' (the last before, else the first after, else the part itself).
// Recorded for undo.
int32_t set_motion_point_at_time(part_class* part, double time, int flag, bool add = false);
