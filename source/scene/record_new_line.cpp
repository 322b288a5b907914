/*
 * Sends a finished line to the edit recorder point by point, and writes world-space points back
 * into a line's own space. Recording happens only while a recorder exists. Each point is first
 * carried into view space and scaled by the figure's units per millimetre.
 */
#include "scene/record_new_line.h"

#include "foundation/matrix_builders.h"
#include "scene/control_point_list.h"
#include "scene/edit_recording_notice.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/world_matrices.h"

void record_new_line(line_class* line)
{
    edit_recording_notice* recording = edit_recording();
    if (recording == nullptr)
        return;
    // Without a figure the scale is 1, so coordinates pass through unscaled.
    const double f = line->figure != nullptr ? line->figure->units_per_millimetre() : 1.0;
    const mat4 m = shape_view_matrix(line) * uniform_scaling_matrix(static_cast<float>(f));
    // An empty name is reported as null rather than as an empty string.
    recording->line_begun(line->name.length() != 0 ? line->name.c_str() : nullptr, line->is_closed());
    for (const control_point_class& point : line->control_points) {
        control_point_class p = point.transformed(m);
        // Only independent or linked handles are reported; any other kind sends just the anchor,
        // with null handles.
        const bool handles = p.handle_kind == handle_kind_independent || p.handle_kind == handle_kind_linked;
        recording->line_point_added(p.anchor_point, handles ? &p.in_handle_point : nullptr,
                                    handles ? &p.out_handle_point : nullptr);
    }
    recording->line_ended();
}

void replace_points_from_world(line_class* line, const control_point_list& points, bool keep_lateral)
{
    skin_rest_pose_scope rest(line, true, false);
    const mat4 to_line = shape_world_matrix(line, true).inverse();
    control_point_list& own = line->control_points;
    // Surplus points on either side are left untouched; 5 own and 3 given points update only the
    // first 3.
    const int32_t n = own.count() < points.count() ? own.count() : points.count();
    for (int32_t i = 0; i < n; ++i) {
        control_point_class q = points[i].transformed(to_line);
        own[i].take_position_and_handles(q, keep_lateral);
    }
}
