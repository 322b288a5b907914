#pragma once
// Orders two angles in radians and brings them into [0, 2 pi) with end minus
// start at most 2 pi; true when the range is a full turn.

bool normalize_angle_range(float& start, float& end);
