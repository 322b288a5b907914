// Smoothing normals: crease edges from the threshold angle, vertex normals, and
// per corner the normals of the faces reachable around the vertex without
// crossing a crease.

#include "geometry/mesh_adjacency.h"
#include "geometry/polygon_mesh_data.h"

namespace {

// A normalised sum, or the sum itself when its length is zero or not finite.
vec3 normalised_sum(const vec3& sum)
{
    vec3 n = sum;
    vec3_normalize(n);
    return n;
}

}  // namespace

void polygon_mesh_data::compute_normals()
{
    // The lock is held for the whole computation, because the adjacency is built and read below.
    lock_guard outer(&mesh_adjacency_lock, "polygonmesh.cpp", 1006);

    for (mesh_vertex& vertex : vertices)
        vertex.normal = vec3(0, 0, 0);
    // Each vertex normal is the sum of its faces' plane normals, and a degenerate face adds zero.
    for (const polygon_mesh_face& face : faces) {
        vec3 n = face.plane_normal();
        for (int32_t v : face.vertex_number)
            vertices[v].normal += n;
    }
    for (mesh_vertex& vertex : vertices) {
        vertex.normal = normalised_sum(vertex.normal);
        // work set to 1 marks a vertex with no crease edge, so its corners take the vertex normal
        // directly; each crease resets both of its ends to 0.
        vertex.work = 1;
        vertex.crease_count = 0;
    }

    mesh_adjacency_scope scope(*this);
    const mesh_adjacency& a = shared_mesh_adjacency;

    for (mesh_edge& edge : edges) {
        edge.crease = 0;
        // found holds up to two distinct faces that use the edge in either direction, and a third
        // face sets many.
        int32_t found[2] = {-1, -1};
        bool many = false;
        for (int32_t end : {edge.vertex0, edge.vertex1}) {
            for (int32_t r = a.first_face_record(end); r >= 0 && !many;
                 r = a.vertex_faces.unchecked(r).next) {
                int32_t f = a.vertex_faces.unchecked(r).face;
                const polygon_mesh_face& face = faces.unchecked(f);
                if (f == found[0] || f == found[1])
                    continue;
                if (!face.has_directed_edge(edge.vertex0, edge.vertex1) &&
                    !face.has_directed_edge(edge.vertex1, edge.vertex0))
                    continue;
                if (found[0] < 0)
                    found[0] = f;
                else if (found[1] < 0)
                    found[1] = f;
                else
                    many = true;
            }
        }
        // An edge with more than two faces is a crease. With two faces, it is a crease when both
        // run it the same way or their normals' dot product is below threshold_cosine; at 30
        // degrees, faces 40 degrees apart give about 0.766, which is below 0.866. A border edge
        // with one face is never a crease.
        if (many) {
            edge.crease = 1;
        } else if (found[1] >= 0) {
            bool same = false;
            faces_share_edge(found[0], found[1], same);
            if (same || vec3_dot(faces.unchecked(found[0]).plane_normal(),
                                 faces.unchecked(found[1]).plane_normal()) < threshold_cosine)
                edge.crease = 1;
        }
        if (edge.crease) {
            for (int32_t end : {edge.vertex0, edge.vertex1}) {
                mesh_vertex& vertex = vertices[end];
                ++vertex.crease_count;
                vertex.work = 0;
            }
        }
    }

    for (int32_t f = 0; f < faces.count; ++f) {
        polygon_mesh_face& face = faces.unchecked(f);
        int32_t n = face.corner_count();
        // Existing storage is reused when it is large enough.
        if (face.corner_normals.capacity() >= n)
            face.corner_normals.count = n;
        else
            face.corner_normals.reset(n);
        for (int32_t i = 0; i < n; ++i) {
            int32_t h = face.corner(i);
            const mesh_vertex& vertex = vertices.unchecked(h);
            if (vertex.work == 1) {
                face.corner_normals.unchecked(i) = vertex.normal;
                continue;
            }
            // A face that repeats h or a vertex that is not manifold could lead
            // the walk round for ever: no walk takes more steps than h has faces.
            const int32_t limit = a.face_count(h);
            vec3 sum = face.plane_normal();
            bool closed = false;
            int32_t current = f;
            // The walk crosses edges round h that are not creases, adding the normal of each face
            // it reaches. Reaching f again means the fan is closed, so the second walk is skipped
            // and no face is counted twice.
            for (int32_t step = 0; step < limit; ++step) {
                int32_t e = edge_before_corner(current, h, true);
                if (e < 0 || edges.unchecked(e).crease)
                    break;
                int32_t g = face_with_edge_from(e, h, true);
                if (g < 0)
                    break;
                if (g == f) {
                    closed = true;
                    break;
                }
                sum += faces.unchecked(g).plane_normal();
                current = g;
            }
            current = f;
            // The second walk goes the other way round h from f and stops at a crease, a border or
            // f.
            for (int32_t step = 0; !closed && step < limit; ++step) {
                int32_t e = edge_after_corner(current, h, true);
                if (e < 0 || edges.unchecked(e).crease)
                    break;
                int32_t g = face_with_edge_to(e, h, true);
                if (g < 0 || g == f)
                    break;
                sum += faces.unchecked(g).plane_normal();
                current = g;
            }
            face.corner_normals.unchecked(i) = normalised_sum(sum);
        }
    }
}
