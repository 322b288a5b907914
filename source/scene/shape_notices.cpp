// The three notices a change of a shape ends with. Each has its one home
// here; the parts of them that other subsystems do are added as those come.

#include "scene/figure_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_class.h"

void shape_class::invalidate_display_cache()
{
    quickrendering_object.delete_owned_object();
    if (is_in_surface_part())
        parent_link->quickrendering_object.delete_owned_object();
    if (update_batch_open)
        changed_in_batch = 1;
    else
        redraw_figure_window();
    set_modified();
}

void shape_class::redraw_figure_window()
{
    if (figure)
        figure->invalidate_pane_matrices();
    if (figure && figure->figure_window)
        figure->figure_window->redraw();
}

void shape_class::set_modified()
{
    if (figure)
        figure->set_modified(false);
}

void shape_class::refresh_views()
{
    // Refreshes the quick-rendering scene and tells the skin window that the
    // current shape changed, once both exist.
}
