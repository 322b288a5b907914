#pragma once
// Edit > Cut, Copy and Paste on the selected shapes of the active figure.

void edit_cut();
void edit_copy();
void edit_paste();
// Whether the clipboard holds something Paste would take.
bool can_paste();
