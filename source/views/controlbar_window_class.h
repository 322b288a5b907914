#pragma once
// The modelling control bar along the top of the document's view. Until its
// controls exist it is an empty bar, one for the program.

#include <cstdint>

class figure_class;
class ktwindow_class;

// Height of the bar in the view.
inline constexpr int32_t controlbar_height = 13;

// The bar, made inside the parent for the figure when there is none.
ktwindow_class* controlbar_window(ktwindow_class* parent, figure_class* figure);
// The bar, or null.
ktwindow_class* current_controlbar_window();
// Lays the bar out over the parent's width.
void lay_out_controlbar(int32_t width);
// At shutdown.
void delete_controlbar_window();
