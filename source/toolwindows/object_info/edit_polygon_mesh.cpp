/*
 * Edits a polygon mesh's smoothing, threshold angle, edge display and rounding. edit_polygon_mesh
 * runs the dialog itself and returns false on cancel, leaving the mesh untouched.
 * apply_polygon_mesh_info opens a new undo step, stores the values, marks or drops the cached
 * quick rendering object only for the values that changed, and records the stored values to the
 * script.
 */
#include <cmath>

#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "toolwindows/ktpolygon_mesh_dialog_class.h"
#include "toolwindows/object_info/shape_info_common.h"
#include "toolwindows/object_info/shape_info_dialogs.h"

namespace {

// The panes that show the quick rendering wait for a repaint.
void invalidate_quick_panes(figure_class* figure)
{
    // Both the window and the quick rendering scene must exist; otherwise nothing is invalidated.
    if (figure->figure_window && figure->quickrendering_scene)
        figure->figure_window->invalidate_panes(figure->quickrendering_scene->pane_mask);
}

// Smoothing changes only the normals: the cached object is rebuilt from its
// own vertices.
void mark_stale(polygon_mesh_class* mesh)
{
    // A mesh with no cached object has nothing to mark.
    if (quickrendering_object_class* cached = mesh->quickrendering_object.get()) {
        cached->normals_only = 1;
        invalidate_quick_panes(mesh->figure);
    }
}

}  // namespace

bool edit_polygon_mesh(polygon_mesh_class* mesh)
{
    ktpolygon_mesh_dialog_class dialog;
    dialog.smooth = mesh->smooth_edges ? 1 : 0;
    dialog.threshold = mesh->mesh.threshold;
    dialog.show_edges = mesh->mesh.show_edges ? 1 : 0;
    dialog.round = mesh->mesh.round;
    if (dialog.DoModal() != IDOK)
        return false;
    apply_polygon_mesh_info(mesh, dialog.smooth != 0, dialog.threshold, dialog.show_edges != 0, dialog.round);
    return true;
}

void apply_polygon_mesh_info(polygon_mesh_class* mesh, bool smooth, float threshold, bool show_edges, float round)
{
    figure_class* figure = mesh->figure;
    figure->undo_manager.start_new_step(true).record_replace_polygonmesh_info(mesh);
    // Unlike the other dialogs, only what the change needs is rebuilt.
    if ((smooth ? 1 : 0) != mesh->smooth_edges)
        mark_stale(mesh);
    mesh->smooth_edges = smooth ? 1 : 0;
    if (threshold != mesh->mesh.threshold)
        mark_stale(mesh);
    mesh->mesh.threshold = threshold;
    mesh->mesh.show_edges = show_edges;
    // The threshold is in degrees and its cosine is kept alongside: a threshold of 60 gives 0.5.
    mesh->mesh.threshold_cosine = static_cast<float>(std::cos(threshold * 3.1415927 / 180.0));
    if (round != mesh->mesh.round) {
        // A rounding change drops the cached object altogether instead of marking it normals-only.
        mesh->quickrendering_object.delete_owned_object();
        invalidate_quick_panes(figure);
    }
    mesh->mesh.round = round;
    // Script recording mode holds only for this scope, around the four records below.
    script_mode_scope recording(script_mode_record);
    script_interface& script = global_script_interface();
    script.record("set_mesh_smooth", mesh, nullptr, mesh->smooth_edges);
    script.record("set_mesh_threshold_angle", mesh, nullptr, mesh->mesh.threshold);
    script.record("set_mesh_show_edges", mesh, nullptr, mesh->mesh.show_edges ? 1.0 : 0.0);
    script.record("set_mesh_rounding", mesh, nullptr, mesh->mesh.round);
}
