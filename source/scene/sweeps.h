#pragma once
// Sweeps: the selected lines and disks get an extrusion along a vector or a
// revolution about an axis, or lose their sweep. Each command first looks
// for a shape it applies to and changes nothing (no undo step, no record)
// when there is none.

#include "scene/scene_forward.h"

struct vec3;

// The shape's sweep record, made (kind 0) and attached when it has none.
shape_modification_class* get_or_create_sweep(shape_class* shape);

// The points are in the figure's view space.
bool sweep_selection(figure_class* figure, const vec3& start, const vec3& end);
bool revolve_selection(figure_class* figure, const vec3& axis_start, const vec3& axis_end);
void clear_sweep_of_selection(figure_class* figure);

// Whether the command would change some selected shape: its menu state.
bool selection_can_extrude(figure_class* figure);
bool selection_can_revolve(figure_class* figure);
bool selection_has_sweep(figure_class* figure);
