/*
 * Edits the handles of a line's control points in place. Ironing pulls each chosen point's handles
 * halfway toward its neighbours' facing handles and moves the anchor between them. Smoothing sets
 * automatic handles from the neighbours' world positions, and unsmoothing removes handles. Each
 * line-level edit keeps a skin_rest_pose_scope for its whole run and asks a line_point_filter
 * which points to touch. The part-level forms apply the edit to every line child, and
 * smooth_control_point treats a single point, with its own rules for open ends.
 */
#include "geometry/line_smoothing.h"

#include <vector>

#include "foundation/geometry.h"
#include "foundation/mat4.h"
#include "scene/child_range.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/world_matrices.h"

// selected_only overrides the index list, and a negative count passes every point.
bool line_point_filter::passes(const line_class& line, int32_t index) const
{
    if (selected_only)
        return line.control_points[index].selected != 0;
    if (count < 0)
        return true;
    for (int32_t i = 0; i < count; ++i)
        if (indices[i] == index)
            return true;
    return false;
}

void iron_line(line_class& line, const line_point_filter& filter)
{
    skin_rest_pose_scope rest(&line, true, false);
    control_point_list& points = line.control_points;
    const int32_t n = points.count();
    const bool closed = points.closed();
    // A closed line needs at least 2 points and an open one at least 3.
    if (closed ? n <= 1 : n <= 2)
        return;
    // Neighbours are read as they were before the pass, also across the wrap:
    // only their facing handles matter.
    std::vector<vec3> in_handles(static_cast<size_t>(n)), out_handles(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        in_handles[static_cast<size_t>(i)] = points[i].in_handle();
        out_handles[static_cast<size_t>(i)] = points[i].out_handle();
    }
    for (int32_t i = 0; i < n; ++i) {
        if (!filter.passes(line, i))
            continue;
        control_point_class& current = points[i];
        // A point without handles gets linked handles on its anchor, so the averaging below starts
        // from the anchor.
        if (current.handle_kind == handle_kind_none) {
            current.handle_kind = handle_kind_linked;
            current.in_handle_point = current.anchor_point;
            current.out_handle_point = current.anchor_point;
        } else if (current.handle_kind == handle_kind_independent) {
            current.handle_kind = handle_kind_linked;
        }
        const vec3 position = current.anchor_point;
        // The new in handle lies halfway from the anchor to the previous point's out handle: an
        // anchor at the origin and (-2,0,0) give (-1,0,0).
        if (closed || i > 0)
            current.in_handle_point =
                position + (out_handles[static_cast<size_t>((i + n - 1) % n)] - position) * 0.5f;
        if (closed || i < n - 1)
            current.out_handle_point =
                position + (in_handles[static_cast<size_t>((i + 1) % n)] - position) * 0.5f;
        // The anchor moves to the middle of its new handles, and the lateral handles move with it,
        // keeping their offsets.
        if (closed || (i > 0 && i < n - 1)) {
            vec3 middle = (current.in_handle_point + current.out_handle_point) * 0.5f;
            vec3 shift = middle - position;
            current.anchor_point = middle;
            if (has_handles(current.lateral_kind)) {
                current.lateral_in_handle_point += shift;
                current.lateral_out_handle_point += shift;
            }
        } else if (i == 0) {
            current.in_handle_point = position - (current.out_handle_point - position);
        } else {
            current.out_handle_point = position + (position - current.in_handle_point);
        }
    }
}

namespace {

// Only the handles come back from world space, so the position does not drift.
void store_handles(control_point_class& point, const vec3& in_handle, const vec3& out_handle,
                   const mat4& inverse_world)
{
    // Every smoothed point becomes linked.
    point.handle_kind = handle_kind_linked;
    point.in_handle_point = transform_point(in_handle, inverse_world);
    point.out_handle_point = transform_point(out_handle, inverse_world);
}

// Automatic handles of a point between two others, all in world space.
void smooth_inner_point(control_point_class& point, const vec3& previous, const vec3& at, const vec3& next,
                        const mat4& inverse_world)
{
    vec3 in_handle, out_handle;
    auto_handles(previous, at, next, in_handle, out_handle);
    store_handles(point, in_handle, out_handle, inverse_world);
}

}  // namespace

void smooth_line(line_class& line, const line_point_filter& filter)
{
    skin_rest_pose_scope rest(&line, true, false);
    const int32_t n = line.control_points.count();
    if (n < 2)
        return;
    control_point_list& points = line.control_points;
    const bool closed = points.closed();
    // Smoothing moves no position: one world matrix serves every point, and
    // each position is taken to world space once.
    const mat4 world = shape_world_matrix(&line);
    const mat4 inverse_world = world.inverse();
    // An open line smooths only its inner points here; a closed line smooths all of them.
    const int32_t first = closed ? 0 : 1, last = closed ? n - 1 : n - 2;
    // An open 2-point line gives first = 1 and last = 0, and the loop is skipped.
    if (first <= last) {
        // A sliding window of three world positions: each anchor is transformed once.
        vec3 previous = transform_point(points[(first + n - 1) % n].anchor_point, world);
        vec3 at = transform_point(points[first].anchor_point, world);
        for (int32_t i = first; i <= last; ++i) {
            const vec3 next = transform_point(points[(i + 1) % n].anchor_point, world);
            // The filter is checked after next is read, so the window moves on past skipped points
            // as well.
            if (filter.passes(line, i))
                smooth_inner_point(points[i], previous, at, next, inverse_world);
            previous = at;
            at = next;
        }
    }
    // The ends last, so that they see their neighbours' new handles.
    if (!closed) {
        if (filter.passes(line, 0))
            smooth_control_point(line, 0, world, inverse_world);
        if (filter.passes(line, n - 1))
            smooth_control_point(line, n - 1, world, inverse_world);
    }
}

void unsmooth_line(line_class& line, const line_point_filter& filter)
{
    skin_rest_pose_scope rest(&line, true, false);
    // Points are picked by index through the filter; set_handle_kind does the rest.
    for (int32_t i = 0; i < line.control_points.count(); ++i)
        if (filter.passes(line, i))
            line.control_points[i].set_handle_kind(handle_kind_none);
}

namespace {

template <typename Edit> void each_line_of(part_class& part, Edit edit)
{
    // Children of other kinds are skipped.
    for (shape_class* child : children(&part))
        if (child->kind() == shape_kind_line)
            edit(*static_cast<line_class*>(child));
}

}  // namespace

void iron_surface_part(part_class& part, const line_point_filter& filter)
{
    each_line_of(part, [&](line_class& line) { iron_line(line, filter); });
}

void smooth_surface_part(part_class& part, const line_point_filter& filter)
{
    each_line_of(part, [&](line_class& line) { smooth_line(line, filter); });
}

void unsmooth_surface_part(part_class& part, const line_point_filter& filter)
{
    each_line_of(part, [&](line_class& line) { unsmooth_line(line, filter); });
}

namespace {

control_point_class world_copy(const line_class& line, int32_t index, const mat4& world)
{
    // A world-space copy; the stored point is left as it was.
    return line.control_points[index].geometry_copy().transformed(world);
}

// An end point of an open line: its handle in line with the neighbour's, mirrored.
void smooth_end_point(line_class& line, int32_t index, int32_t neighbour, const mat4& world,
                      const mat4& inverse_world)
{
    control_point_class end = world_copy(line, index, world);
    control_point_class other = world_copy(line, neighbour, world);
    // If the neighbour has no handles, the end point is left unchanged.
    if (!has_handles(other.handle_kind))
        return;
    const vec3 position = end.anchor_point;
    // The last point takes its in handle from the neighbour's out handle; its out handle is that
    // mirrored through the anchor.
    if (index > neighbour) {
        end.in_handle_point = mirror_across_bisector(other.anchor_point, other.out_handle_point, position);
        end.out_handle_point = position - (end.in_handle_point - position);
    } else {
        end.out_handle_point =
            mirror_across_bisector_reversed(position, other.in_handle_point, other.anchor_point);
        end.in_handle_point = position - (end.out_handle_point - position);
    }
    store_handles(line.control_points[index], end.in_handle_point, end.out_handle_point, inverse_world);
}

}  // namespace

void smooth_control_point(line_class& line, int32_t index, const mat4& world, const mat4& inverse_world)
{
    control_point_list& points = line.control_points;
    const int32_t n = points.count();
    if (index < 0 || index >= n)
        return;
    // Closed and inner points use the same three-point rule as smooth_line.
    if (points.closed() || (index > 0 && index < n - 1)) {
        smooth_inner_point(points[index], transform_point(points[(index + n - 1) % n].anchor_point, world),
                           transform_point(points[index].anchor_point, world),
                           transform_point(points[(index + 1) % n].anchor_point, world), inverse_world);
        return;
    }
    // An open end that has an inner neighbour.
    if (n > 2) {
        if (index == n - 1)
            smooth_end_point(line, index, index - 1, world, inverse_world);
        else if (index == 0)
            smooth_end_point(line, index, 1, world, inverse_world);
        return;
    }
    // A two-point line puts the handles on the chord, a third of the way along: anchors at (0,0,0)
    // and (3,0,0) give point 0 out (1,0,0) and in (-1,0,0), and point 1 in (2,0,0) and out
    // (4,0,0). A single open point falls through every branch and is left as it was.
    if (n == 2) {
        control_point_class first = world_copy(line, 0, world);
        control_point_class second = world_copy(line, 1, world);
        control_point_class& end = index == 0 ? first : second;
        const control_point_class& other = index == 0 ? second : first;
        const vec3 position = end.anchor_point;
        vec3 toward = position + (other.anchor_point - position) * 0.33333334f;
        vec3 away = position - (toward - position);
        end.out_handle_point = index == 0 ? toward : away;
        end.in_handle_point = index == 0 ? away : toward;
        store_handles(points[index], end.in_handle_point, end.out_handle_point, inverse_world);
    }
}
