/*
 * Builds a unit sphere as a node grid. sphere_mesh turns a level into segment and ring counts and
 * passes them to sphere_mesh_grid. sphere_mesh_grid allocates the grid and fills each node ring by
 * ring, from the top pole at y = 1 to the bottom pole at y = -1. Each node gets a position and, on
 * request, a normal, a texture parameter and two tangents. The grid holds one reference when it is
 * returned, and that reference is released again if any step throws.
 */
#include "geometry/sphere_mesh.h"

#include "foundation/mat4.h"
#include "geometry/line_flattening.h"
#include "geometry/meshes_class.h"

#include <cmath>

namespace {
constexpr float sphere_pi = 3.1415927f;
constexpr float sphere_two_pi = 6.2831855f;
}  // namespace

meshes_class* sphere_mesh(int32_t level, const mat4& matrix, bool with_normals, bool with_texture,
                          bool with_tangents)
{
    if (level < 0)
        level = 0;
    // Past the finest level the shift overflows: the flattening error, as for lines.
    int32_t scale = intervals_for_level(level);
    // Twice as many segments as rings makes the step around, 2π / segments, equal to the step from
    // pole to pole, π / rings: 2π / (4 × scale) = π / (2 × scale).
    return sphere_mesh_grid(4 * scale, 2 * scale, matrix, with_normals, with_texture, with_tangents);
}

meshes_class* sphere_mesh_grid(int32_t segments, int32_t rings, const mat4& matrix, bool with_normals,
                               bool with_texture, bool with_tangents)
{
    // No segment or ring would leave nothing to index: the grid wraps by its counts.
    int32_t s = segments < 1 ? 1 : segments, n = rings < 1 ? 1 : rings;
    auto* grid = new meshes_class;
    // This reference is the one the caller gets back; the catch below drops it, so a throw frees
    // the grid.
    grid->add_reference();
    try {
        grid->options = static_cast<uint8_t>((with_texture ? grid_option_parameters : 0) |
                                             (with_tangents ? grid_option_tangents : 0));
        // Rows are the segments without a repeated seam, since closed_across wraps the last row
        // back to the first; columns are the n + 1 rings, both poles included.
        grid->set_size(s, n + 1);
        if (with_texture)
            grid->set_parameter_size(s + 1, n + 1);
        meshes_element_class& first = grid->node(0, 0);
        first.flags |= node_starts_patch;
        first.cell_header = make_cell_header(s + 1, n + 1);
        grid->closed_across = 1;

        mat4 inverse = with_normals || with_tangents ? matrix.inverse() : mat4_identity;
        bool negate = mat4_minor(matrix, 0, 1, 2, 0, 1, 2) >= 0.0f;
        for (int32_t i = 0; i <= n; ++i) {
            bool pole = i == 0 || i == n;
            // Ring i lies at polar angle i·π/n, with the poles set to exactly ±1; with n = 4, ring
            // 1 has y = cos(π/4) ≈ 0.707 and radius sin(π/4) ≈ 0.707.
            float y = i == 0 ? 1.0f : (i == n ? -1.0f : std::cos(static_cast<float>(i) * sphere_pi / n));
            float r = pole ? 0.0f : std::sin(static_cast<float>(i) * sphere_pi / n);
            float v = n > 0 ? static_cast<float>(i) / static_cast<float>(n) : 0.0f;
            for (int32_t j = 0; j < s; ++j) {
                // The angle falls as j rises, from 2π at j = 0 down to 2π/s; with s = 4 the
                // segments sit at 2π, 3π/2, π and π/2.
                float angle = static_cast<float>(s - j) * sphere_two_pi / static_cast<float>(s);
                vec3 p = pole ? vec3(0.0f, y, 0.0f) : vec3(r * std::cos(angle), y, r * std::sin(angle));
                meshes_element_class& node = grid->node(j, i);
                node.position = transform_point(p, matrix);
                node.normal = vec3(0.0f, 0.0f, 0.0f);
                if (with_normals) {
                    vec3 normal = transform_direction(p, inverse).normalized();
                    node.normal = negate ? -normal : normal;
                }
                if (with_texture)
                    grid->parameter(j, i) = vec2(static_cast<float>(j) / static_cast<float>(s), v);
                if (with_tangents) {
                    // t1 = (z, 0, -x) runs along the ring; t2, its cross product with the point,
                    // runs along the meridian.
                    vec3 t1 = vec3(p.z, 0.0f, -p.x).normalized();
                    vec3 t2 = t1.cross(p).normalized();
                    vec3* tangents = grid->tangents(j, i);
                    tangents[0] = transform_direction(t1, inverse);
                    tangents[1] = transform_direction(t2, inverse);
                }
            }
            if (with_texture)
                grid->parameter(s, i) = vec2(1.0f, v);
        }
        // Not a patch tessellation; the normals are given.
        grid->tessellated = 0;
        grid->subdivided = 1;
    } catch (...) {
        grid->release_reference();
        throw;
    }
    return grid;
}
