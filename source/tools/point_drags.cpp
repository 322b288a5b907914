/*
 * Two drags of the modify tool on control points. control_point_dragging_class saves the points at
 * begin. At each update it reloads them and moves the selected ones by the pointer's total offset,
 * and end records one undo step. new_control_point_dragging_class, on a line, turns the pressed
 * point's handles into a linked pair that follows the pointer. On a polygon mesh it appends a
 * vertex and an edge that follow the pointer or snap onto a vertex under it. At the release it
 * either keeps the new vertex or splits faces along the new edge.
 */
#include "tools/point_drags.h"

#include "foundation/lock_guard.h"
#include "platform/cursors.h"
#include "platform/tool_window_table.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/view_projection.h"
#include "scene/world_matrices.h"
#include "tools/pick_drag_cursors.h"
#include "tools/xor_overlay_scope.h"
#include "views/figure_window_class.h"

void drop_selected_point_caches(figure_class& figure)
{
    // Only shapes with a point selection changed, so only their caches go.
    for (shape_class* shape : figure.selection)
        if (shape->has_point_selection())
            drop_cached_objects(shape);
}

namespace {

// A new vertex at the position with the bindings of the vertex it comes from.
mesh_vertex fresh_vertex(const mesh_vertex& from, const vec3& position)
{
    // The vertex is copied so it keeps the source's bindings. Its selection, touch, deletion and
    // crease state are then cleared, and its weight goes back to 1.
    mesh_vertex vertex(from);
    vertex.position = position;
    vertex.weight = 1.0f;
    vertex.selected = false;
    vertex.touched = false;
    vertex.deleted = false;
    vertex.crease_count = 0;
    return vertex;
}

}  // namespace

// ---- Moving the selected points

control_point_dragging_class::control_point_dragging_class(figure_window_class* window, shape_class* pressed,
                                                           int32_t point_index, point press, uint32_t press_time,
                                                           int32_t pane, const vec3& start, const vec3* origin)
    : dragging_tracker_class(window, press, press_time, pane, start, origin), shape(pressed)
{
    // A handle of a ball or camera joint moves on its own, whatever is selected.
    if (shape && shape->kind() == shape_kind_part && point_index > 0) {
        // This only counts for handles, index above 0, of a ball or camera joint; index 0 and any
        // other joint type move with the whole selection.
        const int32_t type = static_cast<part_class*>(shape)->joint.type;
        single_shape = type == joint_ball || type == joint_camera;
    }
}

bool control_point_dragging_class::snap_reference(vec3& reference)
{
    // Snapping is measured from where the press began.
    reference = start_point;
    return true;
}

bool control_point_dragging_class::begin()
{
    if (!figure)
        return false;
    // The stream is written in the order update reads it back: the one shape alone, or each
    // selected shape in selection order.
    if (single_shape)
        shape->save_points(saved_points, true, false);
    else
        for (shape_class* s : figure->selection)
            s->save_points(saved_points, true, true);
    return true;
}

void control_point_dragging_class::update(const vec3& p, int32_t, int32_t)
{
    if (!figure)
        return;
    // Rewound every time: each update starts over from the saved points, so the points move by the
    // total offset and steps never pile up.
    saved_points.seek(0);
    // The offset is from the press, not from the last update: a start at (1,0,0) and a pointer at
    // (3,0,0) move the points by 2 along x, whatever path the drag took.
    const mat4 move(p - start_point);
    auto apply = [&](int32_t flags) {
        // The wireframe is drawn before and after the move with the same flags: in XOR the first
        // draw erases the old lines and the second shows the moved ones.
        if (single_shape) {
            if (flags)
                shape->draw_wireframe(shape_world_matrix(shape), flags);
            shape->load_points(saved_points, true, false);
            shape->move_selected_points(move, false);
            if (flags)
                shape->draw_wireframe(shape_world_matrix(shape), flags);
            return;
        }
        if (flags)
            figure->selection.draw_wireframes(flags);
        for (shape_class* s : figure->selection) {
            s->load_points(saved_points, true, true);
            s->move_selected_points(move, true);
        }
        if (flags)
            figure->selection.draw_wireframes(flags);
    };
    // Not drawn when a repaint of every pane waits: it would draw over all of it.
    if (figure_window && !overlay_repainted_anyway(*figure_window)) {
        xor_overlay_scope scope(*figure_window, true);
        apply(scope.draw_flags | 0xA0);
    } else {
        apply(0);
    }
    // Only the selection path drops caches here; the lone joint's cache is left alone.
    if (!single_shape)
        drop_selected_point_caches(*figure);
}

void control_point_dragging_class::end()
{
    // A press without movement changed nothing, so no undo step is made.
    if (!figure || !moved_flag)
        return;
    commit(
        [](dragging_tracker_class& drag, void*) {
            auto& self = static_cast<control_point_dragging_class&>(drag);
            shape_list shapes;
            if (self.single_shape)
                shapes.append(self.shape);
            else
                shapes = self.figure->selection;
            // The last argument tells the record whether the stream holds every selected shape or
            // just the one.
            self.figure->undo_manager.record_modify_control_points(shapes, self.saved_points, !self.single_shape);
        },
        nullptr);
    // A moved camera joint changes the view.
    update_view_matrices(*figure);
    redraw();
}

// ---- Pulling handles or an edge out of a point

new_control_point_dragging_class::new_control_point_dragging_class(figure_window_class* window,
                                                                   shape_class* pressed, int32_t index,
                                                                   point press, uint32_t press_time, int32_t pane,
                                                                   const vec3& start, const vec3* origin)
    : dragging_tracker_class(window, press, press_time, pane, start, origin), shape(pressed), point_index(index)
{
}

bool new_control_point_dragging_class::snaps()
{
    // Only mesh drags snap; a line's handle pull takes the raw pointer position.
    return shape && shape->kind() == shape_kind_polygon_mesh;
}

bool new_control_point_dragging_class::snap_reference(vec3& reference)
{
    reference = start_point;
    return true;
}

bool new_control_point_dragging_class::begin()
{
    if (!figure || !shape)
        return false;
    // Any other kind leaves begun_ false, so update and end do nothing.
    if (shape->kind() == shape_kind_line)
        begun_ = begin_line();
    else if (shape->kind() == shape_kind_polygon_mesh)
        begun_ = begin_mesh();
    return begun_;
}

bool new_control_point_dragging_class::begin_line()
{
    auto* line = static_cast<line_class*>(shape);
    // An out-of-range index fails begin, and the whole drag does nothing.
    if (point_index < 0 || point_index >= line->control_points.count())
        return false;
    // Copied before any change, for the undo record at end.
    original_point = line->control_points[point_index];
    // The matrix includes the point's skin bindings, so the view position and its inverse follow
    // the posed point.
    const mat4 m = skin_world_matrix(original_point.skin_bindings, line) * figure->view_matrix();
    view_position = transform_point(original_point.position(), m);
    to_shape = m.inverse();
    return true;
}

bool new_control_point_dragging_class::begin_mesh()
{
    auto* mesh = static_cast<polygon_mesh_class*>(shape);
    if (point_index < 0 || point_index >= mesh->mesh.vertices.count)
        return false;
    const mesh_vertex& picked = mesh->mesh.vertices[point_index];
    mesh_vertex added = fresh_vertex(picked, picked.position);
    const mat4 m = skin_world_matrix(picked.skin_bindings, mesh) * figure->view_matrix();
    view_position = transform_point(picked.position, m);
    to_shape = m.inverse();
    {
        lock_guard lock(&figure->scene_lock, "point_drags", __LINE__);
        // Vertex and edge are appended under the scene lock together. The edge joins the picked
        // vertex to the new one, which starts on top of it.
        mesh->mesh.vertices.append(added);
        mesh->mesh.edges.append(mesh_edge(point_index, mesh->mesh.vertices.count - 1));
    }
    appended_vertex = 1;
    return true;
}

void new_control_point_dragging_class::update(const vec3& p, int32_t x, int32_t y)
{
    if (!begun_)
        return;
    if (shape->kind() == shape_kind_line)
        update_line(p);
    else
        update_mesh(p, x, y);
}

void new_control_point_dragging_class::update_line(const vec3& p)
{
    auto* line = static_cast<line_class*>(shape);
    if (point_index >= line->control_points.count())
        return;
    control_point_class& point = line->control_points[point_index];
    point.handle_kind = handle_kind_linked;
    point.out_handle_point = transform_point(p, to_shape);
    // The in handle mirrors the out handle through the point: with the point at (0,0,0) in view
    // and the pointer at (2,1,0), out goes to (2,1,0) and in to (-2,-1,0), both mapped back into
    // the shape.
    point.in_handle_point = transform_point(view_position * 2.0f - p, to_shape);
    drop_cached_objects(line);
}

void new_control_point_dragging_class::update_mesh(const vec3& p, int32_t x, int32_t y)
{
    auto* mesh = static_cast<polygon_mesh_class*>(shape);
    // The temporary vertex, if there is one, is left out of picking along with the source vertex,
    // so the edge can't snap onto either end of itself.
    const int32_t temporary = appended_vertex ? mesh->mesh.vertices.count - 1 : -1;
    const int32_t under = mesh->pick_vertex(pane, x, y, point_index, temporary);
    {
        lock_guard lock(&figure->scene_lock, "point_drags", __LINE__);
        // Nothing under the pointer: the edge ends on a vertex that follows the pointer. That
        // vertex is appended again if an earlier snap removed it.
        if (under < 0) {
            const vec3 position = transform_point(p, to_shape);
            if (appended_vertex) {
                mesh->mesh.vertices.last().position = position;
            } else {
                mesh->mesh.vertices.append(fresh_vertex(mesh->mesh.vertices[point_index], position));
            }
            mesh->mesh.edges.last().vertex1 = mesh->mesh.vertices.count - 1;
            appended_vertex = 1;
        } else {
            // A vertex is under the pointer: the temporary vertex goes, and the edge ends on that
            // vertex instead.
            if (appended_vertex)
                mesh->mesh.vertices.remove_last();
            appended_vertex = 0;
            mesh->mesh.edges.last().vertex1 = under;
        }
    }
    // The first cursor shows a free end, the second a snap.
    set_cursor(under < 0 ? pick_drag_cursor_a() : pick_drag_cursor_b());
    drop_selected_point_caches(*figure);
    drop_cached_objects(mesh);
}

void new_control_point_dragging_class::end()
{
    if (!begun_)
        return;
    // The handles are already in place, so the undo record needs only the point as it was.
    if (shape->kind() == shape_kind_line) {
        auto* line = static_cast<line_class*>(shape);
        commit(
            [](dragging_tracker_class& drag, void*) {
                auto& self = static_cast<new_control_point_dragging_class&>(drag);
                self.figure->undo_manager.record_replace_control_point(static_cast<line_class*>(self.shape),
                                                                       self.point_index, self.original_point);
            },
            nullptr);
        drop_cached_objects(line);
        return;
    }
    end_mesh();
}

void new_control_point_dragging_class::end_mesh()
{
    auto* mesh = static_cast<polygon_mesh_class*>(shape);
    // The edge ends on the new vertex, so the append is the whole change to record.
    if (appended_vertex) {
        commit([](dragging_tracker_class& drag,
                  void*) { drag.figure->undo_manager.record_append_vertex(static_cast<polygon_mesh_class*>(
                               static_cast<new_control_point_dragging_class&>(drag).shape)); },
               nullptr);
        flag_tool_window(skin_entry);
        return;
    }
    // Snapped: the temporary edge comes off again, and its end vertex becomes the far end of a
    // face split from the source vertex.
    int32_t other = -1;
    {
        lock_guard lock(&figure->scene_lock, "point_drags", __LINE__);
        if (mesh->mesh.edges.count > 0) {
            other = mesh->mesh.edges.last().vertex1;
            mesh->mesh.edges.remove_last();
        }
    }
    // Copied after the temporary edge is gone but before the split, so the undo record holds the
    // faces and edges from before the drag.
    const list_template<polygon_mesh_face> old_faces = mesh->mesh.faces;
    const list_template<mesh_edge> old_edges = mesh->mesh.edges;
    // other stays -1 when no edge was left to remove, and then nothing is split.
    if (other >= 0) {
        lock_guard lock(&figure->scene_lock, "point_drags", __LINE__);
        mesh->mesh.split_faces_between(point_index, other);
    }
    // The commit callback is a lambda without captures, so the copies reach it through the void
    // pointer.
    struct context_record {
        const list_template<polygon_mesh_face>& faces;
        const list_template<mesh_edge>& edges;
    } context{old_faces, old_edges};
    commit(
        [](dragging_tracker_class& drag, void* data) {
            auto* c = static_cast<context_record*>(data);
            drag.figure->undo_manager.record_replace_faces_edges(
                c->faces, c->edges, static_cast<polygon_mesh_class*>(static_cast<new_control_point_dragging_class&>(drag).shape));
        },
        &context);
    drop_cached_objects(mesh);
    redraw();
}
