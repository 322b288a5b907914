/*
 * Holds and edits a polygon mesh as a vertex list, an edge list of vertex-index pairs and a face
 * list whose corner cycles index vertices. Building from a grid of nodes, appending another mesh
 * and removing vertices keep every edge and face index on the right vertex by offsetting or
 * renumbering it. Marked removal runs in passes: it marks, renumbers survivors through each
 * vertex's work field, then compacts faces, edges and vertices in that order. rebuild_edges
 * derives the edges from the face cycles and leaves dropping repeats to remove_duplicate_edges,
 * which orders each pair, sorts and keeps the first of each run.
 */
#include "geometry/polygon_mesh_data.h"

#include <algorithm>
#include <cmath>

#include "foundation/mat4.h"
#include "foundation/restorer_template.h"
#include "geometry/mesh_errors.h"
#include "geometry/mesh_list_tools.h"
#include "geometry/meshes_class.h"

polygon_mesh_data::polygon_mesh_data()
    : threshold_cosine(static_cast<float>(std::cos(3.14159265358979 / 6.0)))
{}

polygon_mesh_data::polygon_mesh_data(const meshes_class& meshes) : polygon_mesh_data()
{
    // Delegating first means threshold_cosine is already set when the grid is built.
    build_from_meshes(meshes);
}

void polygon_mesh_data::set_threshold(float degrees)
{
    threshold = degrees;
    // compute_normals makes a crease where two face normals have a dot product below this cosine;
    // for example, 45 degrees gives about 0.707.
    threshold_cosine = std::cos(degrees * 3.1415927f / 180.0f);
}

void delete_owned_mesh_data(polygon_mesh_data*& holder)
{
    // Deleting a null holder does nothing, and resetting it lets a second call run harmlessly.
    delete holder;
    holder = nullptr;
}

// Building and appending

void polygon_mesh_data::build_from_meshes(const meshes_class& meshes)
{
    const int32_t rows = meshes.rows, columns = meshes.columns;
    if (rows <= 0 || columns <= 0)
        return;
    restorer_template<uint8_t> vertex_growth(vertices.bulk_growth, 1);
    restorer_template<uint8_t> edge_growth(edges.bulk_growth, 1);
    restorer_template<uint8_t> face_growth(faces.bulk_growth, 1);
    // Grid vertices go after any existing ones, so every index from meshes.index is offset by
    // base; with 10 vertices already present, a node at index 0 becomes vertex 10.
    const int32_t base = vertices.count;
    list_reserve(vertices, base + rows * columns);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            vertices.append(mesh_vertex(meshes.node(r, c).position, 1.0f));

    // The parameter of every row and column once, not once per corner.
    list_template<float> row_u, column_v;
    list_resize_plain(row_u, rows);
    list_resize_plain(column_v, columns);
    for (int32_t r = 0; r < rows; ++r)
        row_u.unchecked(r) = meshes.row_parameter(r);
    for (int32_t c = 0; c < columns; ++c)
        column_v.unchecked(c) = meshes.column_parameter(c);

    auto vertex_at = [&](int32_t r, int32_t c) { return base + meshes.index(r, c); };
    // Rows and columns pass through wrap_row and wrap_column before the lookup, because the
    // corners at r + j + 1 and c + k + 1 can reach past the cached lists.
    auto parameter_at = [&](int32_t r, int32_t c) {
        return vec2(row_u.unchecked(meshes.wrap_row(r)), column_v.unchecked(meshes.wrap_column(c)));
    };
    for (int32_t r = 0; r < rows; ++r) {
        // A row whose first node has a zero-row header is skipped whole.
        if (cell_header_rows(meshes.node(r, 0).cell_header) == 0)
            continue;
        for (int32_t c = 0; c < columns; ++c) {
            uint32_t header = meshes.node(r, c).cell_header;
            // A header of R by C nodes gives (R-1)(C-1) faces, R(C-1) edges along rows and (R-1)C
            // edges down columns; a 3 by 4 block gives 6 faces and 9 + 8 = 17 edges.
            int32_t R = cell_header_rows(header), C = cell_header_columns(header);
            if (R == 0 || C == 0)
                continue;
            for (int32_t j = 0; j + 1 < R; ++j)
                for (int32_t k = 0; k + 1 < C; ++k) {
                    faces.append(polygon_mesh_face());
                    polygon_mesh_face& face = faces.last();
                    // The corners run a, b, d, e round the cell, which fixes the face's direction.
                    int32_t a = vertex_at(r + j, c + k), b = vertex_at(r + j, c + k + 1);
                    int32_t d = vertex_at(r + j + 1, c + k + 1), e = vertex_at(r + j + 1, c + k);
                    face.vertex_number.push_back(a);
                    face.vertex_number.push_back(b);
                    face.vertex_number.push_back(d);
                    // When the two far corners are the same vertex, the cell becomes a triangle.
                    if (e != d)
                        face.vertex_number.push_back(e);
                    list_reserve(face.corner_parameters, 4);
                    face.corner_parameters.append(parameter_at(r + j, c + k));
                    face.corner_parameters.append(parameter_at(r + j, c + k + 1));
                    face.corner_parameters.append(parameter_at(r + j + 1, c + k + 1));
                    face.corner_parameters.append(parameter_at(r + j + 1, c + k));
                }
            for (int32_t j = 0; j < R; ++j)
                for (int32_t k = 0; k + 1 < C; ++k)
                    edges.append(mesh_edge(vertex_at(r + j, c + k), vertex_at(r + j, c + k + 1)));
            for (int32_t j = 0; j + 1 < R; ++j)
                for (int32_t k = 0; k < C; ++k)
                    edges.append(mesh_edge(vertex_at(r + j, c + k), vertex_at(r + j + 1, c + k)));
        }
    }
}

void polygon_mesh_data::add_vertex(const mesh_vertex& vertex)
{
    vertices.append(vertex);
}

void polygon_mesh_data::add_edge(const mesh_edge& edge)
{
    // Both ends are checked before anything is stored, so a throwing check leaves the edge list
    // unchanged.
    check_vertex_index(edge.vertex0);
    check_vertex_index(edge.vertex1);
    edges.append(edge);
}

void polygon_mesh_data::add_face(const polygon_mesh_face& face)
{
    // Every corner is checked first, so a face with a bad index is never appended.
    for (int32_t v : face.vertex_number)
        check_vertex_index(v);
    faces.append(face);
}

void polygon_mesh_data::append_mesh(const polygon_mesh_data& other)
{
    // The other mesh's indices shift by the current vertex count; appending a mesh whose edge is
    // (0, 1) to one with 8 vertices stores the edge (8, 9).
    const int32_t base = vertices.count;
    restorer_template<uint8_t> vertex_growth(vertices.bulk_growth, 1);
    restorer_template<uint8_t> edge_growth(edges.bulk_growth, 1);
    restorer_template<uint8_t> face_growth(faces.bulk_growth, 1);
    for (const mesh_vertex& vertex : other.vertices)
        vertices.append(vertex);
    for (const mesh_edge& edge : other.edges) {
        mesh_edge copy = edge;
        copy.vertex0 += base;
        copy.vertex1 += base;
        edges.append(copy);
    }
    for (const polygon_mesh_face& face : other.faces) {
        faces.append(face);
        // The offset goes onto the stored copy, so the other mesh is left as it was.
        for (int32_t& v : faces.last().vertex_number)
            v += base;
    }
}

// Removing

void polygon_mesh_data::remove_vertex(int32_t i)
{
    // Edges and faces using i are dropped, and indices above i move down by one: removing vertex 2
    // turns edge (1, 3) into (1, 2) and drops (2, 5).
    check_vertex_index(i);
    vertices.remove_at(i);
    list_compact(edges, [i](mesh_edge& edge) {
        if (edge.touches(i))
            return true;
        // The comparison counts as 1 when true, so only indices above i drop.
        edge.vertex0 -= edge.vertex0 > i;
        edge.vertex1 -= edge.vertex1 > i;
        return false;
    });
    list_compact(faces, [i](polygon_mesh_face& face) {
        if (face.position_of(i) >= 0)
            return true;
        for (int32_t& v : face.vertex_number)
            v -= v > i;
        return false;
    });
}

void polygon_mesh_data::remove_marked_vertices()
{
    // work holds the number of deleted vertices before each survivor, which is how far it moves
    // down; with deleted flags F, T, F, T, F, vertex 4 gets 2 and becomes vertex 2.
    int32_t marked = 0;
    for (mesh_vertex& vertex : vertices) {
        if (vertex.deleted)
            ++marked;
        else
            vertex.work = marked;
    }
    for (mesh_edge& edge : edges) {
        // Edges are checked against the old vertex indices, which stay valid until the vertex list
        // is compacted last.
        if (vertices[edge.vertex0].deleted || vertices[edge.vertex1].deleted) {
            edge.deleted = true;
            continue;
        }
        edge.vertex0 -= vertices[edge.vertex0].work;
        edge.vertex1 -= vertices[edge.vertex1].work;
    }
    for (polygon_mesh_face& face : faces) {
        bool touches = false;
        for (int32_t v : face.vertex_number)
            touches = touches || vertices[v].deleted;
        if (touches) {
            face.deleted = true;
            continue;
        }
        for (int32_t& v : face.vertex_number)
            v -= vertices[v].work;
    }
    // Faces and edges are compacted before the vertices, so their renumbered indices match the
    // vertex list once it closes up.
    remove_marked_faces();
    remove_marked_edges();
    compact_vertices_after_marks();
}

void polygon_mesh_data::compact_vertices_after_marks()
{
    list_compact(vertices, [](const mesh_vertex& vertex) { return vertex.deleted; });
    list_shrink(vertices);
}

void polygon_mesh_data::remove_edge(int32_t i)
{
    // An index out of range is ignored here, where a bad vertex index throws.
    if (i >= 0 && i < edges.count)
        edges.remove_at(i);
}

void polygon_mesh_data::remove_face(int32_t i)
{
    if (i >= 0 && i < faces.count)
        faces.remove_at(i);
}

void polygon_mesh_data::remove_marked_edges()
{
    list_compact(edges, [](const mesh_edge& edge) { return edge.deleted; });
    list_shrink(edges);
}

void polygon_mesh_data::remove_marked_faces()
{
    list_compact(faces, [](const polygon_mesh_face& face) { return face.deleted; });
    list_shrink(faces);
}

// Edges

bool polygon_mesh_data::has_edge(int32_t a, int32_t b) const
{
    for (const mesh_edge& edge : edges)
        if (edge.joins(a, b))
            return true;
    return false;
}

void polygon_mesh_data::add_edge_between(int32_t a, int32_t b)
{
    // A vertex joined to itself raises mesh error 1353 before either index is checked.
    if (a == b)
        throw_mesh_error(1353);
    check_vertex_index(a);
    check_vertex_index(b);
    // The duplicate test scans the whole edge list, so adding many edges this way costs time in
    // proportion to the square of their number.
    if (!has_edge(a, b))
        edges.append(mesh_edge(a, b));
}

void polygon_mesh_data::rebuild_edges()
{
    // The count of corners is the number of face sides, shared sides included; two triangles
    // sharing a side give 6 edges, which become 5 after repeats are removed.
    int32_t corners = 0;
    for (const polygon_mesh_face& face : faces)
        corners += face.corner_count();
    // Earlier edges and their fields, such as crease, are discarded.
    list_truncate(edges, 0);
    list_reserve(edges, corners);
    for (const polygon_mesh_face& face : faces) {
        int32_t n = face.corner_count();
        for (int32_t j = 0; j < n; ++j)
            edges.append(mesh_edge(face.corner(j), face.next_corner(j)));
    }
    remove_duplicate_edges();
}

namespace {

bool edge_less(const mesh_edge& a, const mesh_edge& b)
{
    // Orders by vertex0, then by vertex1.
    return a.vertex0 != b.vertex0 ? a.vertex0 < b.vertex0 : a.vertex1 < b.vertex1;
}

// Blocks of the edge sort, kept per thread between calls.
thread_local list_template<int32_t> bucket_start;
// Both buffers are kept per thread, so sorts on different threads do not share them and each
// thread reuses its own storage.
thread_local list_template<mesh_edge> sorted_edges;

// Stable sort by (vertex0, vertex1): a counting sort on vertex0, then each
// vertex's few edges by vertex1.
void sort_edges(list_template<mesh_edge>& edges, int32_t top)
{
    const int32_t n = edges.count;
    // Slot v + 1 counts the edges with vertex0 equal to v, and the running sum then gives each
    // bucket's start; vertex0 values 0, 2, 0 give counts [0, 2, 0, 1] and starts [0, 2, 2, 3].
    list_resize_plain(bucket_start, top + 2);
    for (int32_t v = 0; v < top + 2; ++v)
        bucket_start.unchecked(v) = 0;
    for (const mesh_edge& edge : edges)
        ++bucket_start.unchecked(edge.vertex0 + 1);
    for (int32_t v = 1; v < top + 2; ++v)
        bucket_start.unchecked(v) += bucket_start.unchecked(v - 1);
    list_resize_plain(sorted_edges, n);
    for (const mesh_edge& edge : edges)
        sorted_edges.unchecked(bucket_start.unchecked(edge.vertex0)++) = edge;
    // Each bucket start now holds the next bucket's start.
    int32_t begin = 0;
    for (int32_t v = 0; v <= top; ++v) {
        const int32_t end = bucket_start.unchecked(v);
        mesh_edge* first = sorted_edges.items + begin;
        mesh_edge* last = sorted_edges.items + end;
        // Large buckets use std::stable_sort and small ones an insertion sort; both keep equal
        // edges in their original order.
        if (end - begin > 32) {
            std::stable_sort(first, last, edge_less);
        } else if (end - begin > 1) {  // an empty list has no items to step over
            for (mesh_edge* i = first + 1; i < last; ++i)
                for (mesh_edge* j = i; j > first && edge_less(*j, *(j - 1)); --j)
                    std::swap(*j, *(j - 1));
        }
        begin = end;
    }
    // The sorted edges go back into the caller's list, whose count has not changed.
    std::copy(sorted_edges.items, sorted_edges.items + n, edges.items);
}

}  // namespace

void polygon_mesh_data::remove_duplicate_edges()
{
    int32_t top = 0;
    bool plain = true;
    for (mesh_edge& edge : edges) {
        // Putting the lower index first makes (3, 1) and (1, 3) compare equal.
        if (edge.vertex0 > edge.vertex1)
            std::swap(edge.vertex0, edge.vertex1);
        // The counting sort indexes buckets by vertex0, so it is used only when every vertex0 lies
        // inside the vertex list; any other value takes the general sort.
        plain = plain && edge.vertex0 >= 0 && edge.vertex0 < vertices.count;
        top = std::max(top, edge.vertex0);
    }
    if (plain)
        sort_edges(edges, top);
    else
        std::stable_sort(edges.begin(), edges.end(), edge_less);
    // Sorting puts repeats side by side, so each run keeps its first edge and the fields that edge
    // carries.
    int32_t kept = 0;
    for (int32_t i = 0; i < edges.count; ++i) {
        const mesh_edge& edge = edges.unchecked(i);
        if (kept > 0 && edges.unchecked(kept - 1).vertex0 == edge.vertex0 &&
            edges.unchecked(kept - 1).vertex1 == edge.vertex1)
            continue;
        edges.unchecked(kept++) = edge;
    }
    edges.count = kept;
    list_shrink(edges);
}

// Faces

void polygon_mesh_data::compute_face_plane(int32_t i)
{
    // The face index is not checked.
    faces[i].compute_plane(vertices);
}

void polygon_mesh_data::compute_face_planes()
{
    for (polygon_mesh_face& face : faces)
        face.compute_plane(vertices);
}

// Geometry

void polygon_mesh_data::transform_vertices(const mat4& m)
{
    for (mesh_vertex& vertex : vertices)
        vertex.position = transform_point(vertex.position, m);
}

void polygon_mesh_data::transform_corner_normals(const mat4& m)
{
    // Corner normals go through the inverse of m, while positions go through m itself.
    mat4 inverse = m.inverse();
    for (polygon_mesh_face& face : faces)
        for (vec3& normal : face.corner_normals)
            normal = transform_direction(normal, inverse);
}

// Index checks

void polygon_mesh_data::check_vertex_index(int32_t v) const
{
    // The error is given the source line of the check that failed.
    if (v < 0 || v >= vertices.count)
        throw_mesh_index_error(__LINE__);
}

void polygon_mesh_data::check_indices() const
{
    // Stops at the first bad index among edges, then faces.
    for (const mesh_edge& edge : edges)
        if (edge.vertex0 < 0 || edge.vertex0 >= vertices.count || edge.vertex1 < 0 ||
            edge.vertex1 >= vertices.count)
            throw_mesh_index_error(__LINE__);
    for (const polygon_mesh_face& face : faces)
        for (int32_t v : face.vertex_number)
            if (v < 0 || v >= vertices.count)
                throw_mesh_index_error(__LINE__);
}
