/*
 * Samples a mesh's NURB surface on an even grid over its parameter domain and stores the
 * transformed points and normals in a meshes_class. Every span gets s steps each way, so s = 4
 * with two u spans gives U = 8 and nine grid rows.
 */
#include "geometry/nurbs_tessellation.h"

#include <cmath>

#include "foundation/mat4.h"
#include "geometry/line_flattening.h"
#include "geometry/meshes_class.h"
#include "geometry/polygon_mesh_data.h"

bool tessellate_nurbs_mesh(int32_t level, const polygon_mesh_data& mesh, meshes_class& grid,
                           const mat4& point_matrix, const mat4& normal_matrix)
{
    mesh.nurbs.check(mesh.vertices.size());
    nurbs_domain d = mesh.nurbs.domain();
    // The basis intervals are half-open, so sampling the exact last knot would give all-zero
    // weights.
    d.u_max -= 0.000001f;
    d.v_max -= 0.000001f;
    level = level < 0 ? 0 : level;
    // Past the finest level the shift overflows: the flattening error, as for lines.
    int32_t s = 2 * intervals_for_level(level);
    int32_t U = s * d.u_spans, V = s * d.v_spans;
    grid.set_size(U + 1, V + 1);
    for (int32_t i = 0; i <= U; ++i) {
        float u = d.u_min + (d.u_max - d.u_min) * static_cast<float>(i) / static_cast<float>(U ? U : 1);
        for (int32_t j = 0; j <= V; ++j) {
            float v = d.v_min + (d.v_max - d.v_min) * static_cast<float>(j) / static_cast<float>(V ? V : 1);
            vec3 point, normal;
            mesh.evaluate_nurbs(u, v, point, &normal);
            float column[4] = {normal.x, normal.y, normal.z, 1.0f}, out[4];
            // The normal enters as a column with w = 1 and is rescaled to unit length unless that
            // length is 0 or not finite.
            mat4_times_column(normal_matrix, column, out);
            vec3 n(out[0], out[1], out[2]);
            float length = vec3_length(n);
            if (length != 0.0f && std::isfinite(length))
                n = n * (1.0f / length);
            meshes_element_class& node = grid.node(i % grid.rows, j % grid.columns);
            node.position = transform_point(point, point_matrix);
            node.normal = n;
            node.cell_header &= ~((cell_count_mask << 15) | cell_count_mask);
        }
    }
    // After every node's counts are cleared, node (0, 0) gets one cell covering the whole grid,
    // and its other header bits are kept.
    grid.node(0, 0).cell_header =
        (grid.node(0, 0).cell_header & ~((cell_count_mask << 15) | cell_count_mask)) |
        make_cell_header(U + 1, V + 1);
    grid.tessellated = 1;
    grid.subdivided = 1;
    return true;
}
