#pragma once
// Drawing the rows of a list box or a dropped combo list.

#include "compat/win_rect.h"

class control_paint;
struct list_items;

// The items from `top` on, one row each, the selected one highlighted.
void paint_list_rows(const control_paint& painter, const list_items& list, int top, const RECT& area);
