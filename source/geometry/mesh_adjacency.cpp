/*
 * Builds and reads the shared per-vertex adjacency of a polygon mesh. build_adjacency fills, per
 * vertex, singly linked chains of the face corners and edge ends that hold it; clear_adjacency
 * drops only the counts; mesh_adjacency_scope holds the lock from build to clear. The corner and
 * edge queries walk these chains and need them built for the same mesh, and each checked variant
 * confirms its answer with the reverse query.
 */
#include "geometry/mesh_adjacency.h"

#include "geometry/mesh_errors.h"
#include "geometry/mesh_list_tools.h"
#include "geometry/polygon_mesh_data.h"

mesh_adjacency shared_mesh_adjacency;
lock_class mesh_adjacency_lock;

int32_t mesh_adjacency::face_count(int32_t v) const
{
    int32_t count = 0;
    for (int32_t r = first_face_record(v); r >= 0; r = vertex_faces.unchecked(r).next)
        ++count;
    return count;
}

mesh_adjacency_scope::mesh_adjacency_scope(const polygon_mesh_data& mesh)
    : guard_(&mesh_adjacency_lock, "polygonmesh.h", 187), mesh_(mesh)
{
    mesh_.build_adjacency();
}

mesh_adjacency_scope::~mesh_adjacency_scope()
{
    mesh_.clear_adjacency();
}

void polygon_mesh_data::build_adjacency() const
{
    mesh_adjacency& a = shared_mesh_adjacency;
    try {
        // The total corner count sizes the face records exactly; each edge gives two edge records.
        int32_t corners = 0;
        for (const polygon_mesh_face& face : faces)
            corners += face.corner_count();
        list_resize_plain(a.vertex_face_head, vertices.count);
        list_resize_plain(a.vertex_edge_head, vertices.count);
        list_resize_plain(a.vertex_faces, corners);
        list_resize_plain(a.vertex_edges, 2 * edges.count);
        // A head of -1 is an empty chain; the resized lists hold undefined items until written.
        for (int32_t v = 0; v < vertices.count; ++v) {
            a.vertex_face_head.unchecked(v) = -1;
            a.vertex_edge_head.unchecked(v) = -1;
        }
        int32_t record = 0;
        for (int32_t f = 0; f < faces.count; ++f) {
            const polygon_mesh_face& face = faces.unchecked(f);
            for (int32_t v : face.vertex_number) {
                if (v < 0 || v >= vertices.count)
                    throw_mesh_index_error(__LINE__);
                // Each record is pushed at the head of v's chain: a vertex in faces 0 and then 2
                // gets the chain 2, 0.
                a.vertex_faces.unchecked(record) = {f, a.vertex_face_head.unchecked(v), 0};
                a.vertex_face_head.unchecked(v) = record++;
            }
        }
        record = 0;
        for (int32_t e = 0; e < edges.count; ++e) {
            const mesh_edge& edge = edges.unchecked(e);
            for (int32_t v : {edge.vertex0, edge.vertex1}) {
                if (v < 0 || v >= vertices.count)
                    throw_mesh_index_error(__LINE__);
                a.vertex_edges.unchecked(record) = {e, a.vertex_edge_head.unchecked(v)};
                a.vertex_edge_head.unchecked(v) = record++;
            }
        }
    } catch (...) {
        // A bad index leaves no half-built tables behind.
        clear_adjacency();
        throw;
    }
}

void polygon_mesh_data::clear_adjacency() const
{
    mesh_adjacency& a = shared_mesh_adjacency;
    // Counts only; the blocks stay for the next build.
    a.vertex_face_head.count = 0;
    a.vertex_faces.count = 0;
    a.vertex_edge_head.count = 0;
    a.vertex_edges.count = 0;
}

namespace {

// The edge at v in the face toward its previous corner (before) or its next
// corner, found in v's edge chain; -1 when there is none.
int32_t edge_at_corner(const polygon_mesh_data& mesh, int32_t face, int32_t v, bool before, int32_t line)
{
    // A negative face or vertex, a vertex with no edges or one not in the face all give -1.
    if (face < 0 || v < 0)
        return -1;
    const mesh_adjacency& a = shared_mesh_adjacency;
    int32_t r = a.first_edge_record(v);
    if (r < 0)
        return -1;
    const polygon_mesh_face& f = mesh.faces[face];
    const int32_t position = f.position_of(v);
    if (position < 0)
        return -1;
    const int32_t neighbour = before ? f.previous_corner(position) : f.next_corner(position);
    for (; r >= 0; r = a.vertex_edges.unchecked(r).next) {
        const int32_t e = a.vertex_edges.unchecked(r).edge;
        const mesh_edge& edge = mesh.edges.unchecked(e);
        // Every edge in v's chain must touch v; otherwise the tables are inconsistent and the
        // caller's line is reported.
        if (!edge.touches(v))
            throw_mesh_error(line);
        if (edge.other_end(v) == neighbour)
            return e;
    }
    return -1;
}

// The first face in v's chain holding the directed edge from v to the edge's
// other end (from) or from it to v.
int32_t face_with_edge(const polygon_mesh_data& mesh, int32_t edge, int32_t v, bool from)
{
    if (edge < 0 || v < 0)
        return -1;
    const mesh_adjacency& a = shared_mesh_adjacency;
    // other_end throws when the edge does not touch v.
    const int32_t w = mesh.edges[edge].other_end(v);
    for (int32_t r = a.first_face_record(v); r >= 0; r = a.vertex_faces.unchecked(r).next) {
        const int32_t f = a.vertex_faces.unchecked(r).face;
        if (from ? mesh.faces.unchecked(f).has_directed_edge(v, w)
                 : mesh.faces.unchecked(f).has_directed_edge(w, v))
            return f;
    }
    return -1;
}

}  // namespace

int32_t polygon_mesh_data::edge_before_corner(int32_t face, int32_t v, bool checked) const
{
    const int32_t e = edge_at_corner(*this, face, v, true, 838);
    // The check uses the unchecked reverse query: the edge is kept only if the face holding it
    // into v is this face.
    return e >= 0 && checked && face_with_edge_to(e, v, false) != face ? -1 : e;
}

int32_t polygon_mesh_data::edge_after_corner(int32_t face, int32_t v, bool checked) const
{
    const int32_t e = edge_at_corner(*this, face, v, false, 873);
    return e >= 0 && checked && face_with_edge_from(e, v, false) != face ? -1 : e;
}

int32_t polygon_mesh_data::face_with_edge_from(int32_t edge, int32_t v, bool checked) const
{
    const int32_t f = face_with_edge(*this, edge, v, true);
    // Calls the checked corner query, which calls this one unchecked, so the recursion stops after
    // two levels.
    return f >= 0 && checked && edge_after_corner(f, v, true) != edge ? -1 : f;
}

int32_t polygon_mesh_data::face_with_edge_to(int32_t edge, int32_t v, bool checked) const
{
    const int32_t f = face_with_edge(*this, edge, v, false);
    return f >= 0 && checked && edge_before_corner(f, v, true) != edge ? -1 : f;
}
