/*
 * After an edit, takes the active figure's current click handler out of mapping mode; the flag
 * argument is ignored.
 */
#include "platform/refresh_after_edit.h"

#include "scene/figure_class.h"
#include "tools/click_handler_class.h"

void refresh_after_edit(bool)
{
    figure_class* figure = active_figure();
    if (!figure || !figure->current_click_handler)
        return;
    click_handler_class* tool = figure->current_click_handler.get();
    if (tool->is_mapping_mode())
        tool->set_mapping_mode(false);
}
