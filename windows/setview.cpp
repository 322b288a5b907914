#include "windows/setview.h"

#include "files/document_reader.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/preview_scene_notice.h"
#include "scene/tool_mode_notice.h"
#include "views/figure_window_class.h"
#include "views/local_mode.h"
#include "windows/CPravelView.h"

ktwindow_class* main_view_window = nullptr;

figure_class* setview(CPravelView* view)
{
    auto* figure = new figure_class;
    auto* window = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(window);
    view->figure_window = window;
    return figure;
}

void prepare_figure_windows(figure_class* figure)
{
    finish_tool(figure);
    figure->quickrendering_scene.owned_pointer_reset(preview_scene_maker(figure));
    // The image window fits its image and stays on screen.
    lay_out_after_document_load(figure);
    if (figure->figure_window)
        figure->figure_window->redraw();
    if (figure->root_part && figure->root_part->name.has_flag_character('_'))
        enter_local(figure);
}
