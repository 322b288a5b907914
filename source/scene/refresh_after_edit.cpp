#include "scene/refresh_after_edit.h"

#include "scene/tool_mode_notice.h"

#include "scene/figure_class.h"

void refresh_after_edit(bool)
{
    figure_class* figure = active_figure();
    if (!figure || !figure->current_click_handler)
        return;
    tool_mode_notice* tool = figure->current_click_handler.get();
    if (tool->is_mapping_mode())
        tool->set_mapping_mode(false);
}
