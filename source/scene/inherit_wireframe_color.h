#pragma once
// Base colour inheritance: a shape without its own base colour takes its
// parent's (the default without a parent), and passes it on to the children
// of a part that have none of their own.

#include "scene/scene_forward.h"

void inherit_wireframe_color(shape_class* shape);
// One shape's step of it: false, and nothing changed, when the shape has its
// own base colour.
bool take_inherited_base_color(shape_class* shape);
