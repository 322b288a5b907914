// The scene interface's lines, contours and polygon meshes: built piece by
// piece inside a creation session and held by the figure's session until
// their end operation links them at the insertion point. The mesh
// operations also extend the active polygon mesh when none is being built.

#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "geometry/meshes_class.h"
#include "interfaces/contour_builder.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/creation_session_discard.h"
#include "scene/drop_cached_objects.h"
#include "scene/figure_class.h"
#include "scene/inherit_wireframe_color.h"
#include "scene/line_class.h"
#include "scene/polygon_mesh_class.h"

namespace {

constexpr const char* here = "source/sceneinterface";

void free_contour_builder(contour_builder* builder)
{
    delete builder;
}

// The session's one reference on what it builds, taken over by the caller.
template <typename Shape> shared_pointer_template<Shape> take_from_session(Shape*& field)
{
    shared_pointer_template<Shape> held;
    held.adopt(field);
    field = nullptr;
    return held;
}

// ---- Lines

creation_session_record& open_session(figure_class& figure)
{
    if (!figure.creation_session.is_open())
        throw zolve_error(414, here, __LINE__);
    return figure.creation_session;
}

line_class& line_under_construction(figure_class& figure)
{
    creation_session_record& session = open_session(figure);
    if (!session.line)
        throw zolve_error(414, here, __LINE__);
    return *session.line;
}

void refuse_when_building(const creation_session_record& session)
{
    if (session.line || session.polygon_mesh)
        throw zolve_error(414, here, __LINE__);
}

// One handle pair of a new control point: none when both handles are
// missing; else free handles (a missing one at the position), linked when
// they are nearly collinear, and none again when both sit on the position.
void set_handle_pair(int32_t& kind, vec3& in, vec3& out, const vec3& position, const vec3* a, const vec3* b)
{
    if (!a && !b) {
        kind = handle_kind_none;
        return;
    }
    in = a ? *a : position;
    out = b ? *b : position;
    kind = nearly_collinear(in - position, out - position) ? handle_kind_linked : handle_kind_independent;
    if (in == position && out == position)
        kind = handle_kind_none;
}

// ---- Contours

contour_builder& contour_under_construction(figure_class& figure)
{
    line_under_construction(figure);
    if (!figure.creation_session.contour)
        throw zolve_error(414, here, __LINE__);
    return *figure.creation_session.contour;
}

vec3 position_of(const contour_point& point)
{
    return vec3(point.x, point.y, point.z);
}

contour_point midpoint(const contour_point& a, const contour_point& b, bool on_curve)
{
    contour_point m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.z = (a.z + b.z) * 0.5f;
    m.on_curve = on_curve ? 1 : 0;
    m.implied = on_curve ? 1 : 0;
    return m;
}

// ---- Polygon meshes

// The mesh the mesh operations work on: the one under construction, else
// the active shape when it is a polygon mesh (in the tree: its changes go
// under the scene lock).
struct mesh_target {
    polygon_mesh_class* mesh;
    bool active;
};

mesh_target find_mesh_target(figure_class& figure)
{
    if (figure.creation_session.polygon_mesh)
        return {figure.creation_session.polygon_mesh, false};
    shape_class* shape = figure.first_selected();
    if (shape && shape->kind() == shape_kind_polygon_mesh)
        return {static_cast<polygon_mesh_class*>(shape), true};
    throw zolve_error(414, here, __LINE__);
}

// Building a mesh needs the session it was begun in; the active mesh needs none.
mesh_target find_building_target(figure_class& figure)
{
    mesh_target target = find_mesh_target(figure);
    if (!target.active)
        open_session(figure);
    return target;
}

void check_vertex_index(const polygon_mesh_class& mesh, int32_t index)
{
    if (index < 0 || index >= mesh.mesh.vertices.count)
        throw zolve_error(414, here, __LINE__);
}

void add_face_to(const mesh_target& target, int32_t count, const int32_t* corners)
{
    if (target.active) {
        target.mesh->add_face(count, corners);
        return;
    }
    polygon_mesh_face face;
    for (int32_t k = 0; k < count; ++k)
        face.vertex_number.push_back(corners[k]);
    target.mesh->mesh.add_face(face);
}

// The grid's points as vertices, one face per cell and the cell sides as
// edges, each once. A closed flag wraps the last row (column) to the first;
// on a single row (column) it is taken as open, which would otherwise give
// faces and edges from a vertex to itself.
void add_grid(polygon_mesh_data& mesh, const meshes_class& grid)
{
    const int32_t nu = grid.rows, nv = grid.columns;
    if (nu <= 0 || nv <= 0)
        return;
    const bool cu = grid.closed_across != 0 && nu > 1;
    const bool cv = grid.closed_along != 0 && nv > 1;
    const int32_t base = mesh.vertices.count;
    auto at = [&](int32_t i, int32_t j) { return base + (i % nu) * nv + (j % nv); };
    const int32_t row_steps = cu ? nu : nu - 1;
    const int32_t column_steps = cv ? nv : nv - 1;

    mesh.vertices.reserve(base + nu * nv);
    for (int32_t i = 0; i < nu; ++i)
        for (int32_t j = 0; j < nv; ++j)
            mesh.add_vertex(mesh_vertex(grid.node(i, j).position, 1.0f));

    mesh.faces.reserve(mesh.faces.count + row_steps * column_steps);
    for (int32_t i = 0; i < row_steps; ++i)
        for (int32_t j = 0; j < column_steps; ++j) {
            polygon_mesh_face face;
            face.vertex_number.push_back(at(i, j));
            face.vertex_number.push_back(at(i, j + 1));
            face.vertex_number.push_back(at(i + 1, j + 1));
            if (at(i + 1, j) != at(i + 1, j + 1))
                face.vertex_number.push_back(at(i + 1, j));
            mesh.add_face(face);
        }

    mesh.edges.reserve(mesh.edges.count + nv * row_steps + nu * column_steps);
    for (int32_t j = 0; j < nv; ++j)
        for (int32_t i = 0; i < row_steps; ++i)
            mesh.add_edge(mesh_edge(at(i, j), at(i + 1, j)));
    for (int32_t i = 0; i < nu; ++i)
        for (int32_t j = 0; j < column_steps; ++j)
            mesh.add_edge(mesh_edge(at(i, j), at(i, j + 1)));
}

}  // namespace

// ---- Lines (224-226, 393, 394)

shape_class* scene_interface::begin_line(const char* name, bool closed, void*)
{
    figure_class& figure = open_figure();
    refuse_when_building(open_session(figure));
    // A line may go into a surface part, never into the master-surface part.
    leave_special_parts(false);
    shared_pointer_template<line_class> line(new line_class(&figure));
    if (name)
        line->rename(name);
    line->set_closed(closed);
    line->set_hole(false);
    figure.set_modified(false);
    // The session holds the line by its one reference until the line ends.
    figure.creation_session.line = line.detach();
    return figure.creation_session.line;
}

void scene_interface::append_control_point(const vec3& position, const vec3* handle_a, const vec3* handle_b,
                                           const vec3* second_handle_a, const vec3* second_handle_b, void*)
{
    figure_class& figure = open_figure();
    line_class& line = line_under_construction(figure);
    control_point_class point(position);
    set_handle_pair(point.handle_kind, point.in_handle_point, point.out_handle_point, position, handle_a, handle_b);
    set_handle_pair(point.lateral_kind, point.lateral_in_handle_point, point.lateral_out_handle_point, position,
                    second_handle_a, second_handle_b);
    line.control_points.append(point);
    figure.set_modified(false);
}

void scene_interface::end_line(void*)
{
    figure_class& figure = open_figure();
    line_under_construction(figure);
    shared_pointer_template<line_class> line = take_from_session(figure.creation_session.line);
    for (control_point_class& point : line->control_points)
        point.selected = 0;
    link_created(line.get());
    inherit_wireframe_color(line.get());
    shape_class* parent = line->parent();
    // A surface part is rebuilt with its new line.
    if (parent && parent->is_surface_part())
        drop_cached_object(parent);
    figure.set_modified(false);
}

int32_t scene_interface::get_line_point_count(void*)
{
    return line_under_construction(open_figure()).control_points.count();
}

void scene_interface::abandon_line(void*)
{
    figure_class& figure = open_figure();
    line_under_construction(figure);
    // Never linked: the session's reference was the only one.
    take_from_session(figure.creation_session.line);
    if (figure.creation_session.contour)
        figure.creation_session.contour->line = nullptr;
}

// ---- Contours (227-229)

shape_class* scene_interface::begin_contour(const char* name, bool hole, void*)
{
    figure_class& figure = open_figure();
    creation_session_record& session = open_session(figure);
    refuse_when_building(session);
    // Checked before the line is begun, so that a refusal leaves nothing behind.
    if (session.contour)
        throw zolve_error(414, here, __LINE__);
    auto* line = static_cast<line_class*>(begin_line(name, true));
    line->set_hole(hole);
    set_contour_builder_deleter(free_contour_builder);
    session.contour = new contour_builder(line);
    figure.set_modified(false);
    return line;
}

void scene_interface::append_contour_point(bool on_curve, float x, float y, float z, void*)
{
    figure_class& figure = open_figure();
    contour_builder& builder = contour_under_construction(figure);
    contour_point point;
    point.x = x;
    point.y = y;
    point.z = z;
    point.on_curve = on_curve ? 1 : 0;
    list_template<contour_point>& points = builder.points;
    if (points.empty()) {
        // A contour starts on the curve.
        if (on_curve)
            points.append(point);
    } else {
        // The points alternate: two in a row of one kind get the midpoint
        // between them, of the other kind.
        const contour_point last = points.last();
        if ((last.on_curve != 0) == on_curve)
            points.append(midpoint(last, point, !on_curve));
        points.append(point);
    }
    figure.set_modified(false);
}

void scene_interface::end_contour(void*)
{
    figure_class& figure = open_figure();
    contour_builder& builder = contour_under_construction(figure);
    line_class& line = *figure.creation_session.line;
    list_template<contour_point>& points = builder.points;
    if (points.count >= 2) {
        const contour_point& first = points.unchecked(0);
        const contour_point& last = points.last();
        if (last.x == first.x && last.y == first.y && last.z == first.z && last.on_curve == first.on_curve)
            points.remove_last();
    }
    // Each quadratic segment becomes the cubic one it equals: the handles
    // lie two thirds of the way towards the neighbouring points.
    const int32_t n = points.count;
    line.control_points.reserve(line.control_points.count() + n);
    for (int32_t i = 0; i < n; ++i) {
        const contour_point& p = points.unchecked(i);
        if (!p.on_curve)
            continue;
        const vec3 at = position_of(p);
        const vec3 previous = position_of(points.unchecked((i + n - 1) % n));
        const vec3 next = position_of(points.unchecked((i + 1) % n));
        control_point_class point(at);
        point.handle_kind = p.implied ? handle_kind_linked : handle_kind_independent;
        point.in_handle_point = at + (previous - at) * 0.6667f;
        point.out_handle_point = at + (next - at) * 0.6667f;
        line.control_points.append(point);
    }
    discard_contour_builder(figure.creation_session);
    end_line();
    figure.set_modified(false);
}

// ---- Polygon meshes (366-369, 377-380, 400, 405)

int32_t scene_interface::begin_polygon_mesh(const char* name, void*)
{
    figure_class& figure = open_figure();
    refuse_when_building(open_session(figure));
    leave_special_parts(true);
    shared_pointer_template<polygon_mesh_class> mesh(new polygon_mesh_class(&figure));
    if (name)
        mesh->rename(name);
    // Listed now, so that end_creating records it once it is linked.
    const int32_t listed = list_created(mesh.get());
    figure.set_modified(false);
    figure.creation_session.polygon_mesh = mesh.detach();
    return listed;
}

void scene_interface::add_mesh_vertex(const vec3& position, void*)
{
    mesh_target target = find_building_target(open_figure());
    if (target.active)
        target.mesh->add_vertex(position);
    else
        target.mesh->mesh.add_vertex(mesh_vertex(position, 1.0f));
}

void scene_interface::add_mesh_edge(int32_t a, int32_t b, void*)
{
    mesh_target target = find_building_target(open_figure());
    check_vertex_index(*target.mesh, a);
    check_vertex_index(*target.mesh, b);
    if (target.active)
        target.mesh->connect_vertices(a, b);
    else
        target.mesh->mesh.split_faces_between(a, b);
}

void scene_interface::end_polygon_mesh(void*)
{
    figure_class& figure = open_figure();
    creation_session_record& session = open_session(figure);
    if (!session.polygon_mesh)
        throw zolve_error(414, here, __LINE__);
    shared_pointer_template<polygon_mesh_class> mesh = take_from_session(session.polygon_mesh);
    // Listed by begin_polygon_mesh already.
    link_created(mesh.get(), false);
    inherit_wireframe_color(mesh.get());
    figure.set_modified(false);
}

void scene_interface::add_mesh_quad(int32_t a, int32_t b, int32_t c, int32_t d, void*)
{
    mesh_target target = find_building_target(open_figure());
    if (a == b || a == c || a == d || b == c || b == d)
        return;
    for (int32_t index : {a, b, c, d})
        check_vertex_index(*target.mesh, index);
    // On the mesh being built a quad whose last two corners are one is the
    // triangle of the first three; the active mesh takes the four as given.
    const int32_t corners[4] = {a, b, c, d};
    add_face_to(target, c == d && !target.active ? 3 : 4, corners);
}

void scene_interface::add_mesh_triangle(int32_t a, int32_t b, int32_t c, void*)
{
    mesh_target target = find_building_target(open_figure());
    if (a == b || a == c || b == c)
        return;
    for (int32_t index : {a, b, c})
        check_vertex_index(*target.mesh, index);
    const int32_t corners[3] = {a, b, c};
    add_face_to(target, 3, corners);
}

void scene_interface::add_mesh_face(int32_t count, const int32_t* indices, void*)
{
    mesh_target target = find_building_target(open_figure());
    if (count < 3 || !indices)
        throw zolve_error(414, here, __LINE__);
    for (int32_t k = 0; k < count; ++k)
        check_vertex_index(*target.mesh, indices[k]);
    add_face_to(target, count, indices);
}

void scene_interface::set_mesh_smoothing_angle(float angle, void*)
{
    mesh_target target = find_mesh_target(open_figure());
    if (target.active)
        target.mesh->set_threshold(angle);
    else
        target.mesh->mesh.set_threshold(angle);
}

void scene_interface::rebuild_mesh_edges(void*)
{
    mesh_target target = find_mesh_target(open_figure());
    if (target.active)
        target.mesh->rebuild_edges();
    else
        target.mesh->mesh.rebuild_edges();
}

void scene_interface::add_mesh_grid(meshes_interface* grid, void*)
{
    figure_class& figure = open_figure();
    mesh_target target = find_mesh_target(figure);
    if (!grid)
        return;
    meshes_class* source = grid->grid();
    if (!source)
        throw zolve_error(414, "source/meshesinterface", __LINE__);
    if (!target.active) {
        add_grid(target.mesh->mesh, *source);
        return;
    }
    {
        lock_guard guard(&figure.scene_lock, "sceneinterface", __LINE__);
        add_grid(target.mesh->mesh, *source);
    }
    target.mesh->invalidate_display_cache();
}
