// Connecting two vertices: splitting the faces that hold both, or closing a
// triangle or quad through their neighbours, oriented like the faces around.

#include <vector>

#include "geometry/mesh_errors.h"
#include "geometry/polygon_mesh_data.h"

// Tests each edge of face g against face f in both directions. same_direction ends true if any
// shared edge runs the same way in both, even when another shared edge runs opposite.
bool polygon_mesh_data::faces_share_edge(int32_t f, int32_t g, bool& same_direction) const
{
    const polygon_mesh_face& first = faces[f];
    const polygon_mesh_face& second = faces[g];
    same_direction = false;
    bool shared = false;
    int32_t n = second.corner_count();
    for (int32_t i = 0; i < n; ++i) {
        int32_t a = second.corner(i), b = second.next_corner(i);
        if (first.has_directed_edge(a, b)) {
            shared = true;
            same_direction = true;
        } else if (first.has_directed_edge(b, a)) {
            shared = true;
        }
    }
    return shared;
}

// Consistently oriented faces run a shared edge in opposite directions, so another face running
// the same directed edge is a clash. With only clashes the face is reversed; with only matches or
// no neighbours it is kept; with both it is kept and false is returned.
bool polygon_mesh_data::orient_like_neighbours(polygon_mesh_face& face) const
{
    bool clash = false, match = false;
    int32_t n = face.corner_count();
    for (int32_t i = 0; i < n; ++i) {
        int32_t a = face.corner(i), b = face.next_corner(i);
        for (const polygon_mesh_face& other : faces) {
            if (other.has_directed_edge(a, b))
                clash = true;
            else if (other.has_directed_edge(b, a))
                match = true;
        }
    }
    if (clash && match)
        return false;
    if (clash)
        face.reverse();
    return true;
}

namespace {

// The corners from position p forward to position q, both included, with their
// texture coordinates when the face has them.
polygon_mesh_face face_piece(const polygon_mesh_face& face, int32_t p, int32_t q)
{
    polygon_mesh_face piece;
    int32_t n = face.corner_count();
    bool with_uv = face.uv.count == n;
    for (int32_t i = p;; i = (i + 1) % n) {
        piece.vertex_number.push_back(face.corner(i));
        if (with_uv)
            piece.uv.push_back(face.uv.data()[i]);
        if (i == q)
            break;
    }
    return piece;
}

// Counts the corners from p forward to q, both included, in an n-gon. With n = 5, p = 1 and q = 3
// it gives 3, and from q to p it gives 4; the two pieces share corners p and q.
int32_t pieces_corner_count(int32_t n, int32_t p, int32_t q)
{
    return (q - p + n) % n + 1;
}

}  // namespace

void polygon_mesh_data::split_faces_between(int32_t a, int32_t b)
{
    if (a == b)
        throw_mesh_error(1247);
    check_vertex_index(a);
    check_vertex_index(b);

    bool split = false;
    // Faces are visited from the end so that appending two pieces and removing face f leave every
    // lower index, still to be visited, in place, and the new pieces are never revisited. Each
    // piece keeps the face's corner order and so its orientation.
    for (int32_t f = faces.count - 1; f >= 0; --f) {
        int32_t p = faces.unchecked(f).position_of(a);
        int32_t q = faces.unchecked(f).position_of(b);
        if (p < 0 || q < 0)
            continue;
        int32_t n = faces.unchecked(f).corner_count();
        // Neighbouring corners already share an edge: a cut there would leave a
        // face of two corners.
        if (pieces_corner_count(n, p, q) < 3 || pieces_corner_count(n, q, p) < 3)
            continue;
        polygon_mesh_face first = face_piece(faces.unchecked(f), p, q);
        polygon_mesh_face second = face_piece(faces.unchecked(f), q, p);
        faces.append(std::move(first));
        faces.append(std::move(second));
        faces.remove_at(f);
        split = true;
    }
    if (split) {
        // Once any face is split, the new edge is recorded and no face is built.
        edges.append(mesh_edge(a, b));
        return;
    }

    std::vector<int32_t> at_a, at_b;
    for (int32_t e = 0; e < edges.count; ++e) {
        const mesh_edge& edge = edges.unchecked(e);
        // An existing edge between a and b leaves the mesh unchanged.
        if (edge.joins(a, b))
            return;
        if (edge.touches(a))
            at_a.push_back(edge.other_end(a));
        if (edge.touches(b))
            at_b.push_back(edge.other_end(b));
    }
    // Each neighbour of a or b goes into at most one new face. Triangles through a shared
    // neighbour are closed first, then quads a, x, y, b wherever an edge joins neighbour x of a to
    // neighbour y of b.
    std::vector<uint8_t> used_a(at_a.size(), 0), used_b(at_b.size(), 0);
    bool all_oriented = true;
    auto add_oriented = [&](polygon_mesh_face&& face) {
        if (!orient_like_neighbours(face))
            all_oriented = false;
        faces.append(std::move(face));
    };
    for (size_t i = 0; i < at_a.size(); ++i)
        for (size_t j = 0; j < at_b.size(); ++j) {
            if (used_a[i] || used_b[j] || at_a[i] != at_b[j])
                continue;
            polygon_mesh_face face;
            face.vertex_number.push_back(a);
            face.vertex_number.push_back(at_a[i]);
            face.vertex_number.push_back(b);
            add_oriented(std::move(face));
            used_a[i] = used_b[j] = 1;
        }
    for (size_t i = 0; i < at_a.size(); ++i)
        for (size_t j = 0; j < at_b.size(); ++j) {
            if (used_a[i] || used_b[j] || !has_edge(at_a[i], at_b[j]))
                continue;
            polygon_mesh_face face;
            face.vertex_number.push_back(a);
            face.vertex_number.push_back(at_a[i]);
            face.vertex_number.push_back(at_b[j]);
            if (b != at_b[j])
                face.vertex_number.push_back(b);
            add_oriented(std::move(face));
            used_a[i] = used_b[j] = 1;
        }

    // If any new face had neighbours both ways, orientation is redone over all faces. Face 0 keeps
    // its direction, and each later face in index order follows the first earlier face it shares
    // an edge with, reversing when that edge runs the same way. A face with no such neighbour
    // keeps its direction. Every face is marked in the first sweep, so a second sweep ends the
    // loop.
    if (!all_oriented && faces.count > 0) {
        for (polygon_mesh_face& face : faces)
            face.oriented = false;
        faces.unchecked(0).oriented = true;
        for (bool marked = true; marked;) {
            marked = false;
            for (int32_t f = 0; f < faces.count; ++f) {
                if (faces.unchecked(f).oriented)
                    continue;
                faces.unchecked(f).oriented = true;
                marked = true;
                for (int32_t g = 0; g < faces.count; ++g) {
                    bool same = false;
                    if (g == f || !faces.unchecked(g).oriented || !faces_share_edge(g, f, same))
                        continue;
                    if (same)
                        faces.unchecked(f).reverse();
                    break;
                }
            }
        }
    }
    // The edge a-b is recorded even when no face could be closed.
    edges.append(mesh_edge(a, b));
}
