#pragma once
// Links a shape that a tool made in the figure's view space after the current
// selection, keeps it where it was drawn, and makes it the only selection.

#include "scene/scene_forward.h"

void insert_new_shape(shape_class* shape);
