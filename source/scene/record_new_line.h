#pragma once
// Lines that the line maker finishes, reported to the script recorder and
// written back from world space.

#include "scene/scene_forward.h"

// Reports the line, its points in the figure's display unit and view space.
void record_new_line(line_class* line);

// Overwrites the line's first points (as many as both have) with world-space
// points; keep_lateral also takes their lateral handles, otherwise lateral
// handles move with their anchor.
void replace_points_from_world(line_class* line, const control_point_list& points, bool keep_lateral);
