// Orientation repair: faces are visited from neighbour to neighbour, each
// reversed (flip) where it runs a shared edge the same way as its visited
// neighbour.

#include <queue>
#include <vector>

#include "geometry/orientation_scope.h"
#include "geometry/polygon_mesh_data.h"

namespace {

struct neighbour_record {
    int32_t face;
    int32_t next;  // -1 ends f's list
    bool same_direction;
};

}  // namespace

void polygon_mesh_data::make_orientation_consistent()
{
    const int32_t face_total = faces.count;
    // Vertex-to-face chains, newest first, as in the adjacency.
    std::vector<int32_t> vertex_head(vertices.count, -1);
    std::vector<int32_t> chain_face, chain_next;
    for (int32_t f = 0; f < face_total; ++f)
        for (int32_t v : faces.unchecked(f).vertex_number) {
            check_vertex_index(v);
            chain_face.push_back(f);
            chain_next.push_back(vertex_head[v]);
            vertex_head[v] = static_cast<int32_t>(chain_face.size()) - 1;
        }

    std::vector<int32_t> neighbour_head(face_total, -1);
    std::vector<neighbour_record> neighbours;
    std::vector<int32_t> seen(face_total, -1);  // the corner stamp that last met a face
    bool any_same = false;
    int32_t stamp = 0;
    for (int32_t f = 0; f < face_total; ++f)
        for (int32_t v : faces.unchecked(f).vertex_number) {
            ++stamp;
            for (int32_t r = vertex_head[v]; r >= 0; r = chain_next[r]) {
                int32_t g = chain_face[r];
                if (g == f || seen[g] == stamp)
                    continue;
                seen[g] = stamp;
                bool same = false;
                if (!faces_share_edge(f, g, same))
                    continue;
                neighbours.push_back({g, neighbour_head[f], same});
                neighbour_head[f] = static_cast<int32_t>(neighbours.size()) - 1;
                any_same = any_same || same;
            }
        }

    for (polygon_mesh_face& face : faces) {
        face.flip = false;
        face.visit &= ~1u;
    }
    if (!any_same)
        return;

    // The faces are taken lowest index first among those that have no
    // neighbours or a visited one; when none is ready, the next seed is the
    // first unvisited face after the first unvisited one (or that one when it
    // is the last).
    auto visited = [this](int32_t f) { return (faces.unchecked(f).visit & 1u) != 0; };
    std::priority_queue<int32_t, std::vector<int32_t>, std::greater<int32_t>> ready;
    for (int32_t f = 0; f < face_total; ++f)
        if (neighbour_head[f] < 0)
            ready.push(f);
    int32_t first_unvisited = 0, second_unvisited = 0;
    int32_t remaining = face_total;
    while (remaining > 0) {
        int32_t f = -1;
        while (!ready.empty()) {
            int32_t candidate = ready.top();
            ready.pop();
            if (!visited(candidate)) {
                f = candidate;
                break;
            }
        }
        polygon_mesh_face* face = nullptr;
        if (f >= 0) {
            face = &faces.unchecked(f);
            for (int32_t r = neighbour_head[f]; r >= 0; r = neighbours[r].next) {
                const polygon_mesh_face& other = faces.unchecked(neighbours[r].face);
                if (!(other.visit & 1u))
                    continue;
                bool toggle = neighbours[r].same_direction;
                if (face->flip)
                    toggle = !toggle;
                if (other.flip)
                    toggle = !toggle;
                if (toggle)
                    face->flip = !face->flip;
                break;
            }
        } else {
            while (visited(first_unvisited))
                ++first_unvisited;
            if (second_unvisited <= first_unvisited)
                second_unvisited = first_unvisited + 1;
            while (second_unvisited < face_total && visited(second_unvisited))
                ++second_unvisited;
            f = second_unvisited < face_total ? second_unvisited : first_unvisited;
            face = &faces.unchecked(f);
        }
        face->visit |= 1u;
        --remaining;
        for (int32_t r = neighbour_head[f]; r >= 0; r = neighbours[r].next)
            if (!visited(neighbours[r].face))
                ready.push(neighbours[r].face);
    }
    reverse_flipped_faces();
}

void polygon_mesh_data::reverse_flipped_faces()
{
    for (polygon_mesh_face& face : faces)
        if (face.flip)
            face.reverse_corners();
}

orientation_scope::orientation_scope(polygon_mesh_data& mesh) : mesh_(mesh)
{
    mesh_.make_orientation_consistent();
}

orientation_scope::~orientation_scope()
{
    mesh_.reverse_flipped_faces();
}
