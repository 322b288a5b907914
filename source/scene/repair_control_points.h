#pragma once
// Control points read in packed form may carry undefined coordinates: an
// anchor becomes the origin, a handle of a pair in use becomes the anchor.

class control_point_list;

void repair_control_points(control_point_list& points);
