#pragma once
// Moving and growing a figure's selection: cycling through the shapes under
// the pointer, walking the tree, searching by name. The commands without a
// figure argument act on the active figure and answer false when none is open
// or when they cannot move (the selection then stays as it was).

#include <cstdint>

#include "scene/scene_forward.h"

bool select_next_picked();
bool select_previous_picked();
// Appends the shape, dropping the selected shapes below it; the shape's
// index when it was already selected, else -1.
int32_t add_to_selection(figure_class* figure, shape_class* shape);
bool select_previous_sibling();
bool select_next_sibling();
bool select_first_child();
bool select_children(figure_class* figure);
bool select_parent();
// The same steps on the given figure (false for null).
bool select_previous_sibling(figure_class* figure);
bool select_next_sibling(figure_class* figure);
bool select_first_child(figure_class* figure);
bool select_parent(figure_class* figure);
// The first shape in tree order whose name is the text, byte for byte
// (shapes without a name never match; a null text matches nothing).
shape_class* find_by_name(figure_class* figure, const char* name);
bool find_and_select_by_name(figure_class* figure, const char* name);
