// Editable points of lines, meshes and parts, the part operations over one
// running index of its subtree's control points, and the basic answers on
// segments, handles, flipping and rigid motion.

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/lock_guard.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/camera_class.h"
#include "scene/child_range.h"
#include "scene/control_point_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/shape_walk.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"

#include <vector>

// Base answers.

int32_t shape_class::point_count() const
{
    // The base kind has no editable points; lines, polygon meshes and parts override the count,
    // the reading and the writing below.
    return 0;
}

bool shape_class::get_point(int32_t, vec3&) const
{
    // Refused for every index, so a caller walking indices from zero reads nothing from a kind
    // without points.
    return false;
}

bool shape_class::set_point(int32_t, const vec3&)
{
    return false;
}

namespace {

// Only lines and polygon meshes are read and written in the skin rest pose by the checked
// accessors; for every other kind the scope below is opened with false.
bool has_skinned_points(const shape_class* shape)
{
    return shape->kind() == shape_kind_line || shape->kind() == shape_kind_polygon_mesh;
}

}  // namespace

bool shape_class::get_point_checked(int32_t index, vec3& out)
{
    // The scope spans only the read, so the point is taken in the rest pose for lines and meshes
    // and the pose is back before the caller sees the result.
    skin_rest_pose_scope scope(this, has_skinned_points(this), false);
    return get_point(index, out);
}

bool shape_class::set_point_checked(int32_t index, const vec3& v)
{
    // The inner block closes the rest-pose scope before the redraw notice, so the notice follows
    // the restored pose; the notice is sent even when set_point refused the index.
    bool written = false;
    {
        skin_rest_pose_scope scope(this, has_skinned_points(this), false);
        written = set_point(index, v);
    }
    // Inside an update batch the redraw waits for its end.
    invalidate_display_cache();
    return written;
}

bool shape_class::has_segments() const
{
    return false;
}

bool shape_class::has_handles() const
{
    return false;
}

void shape_class::flip() {}

// The base kind is never switched, has no line parameter (0.0) and does not move as a whole;
// overriding kinds answer for themselves.
bool shape_class::is_switched() const
{
    return false;
}

bool shape_class::has_line_parameter() const
{
    return false;
}

float shape_class::line_parameter() const
{
    return 0.0f;
}

bool shape_class::moves_rigidly() const
{
    return false;
}

// Lines.

int32_t line_class::point_count() const
{
    // Each control point contributes its own count of editable points (its anchor plus whatever
    // handles it holds), so with counts 1, 3 and 1 the line has 5.
    int32_t n = 0;
    for (const control_point_class& point : control_points)
        n += point.point_count();
    return n;
}

namespace {

// The control point holding editable point i of the line, and the offset k in it.
template <class Line, class Point>
Point* editable_point_of(Line* line, int32_t index, int32_t& k)
{
    // Walks the control points, subtracting each one's count until the index falls inside one.
    // With counts 3, 1, 3 and index 4: 4 is not below 3 (index 1), 1 is not below 1 (index 0), 0
    // is below 3, so the third point with k = 0. The template serves both the const and the
    // writable caller.
    for (Point& point : line->control_points) {
        const int32_t n = point.point_count();
        if (index < n) {
            k = index;
            return &point;
        }
        index -= n;
    }
    // An index at or past the total matches no control point.
    return nullptr;
}

}  // namespace

bool line_class::get_point(int32_t index, vec3& out) const
{
    // A negative index is refused here because the walk would otherwise take it as below the first
    // point's count and give that point with a negative offset; reading also needs an active
    // figure.
    if (!active_figure() || index < 0)
        return false;
    int32_t k = 0;
    const control_point_class* point = editable_point_of<const line_class, const control_point_class>(this, index, k);
    if (!point)
        return false;
    out = point->point_at(k);
    return true;
}

bool line_class::set_point(int32_t index, const vec3& v)
{
    if (!active_figure() || index < 0)
        return false;
    int32_t k = 0;
    control_point_class* point = editable_point_of<line_class, control_point_class>(this, index, k);
    if (!point)
        return false;
    // Writing one point of a linked control point first makes its handles independent, then writes
    // the point and asks for a redraw.
    if (point->handle_kind == handle_kind_linked)
        point->handle_kind = handle_kind_independent;
    point->point_at(k) = v;
    invalidate_display_cache();
    return true;
}

bool line_class::has_segments() const
{
    // A segment needs two control points, so an empty line or a single point has none.
    return control_points.count() >= 2;
}

bool line_class::has_handles() const
{
    for (const control_point_class& point : control_points)
        if (point.handle_kind != handle_kind_none)
            return true;
    return false;
}

void line_class::flip()
{
    control_points.reverse();
    // Toggling gives 0 or 1, so calling flip twice restores both the order and the byte (a byte
    // other than 0 or 1 becomes 0).
    flipped = flipped ? 0 : 1;
}

// Polygon meshes: the cached second record while there is one.

int32_t polygon_mesh_class::point_count() const
{
    // The count, the reader and the writer all take the subdivided copy when it exists, so an
    // index means the same vertex in each of them.
    return subdivided_copy.get() ? subdivided_copy.get()->vertices.count : mesh.vertices.count;
}

bool polygon_mesh_class::get_point(int32_t index, vec3& out) const
{
    const polygon_mesh_data& data = subdivided_copy.get() ? *subdivided_copy.get() : mesh;
    // Reading needs an active figure and an index inside the chosen record's vertices; anything
    // else gives false and leaves out untouched.
    if (!active_figure() || index < 0 || index >= data.vertices.count)
        return false;
    out = data.vertices[index].position;
    return true;
}

bool polygon_mesh_class::set_point(int32_t index, const vec3& v)
{
    polygon_mesh_data& data = subdivided_copy.get() ? *subdivided_copy.get() : mesh;
    // Unlike reading, writing needs no open figure.
    if (index < 0 || index >= data.vertices.count)
        return false;
    data.vertices[index].position = v;
    invalidate_display_cache();
    return true;
}

namespace {

// The removal runs under the figure's scene lock, tagged with the given location, when the mesh
// has a figure; a mesh without one removes without locking.
template <class Remove> void remove_under_scene_lock(polygon_mesh_class* mesh, int32_t line, Remove&& remove)
{
    if (mesh->figure) {
        lock_guard guard(&mesh->figure->scene_lock, "Shapes", line);
        remove();
    } else {
        remove();
    }
}

}  // namespace

void polygon_mesh_class::remove_vertex(int32_t index)
{
    // While a batch removal is open (removing_vertices) the vertex is only marked deleted and a
    // bad index throws; outside it a bad index is ignored and the vertex is removed at once under
    // the lock, followed by a redraw. Edges and faces follow the same pattern.
    if (removing_vertices) {
        if (index < 0 || index >= mesh.vertices.count)
            throw_index_error("shape_editable_points", __LINE__);
        mesh.vertices.unchecked(index).deleted = true;
        return;
    }
    if (index < 0 || index >= mesh.vertices.count)
        return;
    remove_under_scene_lock(this, 363, [&] { mesh.remove_vertex(index); });
    invalidate_display_cache();
}

void polygon_mesh_class::remove_edge(int32_t index)
{
    if (removing_edges) {
        if (index < 0 || index >= mesh.edges.count)
            throw_index_error("shape_editable_points", __LINE__);
        mesh.edges.unchecked(index).deleted = true;
        return;
    }
    if (index < 0 || index >= mesh.edges.count)
        return;
    remove_under_scene_lock(this, 369, [&] { mesh.remove_edge(index); });
    invalidate_display_cache();
}

void polygon_mesh_class::remove_face(int32_t index)
{
    if (removing_faces) {
        if (index < 0 || index >= mesh.faces.count)
            throw_index_error("shape_editable_points", __LINE__);
        mesh.faces.unchecked(index).deleted = true;
        return;
    }
    if (index < 0 || index >= mesh.faces.count)
        return;
    remove_under_scene_lock(this, 375, [&] { mesh.remove_face(index); });
    invalidate_display_cache();
}

// Parts: their children's points one after the other.

namespace {

// The matrix that takes a point of the part's children to where the part is placed.
mat4 part_chain(const part_class* part)
{
    // The matrix from the part's ring head up to the part's parent, as parent_chain_matrix builds
    // it from these arguments.
    return parent_chain_matrix(part->child_ring_head(), part->parent(), true, true);
}

// The shape (not a part) below top holding running editable point index, the
// index within it, and the product of the chains from its parent up to top.
struct found_point {
    shape_class* shape = nullptr;
    int32_t index = 0;
    mat4 chain;
};

// Parts, and top itself, are walked through without counting; each other shape except a sentinel
// uses up count(s) of the running index, and once the point is found every later shape is passed
// over.
template <class Count> bool find_below(const part_class* top, int32_t index, Count&& count, found_point& out)
{
    // A negative index matches nothing.
    if (index < 0)
        return false;
    bool found = false;
    walk_subtree(top, [&](const shape_class* s) {
        if (found)
            return false;
        if (s == top || s->kind() == shape_kind_part)
            return true;
        if (s->kind() == shape_kind_sentinel)
            return false;
        const int32_t n = count(s);
        if (index < n) {
            out.shape = const_cast<shape_class*>(s);
            out.index = index;
            found = true;
        } else {
            index -= n;
        }
        return false;
    });
    if (!found)
        return false;
    // The chain is built from the found shape's parent upward, each part's matrix multiplied on
    // the right, and stops after top. For a line in part B inside top A it is chain(B) * chain(A).
    out.chain = mat4_identity;
    for (const shape_class* s = out.shape->parent(); s; s = s->parent()) {
        out.chain = out.chain * part_chain(as_part(s));
        if (s == top)
            break;
    }
    return true;
}

int32_t editable_count(const shape_class* s)
{
    return s->point_count();
}

}  // namespace

// Counts the points of every non-part shape below, so a nested part adds its children's points
// rather than any of its own; sentinels add nothing.
int32_t part_class::point_count() const
{
    int32_t n = 0;
    walk_subtree(this, [&n, this](const shape_class* s) {
        if (s == this || s->kind() == shape_kind_part)
            return true;
        if (s->kind() != shape_kind_sentinel)
            n += s->point_count();
        return false;
    });
    return n;
}

bool part_class::get_point(int32_t index, vec3& out) const
{
    found_point found;
    if (!find_below(this, index, editable_count, found))
        return false;
    vec3 p;
    if (!found.shape->get_point(found.index, p))
        return false;
    // The child's point is carried through the chain into the top part's frame; set_point below
    // carries the given point back with the chain's inverse before writing.
    out = transform_point(p, found.chain);
    return true;
}

bool part_class::set_point(int32_t index, const vec3& v)
{
    found_point found;
    if (!find_below(this, index, editable_count, found))
        return false;
    return found.shape->set_point(found.index, transform_point(v, found.chain.inverse()));
}

bool part_class::has_segments() const
{
    // Only a part of type 1 answers from its children, and only its direct children are asked; any
    // other part type has no segments or handles.
    if (part_type != 1)
        return false;
    for (shape_class* child : children(this))
        if (child->has_segments())
            return true;
    return false;
}

bool part_class::has_handles() const
{
    if (part_type != 1)
        return false;
    for (shape_class* child : children(this))
        if (child->has_handles())
            return true;
    return false;
}

// The walk includes the part itself, so every line below is reversed and every part below, this
// one included, toggles its flipped byte.
void part_class::flip()
{
    // Every shape below first, then the part: the same bytes as children first.
    walk_subtree(this, [](shape_class* s) {
        if (s->kind() == shape_kind_line)
            static_cast<line_class*>(s)->flip();
        else if (s->kind() == shape_kind_part)
            s->flipped = s->flipped ? 0 : 1;
    });
}

// The running index of control points.

namespace {

struct point_ref {
    shape_class* shape = nullptr;  // a line, or a mesh for the position operations
    int32_t index = 0;
};

// The running index counts a line's control points (not its editable points) and, with
// with_meshes, a mesh's own vertex record; other shapes count 0. With a 4-point line then a
// 10-vertex mesh, index 6 is mesh vertex 2 with meshes but raises 414 without them.
point_ref find_running(part_class* part, int32_t index, bool with_meshes, int32_t error_line)
{
    found_point found;
    const bool ok = find_below(part, index,
                               [with_meshes](const shape_class* s) -> int32_t {
                                   if (s->kind() == shape_kind_line)
                                       return static_cast<const line_class*>(s)->control_points.count();
                                   if (with_meshes && s->kind() == shape_kind_polygon_mesh)
                                       return static_cast<const polygon_mesh_class*>(s)->mesh.vertices.count;
                                   return 0;
                               },
                               found);
    if (!ok)
        throw zolve_error(414, "Shapes", error_line, 0, "Index out of range.");
    return {found.shape, found.index};
}

line_class* running_line(part_class* part, int32_t index, int32_t& within, int32_t error_line)
{
    // With with_meshes false only lines count anything, so the found shape is always a line.
    point_ref ref = find_running(part, index, false, error_line);
    within = ref.index;
    return static_cast<line_class*>(ref.shape);
}

vec3 into_shape(const shape_class* shape, const vec3& v, bool world)
{
    // With world set, the point is taken from world space into the shape's own space through the
    // inverse of its world matrix; otherwise it is used as given.
    return world ? transform_point(v, shape_world_matrix(shape, true).inverse()) : v;
}

vec3 out_of_shape(const shape_class* shape, const vec3& v, bool world)
{
    return world ? transform_point(v, shape_world_matrix(shape, true)) : v;
}

}  // namespace

void part_class::set_point_position(int32_t index, const vec3& v, bool world)
{
    // The number is the location the out-of-range error reports.
    point_ref ref = find_running(this, index, true, 581);
    const vec3 p = into_shape(ref.shape, v, world);
    // A mesh vertex is written as an editable point; a line's entry is its control point's anchor.
    if (ref.shape->kind() == shape_kind_polygon_mesh)
        ref.shape->set_point(ref.index, p);
    else
        static_cast<line_class*>(ref.shape)->set_anchor_point(ref.index, p);
}

void part_class::get_point_position(int32_t index, vec3& out, bool world)
{
    point_ref ref = find_running(this, index, true, 619);
    vec3 p;
    if (ref.shape->kind() == shape_kind_polygon_mesh) {
        if (!ref.shape->get_point(ref.index, p))
            return;
    } else {
        // The line's anchor is read as is; only the mesh branch above can fail and return without
        // writing.
        static_cast<line_class*>(ref.shape)->get_anchor_point(ref.index, p);
    }
    out = out_of_shape(ref.shape, p, world);
}

// Each generated part operation maps the running index to a line and a control point within it
// (raising 414 at its own location when out of range), converts positions between world and line
// space when asked, and passes the call on.
#define RUNNING_SETTER(name, line_number, line_operation)                             \
    void part_class::name(int32_t index, const vec3& v, bool world)                   \
    {                                                                                 \
        int32_t within = 0;                                                           \
        line_class* line = running_line(this, index, within, line_number);            \
        line->line_operation(within, into_shape(line, v, world));                     \
    }
#define RUNNING_GETTER(name, line_number, line_operation)                             \
    void part_class::name(int32_t index, vec3& out, bool world)                       \
    {                                                                                 \
        int32_t within = 0;                                                           \
        line_class* line = running_line(this, index, within, line_number);            \
        vec3 p;                                                                       \
        line->line_operation(within, p);                                              \
        out = out_of_shape(line, p, world);                                           \
    }
#define RUNNING_ACTION(name, line_number, line_operation)                             \
    void part_class::name(int32_t index)                                              \
    {                                                                                 \
        int32_t within = 0;                                                           \
        running_line(this, index, within, line_number)->line_operation(within);       \
    }
#define RUNNING_QUERY(name, line_number, line_operation)                              \
    bool part_class::name(int32_t index)                                              \
    {                                                                                 \
        int32_t within = 0;                                                           \
        return running_line(this, index, within, line_number)->line_operation(within); \
    }
#define RUNNING_FLAG(name, line_number, line_operation)                               \
    void part_class::name(int32_t index, bool flag)                                   \
    {                                                                                 \
        int32_t within = 0;                                                           \
        running_line(this, index, within, line_number)->line_operation(within, flag); \
    }

// The second argument of each entry is the location its out-of-range error reports.
RUNNING_SETTER(set_point_in_handle, 649, set_in_handle)
RUNNING_ACTION(remove_point_in_handle, 679, remove_in_handle)
RUNNING_GETTER(get_point_in_handle, 707, get_in_handle)
RUNNING_QUERY(point_has_in_handle, 734, has_in_handle)
RUNNING_QUERY(point_has_lateral_in_handle, 761, has_lateral_in_handle)
RUNNING_SETTER(set_point_out_handle, 791, set_out_handle)
RUNNING_ACTION(remove_point_out_handle, 821, remove_out_handle)
RUNNING_GETTER(get_point_out_handle, 849, get_out_handle)
RUNNING_QUERY(point_has_out_handle, 876, has_out_handle)
RUNNING_QUERY(point_has_lateral_out_handle, 903, has_lateral_out_handle)
RUNNING_FLAG(set_point_linked, 931, set_linked)
RUNNING_QUERY(point_is_linked, 958, is_linked)
RUNNING_SETTER(set_point_lateral_in_handle, 988, set_lateral_in_handle)
RUNNING_ACTION(remove_point_lateral_in_handle, 1041, remove_lateral_in_handle)
RUNNING_GETTER(get_point_lateral_in_handle, 1046, get_lateral_in_handle)
RUNNING_SETTER(set_point_lateral_out_handle, 1076, set_lateral_out_handle)
RUNNING_ACTION(remove_point_lateral_out_handle, 1106, remove_lateral_out_handle)
RUNNING_GETTER(get_point_lateral_out_handle, 1134, get_lateral_out_handle)
RUNNING_FLAG(set_point_lateral_linked, 1162, set_lateral_linked)
RUNNING_QUERY(point_is_lateral_linked, 1189, is_lateral_linked)

#undef RUNNING_SETTER
#undef RUNNING_GETTER
#undef RUNNING_ACTION
#undef RUNNING_QUERY
#undef RUNNING_FLAG

void part_class::set_lines_closed(bool closed)
{
    // Opens or closes every line in the subtree, at any depth.
    walk_subtree(this, [closed](shape_class* s) {
        if (s->kind() == shape_kind_line)
            static_cast<line_class*>(s)->control_points.set_closed(closed);
    });
}

bool part_class::all_lines_closed() const
{
    // A part without lines answers true, since no line below is open.
    bool all = true;
    walk_subtree(this, [&all](const shape_class* s) {
        if (s->kind() == shape_kind_line && !static_cast<const line_class*>(s)->control_points.closed())
            all = false;
    });
    return all;
}
