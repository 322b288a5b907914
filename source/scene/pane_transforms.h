#pragma once
// Mapping between pane pixels and world points in the modelling window's
// panes (0 side, 1 top, 2 front, 3 perspective), and the 45-degree
// constraint of pointed positions. The figure keeps the pane state; see
// figure_class::update_pane_transforms.

#include <cstdint>

struct vec3;
class figure_class;

// Display length per world millimetre of unit index 0-7 (mm, cm, m, km, inch,
// foot, yard, mile); an index outside counts as millimetres.
float display_unit_factor(int32_t unit);

// Pixel to world in an orthographic pane: writes only the two coordinates of
// the pane's plane (side z and y, top x and z, front x and y). 414 for another pane.
void ortho_pane_to_world(const figure_class& figure, int32_t pane, float x, float y, vec3& out);
// World (or, with already_display, display) point to a float pixel pair.
void world_to_side_pixel(const figure_class& figure, const vec3& p, bool already_display, float out[2]);
void world_to_top_pixel(const figure_class& figure, const vec3& p, bool already_display, float out[2]);
void world_to_front_pixel(const figure_class& figure, const vec3& p, bool already_display, float out[2]);
// Pixel to world in the perspective pane: at mid depth, or on the cursor
// plane through the relative origin. An edge-on plane leaves out unchanged.
void perspective_pane_to_world(float x, float y, vec3& out, const figure_class& figure, bool on_plane);

// Octant 0-7 of an angle in [0, 2 pi), octant 0 centred on 0.
int32_t octant_of_angle(float angle);
// Moves point onto the nearest horizontal, vertical or diagonal line through
// reference in the plane of its two largest differences.
void constrain_45_degrees(const vec3& reference, vec3& point);
// The same for a pixel pair while Shift is held (rounded to whole pixels).
void constrain_pixel_45(const int32_t reference_pixel[2], int32_t pixel[2], uint32_t modifiers);
