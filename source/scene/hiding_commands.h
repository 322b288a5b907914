#pragma once
// Hiding shapes from the modelling views and showing them again. No undo
// step and no modified mark: hiding is a way of looking, not an edit. The
// figure commands report themselves to the script recorder and answer what
// it answers (true while no recorder is installed).

#include "scene/scene_forward.h"

bool hide_selection(figure_class* figure);
// The selected shapes and their subtrees keep their flags; everything else,
// their ancestors too, is hidden.
bool hide_unselected(figure_class* figure);
bool show_selection(figure_class* figure);
bool show_all(figure_class* figure);
void hide_shape(shape_class* shape);
// The one shape's hidden flag, written only when it changes.
void set_hidden(shape_class* shape);
void clear_hidden(shape_class* shape);
void show_shape(shape_class* shape);
