/*
 * Undo and redo of cuts and of edits that add to a shape. Each action keeps the shape's specifier
 * path and, in most cases, the selection instead of pointers, and finds the shape again on every
 * call. Most steps restore the selection (the bevel selects the line alone), call
 * refresh_after_edit(true), edit the control points or mesh lists, drop the cached object of a
 * part or mesh where needed, and redraw. The line scissors put saved points back and re-cut with
 * insert_point_at. The mesh actions remove or re-add the last vertex and its edges, or swap whole
 * face and edge lists. The bevel unlinks the line it inserted and writes back three saved point
 * lists.
 */
#include "scene/undo/cut_actions.h"

#include <utility>

#include "foundation/shared_pointer_template.h"
#include "geometry/bevel_edge.h"
#include "scene/child_range.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/line_cuts.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/refresh_after_edit.h"
#include "scene/shape_list.h"
#include "scene/undo/tree_edit_procedures.h"

namespace {

// Gives the shape as a mesh only when its kind says polygon mesh; a null shape or any other kind
// gives nullptr, so callers skip a path that no longer resolves to a mesh.
polygon_mesh_class* as_mesh(shape_class* shape)
{
    return shape != nullptr && shape->kind() == shape_kind_polygon_mesh
               ? static_cast<polygon_mesh_class*>(shape)
               : nullptr;
}

// The lines a cut of the shape went through: the line, or a part's lines.
std::vector<line_class*> cut_lines(shape_class* shape)
{
    // The order matters: for a part, the lines come in child order, and that is the order in which
    // before_a and before_b hold one point per line. A null shape, or any shape that is neither a
    // line nor a part, gives an empty list.
    std::vector<line_class*> lines;
    if (line_class* line = as_line(shape))
        lines.push_back(line);
    else if (shape != nullptr && shape->kind() == shape_kind_part)
        for (shape_class* child : children(shape))
            if (line_class* line = as_line(child))
                lines.push_back(line);
    return lines;
}

// A line the cut at segment a covered (the cut skips shorter ones).
bool covers(const line_class* line, int32_t a)
{
    // An open line of count points has count - 1 segments, and a closed one has count because its
    // last segment wraps to point 0. For example, with 4 points, a = 3 is covered only when the
    // line is closed.
    const int32_t count = line->control_points.count();
    return a >= 0 && a < (line->control_points.closed() ? count : count - 1);
}

}  // namespace

// ---- Scissors on a line or a surface part

action_scissors_class::action_scissors_class(figure_class* figure, shape_class* shape, int32_t a, float t,
                                             const control_point_list& before_a,
                                             const control_point_list& before_b)
    : figure_(figure), path_(shape_specifier::from_shape(shape)),
      selection_(shape_specifier_list::from_shapes(figure->selection)), index_(a), parameter_(t),
      before_a_(before_a), before_b_(before_b)
{}

// Each cut inserted one point at index + 1, so undo removes it and writes the saved points back at
// index and the point after it. n moves on only for lines actually restored, so it stays in step
// with the saved lists.
void action_scissors_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    shape_class* shape = resolve_shape_specifier(path_);
    int32_t n = 0;
    for (line_class* line : cut_lines(shape)) {
        control_point_list& points = line->control_points;
        // The cut line has one point more than the segment needs.
        if (index_ + 2 > points.count() || n >= before_a_.count())
            continue;
        // The point is removed first, so that index + 1 again names the point that followed the
        // segment before the cut.
        points.remove(index_ + 1);
        points[index_] = before_a_[n];
        // The modulo handles a closed line cut on its wrapping segment. For example, a 4-point
        // closed line cut at 3 has 5 points; removing point 4 leaves 4, and (3 + 1) % 4 writes
        // before_b into point 0.
        points[(index_ + 1) % points.count()] = before_b_[n];
        ++n;
    }
    // A part's object is built from its lines, so its cache is dropped and rebuilt from the
    // restored points.
    if (shape != nullptr && shape->kind() == shape_kind_part)
        drop_cached_object(shape);
    redraw_figure(figure_);
}

void action_scissors_class::redo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    // The shape is found again from its path on each call, since the action keeps no pointer to
    // it.
    shape_class* shape = resolve_shape_specifier(path_);
    // Cut again without recording: this is the recorded cut.
    for (line_class* line : cut_lines(shape))
        if (covers(line, index_))
            insert_point_at(line, index_, parameter_);
    if (shape != nullptr && shape->kind() == shape_kind_part)
        drop_cached_object(shape);
    redraw_figure(figure_);
}

// ---- Scissors on a polygon mesh

action_scissors_polygonmesh_class::action_scissors_polygonmesh_class(figure_class* figure,
                                                                     polygon_mesh_class* mesh, int32_t a,
                                                                     int32_t b, float t)
    : figure_(figure), path_(shape_specifier::from_shape(mesh)),
      selection_(shape_specifier_list::from_shapes(figure->selection)), a_(a), b_(b), parameter_(t)
{}

// The split added its vertex as the last one, so removing it shifts no other vertex number. Every
// face corner and every edge that refers to it is removed, the original edge (a, b) is added back,
// and then the vertex itself goes. An empty or missing mesh is left alone.
void action_scissors_polygonmesh_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    polygon_mesh_class* mesh = as_mesh(resolve_shape_specifier(path_));
    if (mesh == nullptr || mesh->mesh.vertices.count == 0)
        return;
    polygon_mesh_data& data = mesh->mesh;
    const int32_t v = data.vertices.count - 1;
    // Corners are walked backwards, so remove_at never shifts a corner that has not been checked
    // yet. A face's uv entry is removed only when the face has one at that corner.
    for (polygon_mesh_face& face : data.faces)
        for (int32_t i = face.vertex_number.count - 1; i >= 0; --i)
            if (face.corner(i) == v) {
                face.vertex_number.remove_at(i);
                if (face.uv.count > i)
                    face.uv.remove_at(i);
            }
    for (int32_t i = data.edges.count - 1; i >= 0; --i)
        if (data.edges[i].touches(v))
            data.edges.remove_at(i);
    // The original edge comes back at the end of the edge list, not at its old place.
    data.edges.append(mesh_edge(a_, b_));
    data.vertices.remove_at(v);
    drop_cached_object(mesh);
    redraw_figure(figure_);
}

void action_scissors_polygonmesh_class::redo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    if (polygon_mesh_class* mesh = as_mesh(resolve_shape_specifier(path_)))
        split_mesh_edge(mesh, a_, b_, parameter_);
    redraw_figure(figure_);
}

// ---- Append vertex

action_append_vertex_class::action_append_vertex_class(figure_class* figure, polygon_mesh_class* mesh)
    : figure_(figure), path_(shape_specifier::from_shape(mesh)),
      selection_(shape_specifier_list::from_shapes(figure->selection)),
      from_vertex_(mesh->mesh.edges.count > 0 ? mesh->mesh.edges.last().vertex0 : 0),
      position_(mesh->mesh.vertices.count > 0 ? mesh->mesh.vertices.last().position : vec3())
{}

// The constructor ran after the append: it took from_vertex_ from the last edge's vertex0 (0 when
// there were no edges) and position_ from the last vertex. Undo pops one edge and one vertex, each
// only when there is one to pop.
void action_append_vertex_class::undo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    if (polygon_mesh_class* mesh = as_mesh(resolve_shape_specifier(path_))) {
        if (mesh->mesh.edges.count > 0)
            mesh->mesh.edges.remove_last();
        if (mesh->mesh.vertices.count > 0)
            mesh->mesh.vertices.remove_last();
    }
    redraw_figure(figure_);
}

void action_append_vertex_class::redo()
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    if (polygon_mesh_class* mesh = as_mesh(resolve_shape_specifier(path_))) {
        mesh->mesh.vertices.append(mesh_vertex(position_, 1.0f));
        // The edge runs from the saved vertex to the vertex just appended, whose index is the new
        // count minus one.
        mesh->mesh.edges.append(mesh_edge(from_vertex_, mesh->mesh.vertices.count - 1));
    }
    redraw_figure(figure_);
}

// ---- Bevel

action_do_bevel_class::action_do_bevel_class(figure_class* figure, line_class* line, bool round, float radius,
                                             control_point_list previous, control_point_list points,
                                             control_point_list next)
    : figure_(figure), path_(shape_specifier::from_shape(line)), round_(round ? 1 : 0),
      radius_(radius), lists_{std::move(previous), std::move(points), std::move(next)}
{
    // Each saved list stores its skin references, so that undo can resolve them against the figure
    // after the list is copied back.
    for (control_point_list& list : lists_)
        list.store_skin_references();
}

namespace {

// The sibling on that side, stepping over one shape that is no line (the ring head).
line_class* line_beside(shape_class* shape, bool after)
{
    // Only one shape that is not a line is stepped over. If the next one is not a line either, or
    // there is no sibling at all, as_line gives nullptr.
    shape_class* beside = after ? shape->next_sibling() : shape->previous_sibling();
    if (beside != nullptr && !beside->is_line())
        beside = after ? beside->next_sibling() : beside->previous_sibling();
    return as_line(beside);
}

}  // namespace

// The bevel put its new line right after the bevelled one. Undo forgets and unlinks that line,
// then writes the saved previous, line and next point lists back into the line and its neighbours.
void action_do_bevel_class::undo()
{
    line_class* line = as_line(resolve_shape_specifier(path_));
    if (line == nullptr)
        return;
    figure_->selection.assign_single(line);
    refresh_after_edit(true);
    if (line_class* inserted = as_line(line->next_sibling())) {
        // The held pointer keeps a reference to the inserted line while forget_subtree and unlink
        // run.
        shared_pointer_template<shape_class> held(inserted);
        forget_subtree(figure_, inserted);
        inserted->unlink();
    }
    // The neighbours are looked up only after the inserted line is gone, so the next neighbour is
    // the original one. The order of targets matches lists_ (previous, line, next), and a missing
    // neighbour is skipped.
    line_class* targets[3] = {line_beside(line, false), line, line_beside(line, true)};
    for (int32_t i = 0; i < 3; ++i) {
        if (targets[i] == nullptr)
            continue;
        targets[i]->control_points.assign(lists_[i]);
        targets[i]->control_points.resolve_skin_references(figure_, nullptr);
    }
    // The lines belong to a part, so the parent's cached object is dropped.
    drop_cached_object(line->parent());
    redraw_figure(figure_);
}

void action_do_bevel_class::redo()
{
    line_class* line = as_line(resolve_shape_specifier(path_));
    if (line == nullptr)
        return;
    figure_->selection.assign_single(line);
    refresh_after_edit(true);
    // The bevel is made again with the stored settings; round_ holds 0 or 1.
    bevel_line_edge(line, round_ != 0, radius_);
    drop_cached_object(line->parent());
    redraw_figure(figure_);
}

// ---- Replace faces and edges

action_replace_faces_edges_class::action_replace_faces_edges_class(
    figure_class* figure, polygon_mesh_class* mesh, const list_template<polygon_mesh_face>& old_faces,
    const list_template<mesh_edge>& old_edges)
    : figure_(figure), old_faces_(old_faces), new_faces_(mesh->mesh.faces), old_edges_(old_edges),
      new_edges_(mesh->mesh.edges), selection_(shape_specifier_list::from_shapes(figure->selection)),
      path_(shape_specifier::from_shape(mesh))
{}

// Shared by undo and redo. It overwrites both lists wholesale with the stored copies and leaves
// the vertices untouched.
void action_replace_faces_edges_class::write(const list_template<polygon_mesh_face>& faces,
                                             const list_template<mesh_edge>& edges)
{
    restore_selection(figure_, selection_);
    refresh_after_edit(true);
    if (polygon_mesh_class* mesh = as_mesh(resolve_shape_specifier(path_))) {
        mesh->mesh.faces = faces;
        mesh->mesh.edges = edges;
        drop_cached_object(mesh);
    }
    redraw_figure(figure_);
}
