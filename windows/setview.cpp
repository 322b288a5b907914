/*
 * Builds a document's figure and its windows on the view, and brings a figure's windows to their
 * first state for a new or loaded scene. setview creates the modelling window that the figure
 * owns. prepare_figure_windows redraws and shows that window only when it exists.
 */
#include "windows/setview.h"

#include "files/document_reader.h"
#include "foundation/errors.h"
#include "platform/ktwindow_class.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/preview_scene_notice.h"
#include "scene/tool_mode_notice.h"
#include "views/controlbar_window_class.h"
#include "views/figure_window_class.h"
#include "views/local_mode.h"
#include "windows/CPravelView.h"

ktwindow_class* main_view_window = nullptr;

figure_class* setview(CPravelView* view)
{
    // The view is the platform window's host; the view outlives it.
    view->platform_window = new ktwindow_class(window_adopted_host, nullptr, view);
    // A host other than the view means the window was not adopted onto it, and error 414 stops the
    // figure from being built.
    if (view->platform_window->host != view)
        throw zolve_error(414, "setview", 11);
    auto* figure = new figure_class;
    view->control_bar = controlbar_window(view->platform_window, figure);
    auto* window = new figure_window_class(figure, view->platform_window);
    // The figure owns the modelling window; the view keeps only a plain pointer, which is cleared
    // on destroy.
    figure->figure_window.owned_pointer_reset(window);
    view->figure_window = window;
    view->lay_out_windows();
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
    refresh_all_windows();
    if (auto* window = static_cast<figure_window_class*>(figure->figure_window.get()))
        window->show();
}
