/*
 * Carries out a mesh's own operations. Changes to the mesh's structure run under the figure's
 * scene lock, and the display cache is cleared after the lock is released. Settings that change
 * the smoothing drop the quick-rendering object. Edge and face queries read the subdivided copy
 * when one exists, and everything else uses the mesh itself. Removals and updates work as flagged
 * batches. begin_* only raises a flag, and end_* clears it and removes the marked elements or
 * refreshes the views. Bad indices raise 414 with the source line.
 */
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "geometry/line_flattening.h"
#include "scene/figure_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/polygon_mesh_saver_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/skin_rest_pose_scope.h"

namespace {

// The line passed in names where the range check failed.
[[noreturn]] void index_error(int32_t line)
{
    throw_index_error("polygon_mesh_class", line);
}

// A mesh without a figure has no scene lock to pass.
lock_class* scene_lock_of(figure_class* figure)
{
    return figure ? &figure->scene_lock : nullptr;
}

// Opening an open batch or closing one that is not open raises 414.
bool open_batch(uint8_t& flag, int32_t line)
{
    // Opening the same batch twice without closing it raises 414.
    if (flag)
        throw zolve_error(414, "polygon_mesh_class", line);
    flag = 1;
    return false;
}

void close_batch(uint8_t& flag, int32_t line)
{
    if (!flag)
        throw zolve_error(414, "polygon_mesh_class", line);
    flag = 0;
}

}  // namespace

// ---- Helpers

const polygon_mesh_data& polygon_mesh_class::shown_mesh() const
{
    // The subdivided copy answers while it exists, and after drop_subdivided_copy the mesh answers
    // again.
    return subdivided_copy ? *subdivided_copy.get() : mesh;
}

void polygon_mesh_class::check_vertex(int32_t i) const
{
    if (i < 0 || i >= mesh.vertices.size())
        index_error(__LINE__);
}

polygon_mesh_face& polygon_mesh_class::checked_face(int32_t i)
{
    if (i < 0 || i >= mesh.faces.size())
        index_error(__LINE__);
    // The index was checked above, so the unchecked access stays within the list.
    return mesh.faces.unchecked(i);
}

const polygon_mesh_face& polygon_mesh_class::checked_face(int32_t i) const
{
    if (i < 0 || i >= mesh.faces.size())
        index_error(__LINE__);
    return mesh.faces.unchecked(i);
}

void polygon_mesh_class::refresh_quick_rendering()
{
    // Dropping the cached quick-rendering object makes the next quick render reflect the changed
    // setting.
    quickrendering_object.delete_owned_object();
    refresh_views();
}

// ---- Settings

void polygon_mesh_class::set_threshold(float degrees)
{
    mesh.set_threshold(degrees);
    refresh_quick_rendering();
    set_modified();
}

void polygon_mesh_class::set_smooth_edges(bool value)
{
    smooth_edges = value ? 1 : 0;
    refresh_quick_rendering();
    set_modified();
}

void polygon_mesh_class::set_round(float value)
{
    // round also controls subdivided: a value not above geometric_zero makes it return null.
    mesh.round = value;
    set_modified();
    refresh_quick_rendering();
}

void polygon_mesh_class::set_show_edges(bool value)
{
    // Showing edges only clears the display cache and keeps the quick-rendering object.
    mesh.show_edges = value;
    invalidate_display_cache();
    set_modified();
}

// ---- Building

void polygon_mesh_class::add_vertex(const vec3& point)
{
    {
        // The lock covers only the change to the mesh. The cache is cleared after it is released.
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        // A new vertex gets weight 1.
        mesh.add_vertex(mesh_vertex(point, 1.0f));
    }
    invalidate_display_cache();
}

void polygon_mesh_class::connect_vertices(int32_t a, int32_t b)
{
    {
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        mesh.split_faces_between(a, b);
    }
    invalidate_display_cache();
}

void polygon_mesh_class::rebuild_edges()
{
    {
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        mesh.rebuild_edges();
    }
    invalidate_display_cache();
}

void polygon_mesh_class::add_face(int32_t n, const int32_t* corners)
{
    // Plug-ins hand the corners in: a bad count or index would reach the
    // normals, the subdivision and the drawing.
    if (n < 0 || (n > 0 && corners == nullptr))
        index_error(__LINE__);
    // n of 0 with null corners passes the check and adds a face with no corners. The corner values
    // themselves are not range-checked here.
    polygon_mesh_face face;
    for (int32_t k = 0; k < n; ++k)
        face.vertex_number.push_back(corners[k]);
    {
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        mesh.add_face(face);
    }
    invalidate_display_cache();
}

void polygon_mesh_class::add_edge(int32_t a, int32_t b)
{
    {
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        mesh.add_edge_between(a, b);
    }
    invalidate_display_cache();
}

// ---- Edge and face queries (the subdivided copy when there is one)

int32_t polygon_mesh_class::number_of_edges() const
{
    return shown_mesh().edges.size();
}

int32_t polygon_mesh_class::number_of_faces() const
{
    return shown_mesh().faces.size();
}

void polygon_mesh_class::get_edge(int32_t i, int32_t& a, int32_t& b) const
{
    const polygon_mesh_data& shown = shown_mesh();
    // The range is that of the shown mesh, which can be the subdivided copy.
    if (i < 0 || i >= shown.edges.size())
        index_error(__LINE__);
    a = shown.edges.unchecked(i).vertex0;
    b = shown.edges.unchecked(i).vertex1;
}

void polygon_mesh_class::get_face_corners4(int32_t i, int32_t out[4]) const
{
    const polygon_mesh_data& shown = shown_mesh();
    if (i < 0 || i >= shown.faces.size())
        index_error(__LINE__);
    const polygon_mesh_face& face = shown.faces.unchecked(i);
    // Only the first four corners are reported, and a face with fewer is padded with -1. For
    // example, a triangle gives a, b, c, -1.
    for (int32_t k = 0; k < 4; ++k)
        out[k] = k < face.corner_count() ? face.corner(k) : -1;
}

int32_t polygon_mesh_class::get_face_corners(int32_t i, int32_t* out) const
{
    const polygon_mesh_data& shown = shown_mesh();
    if (i < 0 || i >= shown.faces.size())
        index_error(__LINE__);
    const polygon_mesh_face& face = shown.faces.unchecked(i);
    // With a null array only the count is returned, so a caller can size a buffer and then call
    // again.
    if (out)
        for (int32_t k = 0; k < face.corner_count(); ++k)
            out[k] = face.corner(k);
    return face.corner_count();
}

int32_t polygon_mesh_class::get_face_parameters(int32_t i, vec2* out) const
{
    const polygon_mesh_data& shown = shown_mesh();
    if (i < 0 || i >= shown.faces.size())
        index_error(__LINE__);
    // The count returned is the number of parameters, which need not equal the number of corners.
    const list_template<vec2>& parameters = shown.faces.unchecked(i).corner_parameters;
    if (out)
        for (int32_t k = 0; k < parameters.size(); ++k)
            out[k] = parameters.unchecked(k);
    return parameters.size();
}

// ---- Vertices

void polygon_mesh_class::set_vertex_position(int32_t i, const vec3& v)
{
    // The index is checked before the rest-pose scope opens, so a bad index raises without
    // entering the scope.
    check_vertex(i);
    skin_rest_pose_scope rest_pose(this, true, false);
    set_point_checked(i, v);
}

void polygon_mesh_class::get_vertex_position(int32_t i, vec3& out)
{
    check_vertex(i);
    skin_rest_pose_scope rest_pose(this, true, false);
    get_point_checked(i, out);
}

int32_t polygon_mesh_class::number_of_selected_vertices() const
{
    int32_t n = 0;
    for (const mesh_vertex& vertex : mesh.vertices)
        n += vertex.selected ? 1 : 0;
    return n;
}

int32_t polygon_mesh_class::first_selected_vertex()
{
    // The cursor is reset here, so next_selected_vertex counts from the first selected vertex.
    selection_cursor = 0;
    for (int32_t i = 0; i < mesh.vertices.size(); ++i)
        if (mesh.vertices.unchecked(i).selected)
            return i;
    return -1;
}

int32_t polygon_mesh_class::next_selected_vertex()
{
    // Each call rescans from the start and returns the selected vertex after the cursor-th one,
    // then advances the cursor. For example, with vertices 2, 5 and 9 selected, first gives 2, the
    // next calls give 5 and 9, and then -1.
    int32_t n = selection_cursor;
    selection_cursor = n + 1;
    int32_t before = 0;
    for (int32_t i = 0; i < mesh.vertices.size(); ++i) {
        if (!mesh.vertices.unchecked(i).selected)
            continue;
        if (before == n + 1)
            return i;
        ++before;
    }
    return -1;
}

void polygon_mesh_class::select_all_vertices()
{
    for (mesh_vertex& vertex : mesh.vertices)
        vertex.selected = true;
    // Selecting all refreshes the views even inside an update batch.
    refresh_views();
}

void polygon_mesh_class::deselect_all_vertices()
{
    for (mesh_vertex& vertex : mesh.vertices)
        vertex.selected = false;
    refresh_views();
}

void polygon_mesh_class::select_vertex(int32_t i)
{
    check_vertex(i);
    mesh.vertices.unchecked(i).selected = true;
    // While an update batch is open, the refresh waits for end_update.
    if (!updating)
        refresh_views();
}

void polygon_mesh_class::deselect_vertex(int32_t i)
{
    check_vertex(i);
    mesh.vertices.unchecked(i).selected = false;
    if (!updating)
        refresh_views();
}

bool polygon_mesh_class::is_vertex_selected(int32_t i) const
{
    check_vertex(i);
    return mesh.vertices.unchecked(i).selected;
}

// ---- Removals, one by one or in batches

bool polygon_mesh_class::begin_removing_vertices()
{
    // Only the flag is set here. The marked elements are removed when the batch ends.
    return open_batch(removing_vertices, __LINE__);
}

void polygon_mesh_class::end_removing_vertices()
{
    {
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        // The flag is cleared before the removal, so it is already cleared if the removal throws.
        close_batch(removing_vertices, __LINE__);
        mesh.remove_marked_vertices();
    }
    invalidate_display_cache();
}

bool polygon_mesh_class::begin_removing_faces()
{
    return open_batch(removing_faces, __LINE__);
}

void polygon_mesh_class::end_removing_faces()
{
    {
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        close_batch(removing_faces, __LINE__);
        mesh.remove_marked_faces();
    }
    invalidate_display_cache();
}

bool polygon_mesh_class::begin_removing_edges()
{
    return open_batch(removing_edges, __LINE__);
}

void polygon_mesh_class::end_removing_edges()
{
    {
        lock_guard guard(scene_lock_of(figure), "polygon_mesh_class", __LINE__);
        close_batch(removing_edges, __LINE__);
        mesh.remove_marked_edges();
    }
    invalidate_display_cache();
}

bool polygon_mesh_class::begin_update()
{
    return open_batch(updating, __LINE__);
}

void polygon_mesh_class::end_update()
{
    close_batch(updating, __LINE__);
    // One refresh covers every selection change made while the batch was open.
    refresh_views();
}

// ---- Subdivided copy

void polygon_mesh_class::make_subdivided_copy(int32_t n)
{
    // A second copy cannot be made before the first is dropped.
    if (subdivided_copy)
        throw zolve_error(414, "polygon_mesh_class", __LINE__);
    // Plug-ins give the count; each step makes about four faces of one.
    if (n > max_subdivision_level)
        throw zolve_error(414, "PATCH", 1306);
    // For n of 0 or less, subdivided returns null and the queries keep answering for the mesh.
    subdivided_copy.owned_pointer_reset(subdivided(n));
}

void polygon_mesh_class::drop_subdivided_copy()
{
    subdivided_copy.delete_owned_object();
}

std::unique_ptr<polygon_mesh_saver_class> polygon_mesh_class::make_saver()
{
    return std::make_unique<polygon_mesh_saver_class>(this);
}

// ---- Texture coordinates (always of the mesh itself)

void polygon_mesh_class::set_uv(int32_t face_index, int32_t corner, const vec2& value)
{
    // The first set on a face fills every corner with (0, 0). For example, setting corner 2 of a
    // four-corner face gives 0, 0, value, 0.
    polygon_mesh_face& face = checked_face(face_index);
    if (face.uv.count == 0)
        for (int32_t k = 0; k < face.corner_count(); ++k)
            face.uv.push_back(vec2(0.0f, 0.0f));
    // The corner is checked after the fill, so a bad corner still leaves the face with zero
    // coordinates.
    if (corner < 0 || corner >= face.uv.count)
        index_error(__LINE__);
    face.uv.data()[corner] = value;
}

void polygon_mesh_class::get_uv(int32_t face_index, int32_t corner, vec2& out) const
{
    const polygon_mesh_face& face = checked_face(face_index);
    // A face without coordinates has a count of 0, so any corner raises 414.
    if (corner < 0 || corner >= face.uv.count)
        index_error(__LINE__);
    out = face.uv.data()[corner];
}

bool polygon_mesh_class::has_uv(int32_t face_index) const
{
    return checked_face(face_index).uv.count > 0;
}

void polygon_mesh_class::clear_uv(int32_t face_index)
{
    // After clearing, has_uv is false, and the next set_uv fills the face with zeros again.
    checked_face(face_index).uv.clear();
}
