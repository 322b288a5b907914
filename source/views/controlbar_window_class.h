#pragma once
// The modelling control bar along the top of the document's view: the 3-D
// cursor's coordinates, distance and dot size, and the active figure's view
// options as small controls. One for the program; it shows the active figure.

#include <cstdint>

class figure_class;
class ktwindow_class;

// The bar, made inside the parent for the figure when there is none.
ktwindow_class* controlbar_window(ktwindow_class* parent, figure_class* figure);
// The bar, or null.
ktwindow_class* current_controlbar_window();
// Shows the groups the preferences ask for and lays the rows out over the
// width; answers the bar's height (0 without a bar).
int32_t lay_out_controlbar(int32_t width);
// Redraws the coordinate fields of the mask: 1 X, 2 Y, 4 Z (any of them the
// distance), 8 the dot field.
void refresh_controlbar_fields(int32_t mask);
// At shutdown.
void delete_controlbar_window();
