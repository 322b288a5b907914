/*
 * Inserts a control point on a Bezier segment: insert_point_at splits the segment between points a
 * and a + 1 at t, builds the new point with new_point and shortens the neighbours' handles, inside
 * a skin rest-pose scope, putting both neighbours back if anything throws. cut_line and
 * cut_surface_part run it on one line or on every line child of the line's part, keeping copies of
 * the neighbours from before the cut for the figure's undo manager. split_mesh_edge does the same
 * for a polygon mesh edge.
 */
#include "scene/line_cuts.h"

#include <cmath>

#include "foundation/errors.h"
#include "geometry/cubic_segment.h"
#include "scene/child_range.h"
#include "scene/control_point_list.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/undo/undo_manager_class.h"

namespace {

constexpr const char* location = "scissors";
// Lateral offsets shorter than this count as absent in lateral_point.
constexpr float tiny_length = 0.0002f;

bool cuttable(const line_class* line, int32_t a, float t)
{
    const int32_t count = line->control_points.count();
    const int32_t segments = line->control_points.closed() ? count : count - 1;
    // t may be 0 or 1, and a must name a segment: with three points, 0 to 1 when open and 0 to 2
    // when closed. An empty open list has -1 segments, so nothing is cuttable.
    return t >= 0.0f && t <= 1.0f && a >= 0 && a < segments;
}

void check_kind(int32_t kind, int32_t line)
{
    if (kind < handle_kind_none || kind > handle_kind_linked)
        throw zolve_error(414, location, line);
}

// The point at t of the lateral offset curve along the segment: the lateral
// handles at its ends, the segment's inner points moved by their offsets.
vec3 lateral_point(const cubic_segment& s, vec3 start, vec3 start_anchor, vec3 end, vec3 end_anchor, float t)
{
    vec3 d1 = start - start_anchor;
    vec3 d2 = end - end_anchor;
    // An end without an offset borrows 0.4 times the other end's; when both are short, both stay
    // near zero.
    if (vec3_length(d1) < tiny_length)
        d1 = d2 * 0.4f;
    if (vec3_length(d2) < tiny_length)
        d2 = d1 * 0.4f;
    return segment_point(t, cubic_segment{{start, s.b[1] + d1, s.b[2] + d2, end}});
}

int32_t new_lateral_kind(int32_t p, int32_t q)
{
    // q is checked here and p through the default case; none takes q's kind, independent stays
    // independent, and linked turns independent only against an independent q.
    if (q < handle_kind_none || q > handle_kind_linked)
        throw zolve_error(414, location, 136);
    switch (p) {
    case handle_kind_none: return q;
    case handle_kind_independent: return handle_kind_independent;
    case handle_kind_linked:
        return q == handle_kind_independent ? handle_kind_independent : handle_kind_linked;
    default: throw zolve_error(414, location, p < 0 ? 116 : 124);
    }
}

control_point_class new_point(const control_point_class& p, const control_point_class& q,
                              const cubic_segment& s, float t)
{
    cubic_segment left, right;
    split_segment(t, s, left, right);
    // The new point's handles come from the split and are collinear with it, so it is always
    // linked.
    control_point_class n(left.b[3]);
    n.handle_kind = handle_kind_linked;
    n.in_handle_point = left.b[2];
    n.out_handle_point = right.b[1];
    n.lateral_kind = new_lateral_kind(p.lateral_kind, q.lateral_kind);
    if (n.lateral_kind != handle_kind_none) {
        n.lateral_in_handle_point =
            lateral_point(s, p.lateral_in_handle(), p.anchor_point, q.lateral_in_handle(), q.anchor_point, t);
        n.lateral_out_handle_point = lateral_point(s, p.lateral_out_handle(), p.anchor_point,
                                                   q.lateral_out_handle(), q.anchor_point, t);
    }
    // A linked lateral pair is projected onto the line through the anchor along the in-to-out
    // direction, which puts the anchor and both lateral handles on one line; a zero or non-finite
    // length leaves them.
    if (n.lateral_kind == handle_kind_linked) {
        vec3 u = n.lateral_out_handle_point - n.lateral_in_handle_point;
        const float length = vec3_length(u);
        if (std::isfinite(length) && length > 0.0f) {
            u = u * (1.0f / length);
            n.lateral_in_handle_point =
                n.anchor_point + u * vec3_dot(n.lateral_in_handle_point - n.anchor_point, u);
            n.lateral_out_handle_point =
                n.anchor_point + u * vec3_dot(n.lateral_out_handle_point - n.anchor_point, u);
        }
    }
    // Skin bindings are blended at t; the rest-pose depth is copied from p.
    interpolate_skin_bindings(p.skin_bindings, q.skin_bindings, t, n.skin_bindings);
    n.rest_pose_depth = p.rest_pose_depth;
    return n;
}

}  // namespace

void insert_point_at(line_class* line, int32_t a, float t)
{
    if (!cuttable(line, a, t))
        return;
    control_point_list& points = line->control_points;
    const int32_t b = (a + 1) % points.count();
    skin_rest_pose_scope rest(line, true, false);
    // These are copies, not references, so the catch can put both neighbours back as they were.
    const control_point_class p_saved = points[a];
    const control_point_class q_saved = points[b];
    try {
        check_kind(p_saved.handle_kind, 55);
        check_kind(q_saved.handle_kind, 68);
        const cubic_segment s = bezier_segment(p_saved, q_saved);
        cubic_segment left, right;
        split_segment(t, s, left, right);
        control_point_class n = new_point(p_saved, q_saved, s, t);
        // A neighbour without handles gets no handle position, so only points that have handles
        // are shortened.
        if (p_saved.handle_kind != handle_kind_none)
            points[a].out_handle_point = left.b[1];
        if (q_saved.handle_kind != handle_kind_none)
            points[b].in_handle_point = right.b[2];
        // On the closing segment b is 0, and the insert after a leaves it in place.
        points.insert(a + 1, n);
    } catch (...) {
        points[a] = p_saved;
        points[b] = q_saved;
        throw;
    }
}

void cut_line(line_class* line, int32_t a, float t)
{
    if (!cuttable(line, a, t))
        return;
    control_point_list& points = line->control_points;
    // The copies taken before the cut are what the undo record needs; without a figure nothing is
    // recorded.
    const control_point_class p = points[a];
    const control_point_class q = points[(a + 1) % points.count()];
    insert_point_at(line, a, t);
    if (line->figure != nullptr)
        line->figure->undo_manager.record_scissors_line(line, a, t, p, q);
}

void cut_surface_part(line_class* line, int32_t a, float t)
{
    part_class* part = as_part(line->parent());
    if (part == nullptr || t < 0.0f || t > 1.0f)
        return;
    // A line too short for segment a would leave the surface's lines out of
    // step (and its undo without the points it needs): no cut at all then.
    for (shape_class* child : children(part))
        if (child->is_line() && !cuttable(static_cast<line_class*>(child), a, t))
            return;
    control_point_list before_a, before_b;
    for (shape_class* child : children(part)) {
        if (!child->is_line())
            continue;
        auto* each = static_cast<line_class*>(child);
        const control_point_list& points = each->control_points;
        // One entry per line child, in child order, taken before that child is cut.
        before_a.append(points[a]);
        before_b.append(points[(a + 1) % points.count()]);
        insert_point_at(each, a, t);
    }
    if (line->figure != nullptr)
        line->figure->undo_manager.record_scissors_surface(part, a, t, before_a, before_b);
    drop_cached_object(part);
    // The redraw goes to the active figure's window, which need not belong to the line's figure.
    if (figure_class* figure = active_figure(); figure != nullptr && figure->figure_window)
        figure->figure_window->redraw();
}

void split_mesh_edge(polygon_mesh_class* mesh, int32_t a, int32_t b, float t)
{
    polygon_mesh_data& data = mesh->mesh;
    // Indices outside the vertex list leave the mesh as it is.
    if (a < 0 || b < 0 || a >= data.vertices.count || b >= data.vertices.count)
        return;
    skin_rest_pose_scope rest(mesh, true, false);
    data.vertices.append(interpolate_vertex(data.vertices[a], data.vertices[b], t));
    const int32_t v = data.vertices.count - 1;
    // Walking backwards keeps remove_at from skipping the entry after a removed one; every edge
    // joining a and b goes, duplicates included.
    for (int32_t i = data.edges.count - 1; i >= 0; --i)
        if (data.edges[i].joins(a, b))
            data.edges.remove_at(i);
    data.edges.append(mesh_edge(a, v));
    data.edges.append(mesh_edge(v, b));
    for (polygon_mesh_face& face : data.faces)
        face.insert_vertex_on_edge(data, a, v, b);
    drop_cached_object(mesh);
}
