/*
 * Marks each of the five tool windows that is open for refresh, and optionally the browser. It
 * then takes the active figure's click tool out of mapping mode and lets the surface window update
 * its mapping control.
 */
#include "scene/refresh_after_edit.h"

#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "platform/window_hooks.h"
#include "scene/figure_class.h"
#include "scene/tool_mode_notice.h"

void refresh_after_edit(bool with_browser)
{
    for (int32_t entry : {browser_entry, tool_box_entry, surface_entry, skin_entry, motion_entry})
        if (window_class* window = tool_window_table[entry])
            window->refresh_pending = 1;
    if (with_browser)
        mark_browser_for_refresh();
    figure_class* figure = active_figure();
    if (!figure || !figure->current_click_handler)
        return;
    tool_mode_notice* tool = figure->current_click_handler.get();
    if (tool->is_mapping_mode()) {
        tool->set_mapping_mode(false);
        refresh_surface_window_control(figure);
    }
}
