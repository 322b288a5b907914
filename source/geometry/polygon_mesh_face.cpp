#include "geometry/polygon_mesh_face.h"

#include <algorithm>
#include <vector>

#include "foundation/geometry.h"
#include "geometry/mesh_vertex.h"
#include "geometry/polygon_mesh_data.h"

bool polygon_mesh_face::find_vertex(int32_t v, int32_t& position) const
{
    position = position_of(v);
    return position >= 0;
}

int32_t polygon_mesh_face::position_of(int32_t v) const
{
    const int32_t* corners = vertex_number.data();
    for (int32_t i = 0; i < vertex_number.count; ++i)
        if (corners[i] == v)
            return i;
    return -1;
}

bool polygon_mesh_face::has_directed_edge(int32_t a, int32_t b) const
{
    const int32_t* corners = vertex_number.data();
    int32_t n = vertex_number.count;
    for (int32_t i = 0; i < n; ++i)
        if (corners[i] == a && corners[i + 1 == n ? 0 : i + 1] == b)
            return true;
    return false;
}

bool polygon_mesh_face::has_edge(const int32_t pair[2], bool& reversed) const
{
    reversed = false;
    if (has_directed_edge(pair[0], pair[1]))
        return true;
    if (has_directed_edge(pair[1], pair[0])) {
        reversed = true;
        return true;
    }
    return false;
}

void polygon_mesh_face::insert_vertex_at(int32_t v, int32_t position)
{
    vertex_number.insert_at(position, v);
}

void polygon_mesh_face::insert_vertex_on_edge(const polygon_mesh_data& mesh, int32_t a, int32_t v, int32_t b)
{
    for (int32_t i = 1; i <= corner_count(); ++i) {
        int32_t previous = i - 1;
        int32_t next = i % corner_count();
        int32_t p = corner(previous), q = corner(next);
        if (!((p == a && q == b) || (p == b && q == a)))
            continue;
        if (uv.count > 0) {
            const vec3& from = mesh.vertices[p].position;
            float span = vec3_distance(mesh.vertices[q].position, from);
            // Coincident ends would give a ratio that is not a number.
            float m = span > 0.0f ? vec3_distance(mesh.vertices[v].position, from) / span : 0.0f;
            vec2 at = uv[next] * m + uv[previous] * (1.0f - m);
            uv.insert_at(i, at);
        }
        vertex_number.insert_at(i, v);
        // Step over the new corner: when it equals an end of the edge, the pair
        // it forms would match again and the loop would never end.
        ++i;
    }
}

void polygon_mesh_face::remove_repeated_vertices()
{
    if (vertex_number.count < 2)
        return;
    bool removed = false;
    // Each corner is compared with every corner before it, so a removal never
    // skips a comparison: (1, 2, 1, 2) gives (1, 2).
    for (int32_t n = vertex_number.count - 1; n >= 1; --n) {
        int32_t value = corner(n);
        for (int32_t p = 0; p < n; ++p)
            if (corner(p) == value) {
                vertex_number.remove_at(n);
                removed = true;
                break;
            }
    }
    if (removed)
        uv.clear();
}

void polygon_mesh_face::reverse()
{
    reverse_corners();
    std::reverse(uv.begin(), uv.end());
}

void polygon_mesh_face::reverse_corners()
{
    std::reverse(vertex_number.begin(), vertex_number.end());
}

void polygon_mesh_face::compute_plane(const list_template<mesh_vertex>& vertices)
{
    const int32_t n = corner_count();
    const auto from = [&](vec3* points) {
        for (int32_t i = 0; i < n; ++i)
            points[i] = vertices[corner(i)].position;
        polygon_plane(n, points, plane);
    };
    // Sized to the face: vec3 arrays are zeroed when made, and meshes are
    // mostly triangles and quadrilaterals.
    if (n <= 4) {
        vec3 few[4];
        from(few);
    } else if (n <= 32) {
        vec3 local[32];
        from(local);
    } else {
        std::vector<vec3> spill(static_cast<size_t>(n));
        from(spill.data());
    }
}
