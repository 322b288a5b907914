/*
 * Draws the items from top downward, one list_row_height row each, and stops at the first row that
 * would start at or below the area's bottom.
 */
#include "compat/controls/list_rows.h"

#include "compat/controls/control_paint.h"
#include "compat/controls/list_box.h"
#include "compat/controls/list_requests.h"
#include "compat/gdi/gdi_types.h"

void paint_list_rows(const control_paint& painter, const list_items& list, int top, const RECT& area)
{
    for (int index = top; index < list.items.count(); ++index) {
        // With area.top 2 and top 5, item 7 starts at 2 + 2 * 13 = 28.
        LONG row_top = area.top + (index - top) * list_row_height;
        if (row_top >= area.bottom)
            break;
        RECT row{area.left, row_top, area.right, row_top + list_row_height};
        bool selected = index == list.current;
        if (selected)
            painter.fill(row, selection_colour_pixel);
        const std::string& text = list.items.text(index);
        RECT place{row.left + 2, row.top, row.right, row.bottom};
        // Selected text is drawn in the field colour over the selection fill.
        painter.text(place, text.c_str(), static_cast<int>(text.size()),
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false,
                     selected ? field_colour_pixel : 0);
    }
}
