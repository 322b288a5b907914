/*
 * Opens the parameter dialog for the first selected shape of the active figure, chosen by the
 * shape's kind and, for lines and disks, by whether a sweep is set. After any such call, the
 * browser is flagged for refresh and the figure's modified state is set with false.
 */
#include "tools/object_info.h"

#include "platform/window_hooks.h"
#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/shape_modification_class.h"
#include "scene/tree_links.h"
#include "toolwindows/object_info_dialogs.h"

namespace {

bool swept(const shape_class* shape)
{
    // A sweep object whose kind is 0 counts as no sweep, so the plain line or disk dialog opens.
    return shape->sweep.get() != nullptr && shape->sweep->kind != 0;
}

}  // namespace

void show_object_info_dialog()
{
    figure_class* figure = active_figure();
    shape_class* shape = figure ? figure->first_selected() : nullptr;
    if (!shape || is_master_surface_part(shape))
        return;
    // Starts as -1, meaning no dialog; unlisted kinds keep it, and the run below is skipped.
    object_info_dialog dialog = object_info_dialog(-1);
    switch (shape->kind()) {
    case shape_kind_part: dialog = object_info_transformation; break;
    case shape_kind_light: dialog = object_info_light; break;
    case shape_kind_line: dialog = swept(shape) ? object_info_swept_line : object_info_line; break;
    case shape_kind_sphere: dialog = object_info_sphere; break;
    case shape_kind_disk: dialog = swept(shape) ? object_info_swept_disk : object_info_disk; break;
    case shape_kind_polygon_mesh: dialog = object_info_polygon_mesh; break;
    default: break;  // no dialog, but the refresh and the mark still follow
    }
    if (dialog >= 0)
        run_object_info_dialog(dialog, shape);
    mark_browser_for_refresh();
    figure->set_modified(false);
}
