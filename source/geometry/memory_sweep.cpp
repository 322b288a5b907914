/*
 * Sweeps a line along a path of control points into a new part. The line itself is the section at
 * the first path point, and each further point gets a clone of the previous section, moved from
 * the previous frame to its own, turned with the path direction and widened across corners. Every
 * section's control points then take lateral handles from their path point, shortened or
 * lengthened by the side of the bend they lie on. path_frame_at gives the positions and unit
 * tangents that both steps use. A failure puts the line back as it was; success refreshes the
 * figure and then records one undo step.
 */
#include "geometry/memory_sweep.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/string_class.h"
#include "geometry/cubic_segment.h"
#include "geometry/line_flattening.h"
#include "scene/control_point_list.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/sentinel_class.h"
#include "scene/shape_modification_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"

namespace {

bool is_pair_kind(int32_t kind)
{
    // Kinds from none through linked; path_frame_at and the lateral-handle functions throw for any
    // other kind.
    return kind >= handle_kind_none && kind <= handle_kind_linked;
}

struct path_frame {
    vec3 position, direction, in, out;
};

path_frame frame_at(const control_point_list& path, int32_t i)
{
    path_frame f;
    path_frame_at(path, i, f.position, f.direction, &f.in, &f.out);
    return f;
}

// The turn of the section from one path direction to the next; a path that
// turns back turns through the chord direction.
mat4 turn_between(const path_frame& from, const path_frame& to)
{
    // A cosine above -0.9 (directions less than about 154 degrees apart) takes one rotation;
    // nearer to opposite, the turn is split into two rotations through the chord between the
    // points.
    if (vec3_dot(from.direction, to.direction) > -0.9f)
        return vector_rotation_matrix(from.direction, to.direction);
    vec3 chord = (to.position - from.position).normalized();
    return vector_rotation_matrix(from.direction, chord) * vector_rotation_matrix(chord, to.direction);
}

// Adjusts the copy's lateral handles about path point i with the path in
// the world: the copy is taken there and back in the view frame.
void adjust_in_world(line_class* copy, const mat4& w, const control_point_list& path, int32_t i, int32_t other,
                     bool out)
{
    const control_point_class& point = path[i];
    vec3 own, far;
    // own is the path point's handle on the side being adjusted, far the facing handle of the
    // neighbour at other.
    if (out) {
        segment_start_handle(point, &own);
        segment_end_handle(path[other], &far);
    } else {
        segment_end_handle(point, &own);
        segment_start_handle(path[other], &far);
    }
    // The path is in world space and the copy's points in the copy's own space, so the copy is
    // moved by w before the adjustment and by the inverse after it.
    transform_shape(copy, w, frame_view);
    adjust_lateral_handle_lengths(point.anchor_point, own, far, copy->control_points, out);
    transform_shape(copy, w.inverse(), frame_view);
}

// The copies, one per further path point, each placed and given its lateral handles.
void make_copies(const control_point_list& path, line_class* line, part_class* part)
{
    const int32_t n = path.count();
    const bool closed = path.closed();
    const mat4 w = shape_world_matrix(line);
    const mat4 w_inverse = w.inverse();
    // The first section is the line itself, left where it is.
    line_class* copy = line;
    mat4 previous_scaling;
    path_frame previous = frame_at(path, 0);
    for (int32_t i = 0; i < n; ++i) {
        // On an open path the last point has no outgoing segment, so it gets neither widening nor
        // an out-side adjustment.
        const bool not_last = closed || i != n - 1;
        if (i > 0) {
            // Each clone comes from the previous section and so starts with its placement and
            // widening.
            auto* next = static_cast<line_class*>(copy->clone());
            part->insert_child(next, -1);
            copy = next;
            path_frame here = frame_at(path, i);
            mat4 scaling = not_last ? corner_scaling_matrix(here.position, here.in, here.out) : mat4();
            // Worked in world space: the previous widening is undone, the previous point moved to
            // the origin, the section turned, moved to this point and widened here; w and
            // w_inverse take it between the shape's space and the world.
            mat4 m = w * previous_scaling.inverse() * translation_matrix(-previous.position) *
                     turn_between(previous, here) * translation_matrix(here.position) * scaling * w_inverse;
            transform_shape(copy, m, frame_own);
            previous_scaling = scaling;
            previous = here;
        }
        // Replaces the handles cloned from the previous section before they are adjusted for this
        // point's bends.
        set_lateral_handles_from_path(copy, path[i], w_inverse);
        // The out side bends toward the next point, wrapping to point 0 on a closed path.
        if (not_last)
            adjust_in_world(copy, w, path, i, (i + 1) % n, true);
        // The in side bends toward the previous point: with n = 4 closed, point 0 uses point 3,
        // while on an open path point 0 has no in side.
        if (closed || i > 0)
            adjust_in_world(copy, w, path, i, (i - 1 + n) % n, false);
    }
}

// One undo step: the line taken out (recorded from a copy of it as it was,
// standing in its old place meanwhile) and the new part merged after its
// previous sibling. Recorded once the sweep has succeeded, so that a failure
// leaves no half step behind.
void record_sweep(figure_class* figure, shape_class* stand_in, shape_class* line, part_class* part,
                  const shape_list& selection_before)
{
    undo_manager_class& undo = figure->undo_manager;
    shape_list selection = selection_before;
    for (int32_t i = 0; i < selection.count; ++i)
        if (selection.unchecked(i) == line)
            selection.unchecked(i) = stand_in;
    undo.saved_selection = selection;
    stand_in->insert_after(part->previous_sibling());
    try {
        undo.start_new_step(true).record_remove(stand_in);
    } catch (...) {
        stand_in->unlink();
        throw;
    }
    stand_in->unlink();
    // The merge goes after the part's previous sibling, or to no target when that sibling is the
    // ring head, that is, when the part is first in its parent.
    shape_class* target = part->previous_sibling();
    if (target == part->parent()->child_ring_head())
        target = nullptr;
    undo.saved_selection = shape_list::from_shape(target != nullptr ? target : part->parent());
    undo.record_merge_shape(part, target);
}

}  // namespace

void path_frame_at(const control_point_list& path, int32_t i, vec3& position, vec3& direction, vec3* in_out,
                   vec3* out_out)
{
    const control_point_class& point = path.item(i);
    if (!is_pair_kind(point.handle_kind))
        throw zolve_error(414, "extrude", 61);
    const int32_t n = path.count();
    const bool closed = path.closed();
    vec3 in{0, 0, 0}, out{0, 0, 0};
    vec3 points[3], tangents[3];
    if (n > 1 && (i > 0 || closed)) {
        // flatten_segment gives the index of its last tangent, the one that ends at this point.
        int32_t k = flatten_segment(false, 2, path[(i - 1 + n) % n], point, points, tangents);
        in = tangents[k].normalized();
    }
    if (n > 1 && (i < n - 1 || closed)) {
        flatten_segment(false, 2, point, path[(i + 1) % n], points, tangents);
        out = tangents[0].normalized();
    }
    position = point.anchor_point;
    // The bisector of the unit tangents: in (1,0,0) and out (0,1,0) give (0.707,0.707,0); at an
    // open end it is the single tangent.
    direction = (in + out).normalized();
    if (in_out)
        *in_out = in;
    if (out_out)
        *out_out = out;
}

void set_lateral_handles_from_path(line_class* line, const control_point_class& path_point, const mat4& matrix)
{
    const control_point_class pp = path_point.geometry_copy().transformed(matrix);
    for (control_point_class& q : line->control_points) {
        points_for_kind(q.handle_kind);
        // The kind is tested inside the loop, so a line with no control points raises no error.
        if (!is_pair_kind(pp.handle_kind))
            throw zolve_error(414, "extrude", 94);
        // Each control point gets the path point's handles shifted by its offset from the path
        // anchor, so every point shares one handle shape.
        const vec3 offset = q.anchor_point - pp.anchor_point;
        q.lateral_kind = pp.handle_kind;
        // With kind none only the kind is set; earlier handle points stay.
        if (pp.handle_kind != handle_kind_none) {
            q.lateral_in_handle_point = pp.in_handle_point + offset;
            q.lateral_out_handle_point = pp.out_handle_point + offset;
        }
    }
}

void adjust_lateral_handle_lengths(const vec3& p, const vec3& own, const vec3& far, control_point_list& points,
                                   bool out)
{
    // q runs from the own handle to the anchor and c from the own handle to the far one; e bisects
    // them, l is normal to their plane and u lies in it at right angles to q.
    const vec3 q = (p - own).normalized();
    const vec3 c = (far - own).normalized();
    const vec3 e = (c + q).normalized();
    const vec3 l = vec3_cross(e, q).normalized();
    const vec3 u = vec3_cross(q, l).normalized();
    // b is the part of e along u and e_length the rest, with the ratio capped at 1: e 30 degrees
    // from u gives b = 0.866, e_length = 0.5, ratio 0.577 and factor about 0.68.
    const float b = vec3_dot(u, e);
    const float e_length = vec3_length(e - u * b);
    const float ratio = e_length >= b ? 1.0f : e_length / b;
    const float factor = std::pow(ratio, 0.7f);
    const float g = vec3_dot(u, own);
    for (control_point_class& point : points) {
        points_for_kind(point.handle_kind);
        if (!is_pair_kind(point.lateral_kind))
            throw zolve_error(414, "extrude", out ? 142 : 156);
        // Points without lateral handles are left as they are.
        if (point.lateral_kind == handle_kind_none)
            continue;
        vec3& handle = out ? point.lateral_out_handle_point : point.lateral_in_handle_point;
        const vec3 h = handle - point.anchor_point;
        const float length = vec3_length(h);
        // Points on the u side of the own handle are shortened and the others lengthened: length 2
        // with d = 0.5 gives 1.5, d = -0.5 gives 2.5, d = 3 gives the floor 0.2.
        const float d = (vec3_dot(u, point.anchor_point) - g) * factor;
        const float new_length = std::max(length - d, 0.1f * length);
        handle = point.anchor_point + (h).normalized() * new_length;
    }
}

mat4 corner_scaling_matrix(const vec3& p, const vec3& in, const vec3& out)
{
    // The zero tangents at open ends fail the length test and get no widening.
    if (!(vec3_length(in) > 0.5f && vec3_length(out) > 0.5f))
        return mat4();
    vec3 g = (in - out) * 0.5f;
    const float r = vec3_length(g);
    g = g.normalized();
    if (r > 0.01f) {
        // w is the sine of the angle between g and in: in (1,0,0) and out (0,1,0) give g along
        // (0.707,-0.707,0), w = 0.707 and a scale of 1.414 along g about p.
        const float along = vec3_dot(g, in);
        const float w = std::sqrt(1.0f - along * along);
        // At w of 0.1 or less, a scale of 10 or more, nothing is widened.
        if (w > 0.1f)
            return directional_scaling_matrix(p, g, 1.0f / w);
    }
    return mat4();
}

void sweep_along_memory(const control_point_list& path, line_class* line)
{
    // Nothing is done while the active figure is rendering.
    figure_class* active = active_figure();
    if (active != nullptr && active->is_rendering())
        return;
    figure_class* figure = line->figure;
    // What undo brings back: the line as it was, name and sweep included.
    // A copy takes the active-shape mark over; the line keeps it here.
    shape_class* const active_shape = figure->active_shape;
    shared_pointer_template<shape_class> stand_in(line->clone());
    figure->active_shape = active_shape;
    const shape_list selection_before = figure->selection;

    part_class* part = make_part_at(line, 0, true);
    string_class name;
    name.copy_from(line->name);
    // The sweep is held here so that releasing it from the line keeps it for the restore.
    shared_pointer_template<shape_modification_class> sweep(line->sweep.get());
    try {
        // The line becomes a section without name or sweep.
        line->name.copy_from(string_class());
        line->sweep.release();
        make_copies(path, line, part);
        figure->active_shape = active_shape;
    } catch (...) {
        figure->active_shape = active_shape;
        // Nothing of the sweep stays: the line back in its place as it was,
        // no undo step.
        shared_pointer_template<shape_class> keep_line(line);
        shared_pointer_template<shape_class> keep_part(part);
        // The line goes back just before the part, in its old place, and the part is taken out.
        shape_class* before = part->previous_sibling();
        line->unlink();
        line->insert_after(before);
        part->unlink();
        line->name.copy_from(name);
        line->sweep.assign(sweep.get());
        throw;
    }
    part->part_type = 1;
    part->surface_closed = path.closed() ? 1 : 0;
    if (figure->figure_window)
        figure->figure_window->redraw();
    refresh_after_edit(true);
    figure->set_modified(false);
    // The undo step comes last, after the part is complete and the figure refreshed.
    record_sweep(figure, stand_in.get(), line, part, selection_before);
}
