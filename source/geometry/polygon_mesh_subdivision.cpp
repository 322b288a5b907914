// One pass of rounding subdivision (Doo-Sabin with an adjustable weight): a
// shrunken copy of every face, a face around every surrounded vertex and a
// face across every inner edge.

#include "foundation/restorer_template.h"
#include "geometry/mesh_adjacency.h"
#include "geometry/mesh_list_tools.h"
#include "geometry/polygon_mesh_data.h"

namespace {

// Blocks kept between passes of one thread: the first new vertex of every face.
thread_local list_template<int32_t> first_new;

// Clears target completely so the passes below can index target.faces by the source face number.
void empty_mesh(polygon_mesh_data& target)
{
    list_truncate(target.vertices, 0);
    list_truncate(target.edges, 0);
    list_truncate(target.faces, 0);
}

void append_face_points(const polygon_mesh_data& mesh, polygon_mesh_data& target, float R)
{
    // Each new corner is a weighted mean: weight 1 on the corner and R on each of three points
    // (the midpoints of its two edges and the face centroid), hence the division by 1 + 3R. R = 0
    // keeps the corner; R = 1 on the unit square's corner (0,0) gives ((0,0) + (0,0.5) + (0.5,0) +
    // (0.5,0.5)) / 4 = (0.25,0.25).
    const float inverse = 1.0f / (1.0f + 3.0f * R);
    for (int32_t f = 0; f < mesh.faces.count; ++f) {
        const polygon_mesh_face& face = mesh.faces.unchecked(f);
        const int32_t K = face.corner_count();
        // Where this face's new vertices start; the other passes add a corner's position to it to
        // find that corner's copy.
        first_new.unchecked(f) = target.vertices.count;
        // Appended even for an empty face, so target face f is always the shrunken copy of source
        // face f, which the later passes read back.
        target.faces.append(polygon_mesh_face());
        polygon_mesh_face& made = target.faces.last();
        if (K == 0)
            continue;
        vec3 centroid(0, 0, 0);
        for (int32_t v : face.vertex_number)
            centroid += mesh.vertices[v].position;
        centroid *= 1.0f / static_cast<float>(K);
        for (int32_t i = 0; i < K; ++i) {
            const vec3& p = mesh.vertices.unchecked(face.corner(i)).position;
            const vec3& previous = mesh.vertices.unchecked(face.previous_corner(i)).position;
            const vec3& next = mesh.vertices.unchecked(face.next_corner(i)).position;
            vec3 at = (p + ((previous + p) * 0.5f + (p + next) * 0.5f + centroid) * R) * inverse;
            made.vertex_number.push_back(target.vertices.count);
            target.vertices.append(mesh_vertex(at, 1.0f));
        }
        // Texture coordinates are shrunk with the same weights, but only when the face has exactly
        // one per corner; otherwise the copy has none.
        if (face.uv.count != K)
            continue;
        const vec2* uv = face.uv.data();
        vec2 mean(0, 0);
        for (int32_t i = 0; i < K; ++i)
            mean = mean + uv[i];
        mean = mean * (1.0f / static_cast<float>(K));
        for (int32_t i = 0; i < K; ++i) {
            const vec2& previous = uv[(i + K - 1) % K];
            const vec2& next = uv[(i + 1) % K];
            made.uv.push_back((uv[i] + ((previous + uv[i]) * 0.5f + (uv[i] + next) * 0.5f + mean) * R) *
                              inverse);
        }
    }
}

void append_vertex_faces(const polygon_mesh_data& mesh, polygon_mesh_data& target)
{
    // Reads the adjacency that the scope in subdivide_into sets up, so this must run inside that
    // scope.
    const mesh_adjacency& a = shared_mesh_adjacency;
    for (int32_t l = 0; l < mesh.vertices.count; ++l) {
        int32_t record = a.first_face_record(l);
        if (record < 0)
            continue;
        const int32_t start = a.vertex_faces.unchecked(record).face;
        // A face that repeats l or a vertex that is not manifold could lead the
        // walk round for ever: it takes no more steps than l has faces.
        const int32_t limit = a.face_count(l);
        // The face is built in place and removed again if the walk does not close.
        target.faces.append(polygon_mesh_face());
        polygon_mesh_face& made = target.faces.last();
        bool with_uv = true;
        bool surrounded = false;
        int32_t f = start;
        for (int32_t step = 0; step < limit; ++step) {
            const polygon_mesh_face& face = mesh.faces.unchecked(f);
            const int32_t position = face.position_of(l);
            // The copy of l in face f: the face's first new vertex plus l's corner position.
            made.vertex_number.push_back(first_new.unchecked(f) + position);
            const polygon_mesh_face& shrunk = target.faces.unchecked(f);
            // Texture coordinates are collected only while every face met so far supplies one;
            // after the first gap none are added, and the partial list is cleared after the walk.
            if (with_uv && shrunk.uv.count > position)
                made.uv.push_back(shrunk.uv.data()[position]);
            else
                with_uv = false;
            // Steps to the next face round l across the edge before l's corner in f; a negative
            // result means l lies on a border, so the face is dropped.
            int32_t g = mesh.face_with_edge_from(mesh.edge_before_corner(f, l, true), l, true);
            if (g < 0)
                break;
            if (g == start) {
                surrounded = true;
                break;
            }
            f = g;
        }
        // Only a walk that returns to its starting face gives a face, and that face needs at least
        // three corners.
        if (!surrounded || made.corner_count() <= 2) {
            target.faces.remove_last();
            continue;
        }
        if (made.uv.count != made.corner_count())
            made.uv.clear();
    }
}

void append_edge_faces(const polygon_mesh_data& mesh, polygon_mesh_data& target)
{
    for (int32_t e = 0; e < mesh.edges.count; ++e) {
        const int32_t a = mesh.edges.unchecked(e).vertex0;
        // L and K are the faces on either side of e at a; a border edge, or the same face on both
        // sides, gives no face.
        const int32_t L = mesh.face_with_edge_from(e, a, true);
        const int32_t K = mesh.face_with_edge_to(mesh.edge_after_corner(L, a, true), a, true);
        if (L < 0 || K < 0 || L == K)
            continue;
        const polygon_mesh_face& left = mesh.faces.unchecked(L);
        const polygon_mesh_face& right = mesh.faces.unchecked(K);
        const int32_t nl = left.corner_count(), nk = right.corner_count();
        const int32_t j = left.position_of(a), k = right.position_of(a);
        // From L the copies of a and of the corner after it, from K the copies of a and of the
        // corner before it, so the face bridges the gap between the two shrunken faces along e.
        const int32_t positions[4] = {(j + 1) % nl, j, k, (k + nk - 1) % nk};
        const int32_t corners[4] = {
            first_new.unchecked(L) + positions[0], first_new.unchecked(L) + positions[1],
            first_new.unchecked(K) + positions[2], first_new.unchecked(K) + positions[3]};
        target.faces.append(polygon_mesh_face());
        polygon_mesh_face& made = target.faces.last();
        const polygon_mesh_face* shrunk[4] = {&target.faces.unchecked(L), &target.faces.unchecked(L),
                                              &target.faces.unchecked(K), &target.faces.unchecked(K)};
        // If K's two chosen copies are the same vertex, the face closes with three corners.
        const int32_t count = corners[3] == corners[2] ? 3 : 4;
        bool with_uv = true;
        for (int32_t i = 0; i < count; ++i) {
            made.vertex_number.push_back(corners[i]);
            // Texture coordinates go on only if every corner's shrunken face has one at that
            // position.
            with_uv = with_uv && shrunk[i]->uv.count > positions[i];
        }
        if (with_uv)
            for (int32_t i = 0; i < count; ++i)
                made.uv.push_back(shrunk[i]->uv.data()[positions[i]]);
    }
}

}  // namespace

void polygon_mesh_data::subdivide_into(polygon_mesh_data& target, bool full) const
{
    // full forces the weight R = 1; otherwise the mesh's own round weight is used.
    const float R = full ? 1.0f : round;
    empty_mesh(target);
    restorer_template<uint8_t> vertex_growth(target.vertices.bulk_growth, 1);
    restorer_template<uint8_t> face_growth(target.faces.bulk_growth, 1);
    // One slot per source face, filled by append_face_points.
    list_resize_plain(first_new, faces.count);

    int32_t corners = 0;
    for (const polygon_mesh_face& face : faces)
        corners += face.corner_count();
    // The shrunken copies add exactly one vertex per source corner, and each pass adds at most one
    // face per source face, vertex or edge, which gives these capacities.
    list_reserve(target.vertices, corners);
    list_reserve(target.faces, faces.count + vertices.count + edges.count);

    // Must come first: the other two passes read first_new and the shrunken faces at
    // target.faces[f].
    append_face_points(*this, target, R);
    {
        mesh_adjacency_scope scope(*this);
        append_vertex_faces(*this, target);
        append_edge_faces(*this, target);
    }
    // The new faces share vertices, so edges are built once from all faces together.
    target.rebuild_edges();
    target.threshold = threshold;
    target.threshold_cosine = threshold_cosine;
    target.show_edges = show_edges;
    target.round = round;
}
