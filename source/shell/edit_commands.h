#pragma once
// Edit > Cut, Copy and Paste on a focused text window, the active image
// box's picture or the selected shapes of the active figure.

class figure_class;

void edit_cut();
void edit_copy();
void edit_paste();
// Clear on the active image box (nothing while the figure renders); false
// when no box is active.
bool edit_clear_image_box(const figure_class* figure);
// Whether the clipboard holds something Paste would take.
bool can_paste();
