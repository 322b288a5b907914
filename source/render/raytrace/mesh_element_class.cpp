/*
 * Treats mesh facets as cells of a node grid addressed by row and column. corner_offsets gives
 * each facet type's corner offsets, and corner_positions, corners and corner_parameters read the
 * matching nodes through grid->grid. intersect_mesh hands corner_positions to intersect_facet,
 * while mesh_facet_normal fills facet_corners and blends them with interpolate_facet_normal.
 */
#include "render/raytrace/mesh_element_class.h"

#include "render/raytrace/element_intersection_steps.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/mesh_grid_entry.h"
#include "render/raytrace/tracer_state.h"

namespace {

// The grid nodes of the corners, as (row, column) offsets.
void corner_offsets(uint8_t type, int32_t dr[4], int32_t dc[4])
{
    static constexpr int32_t rows[3][4] = {{0, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}};
    static constexpr int32_t columns[3][4] = {{0, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}};
    // Every type from 3 upward uses the offsets of type 2.
    const int32_t t = type < 3 ? type : 2;
    for (int32_t k = 0; k < 4; ++k) {
        dr[k] = rows[t][k];
        dc[k] = columns[t][k];
    }
}

}  // namespace

int32_t mesh_element_class::corner_positions(vec3 out[4]) const
{
    int32_t dr[4], dc[4];
    corner_offsets(facet_type, dr, dc);
    const meshes_class& nodes = *grid->grid;
    // Only a quad facet has four corners; every other type reads three.
    const int32_t count = facet_type == mesh_facet_quad ? 4 : 3;
    for (int32_t k = 0; k < count; ++k)
        out[k] = nodes.node(row + dr[k], column + dc[k]).position;
    return count;
}

void mesh_element_class::corners(facet_corners& out) const
{
    int32_t dr[4], dc[4];
    corner_offsets(facet_type, dr, dc);
    const meshes_class& nodes = *grid->grid;
    // The count follows vertex_count here, not facet_type as in the other two readers.
    out.count = vertex_count;
    const int32_t count = vertex_count == 4 ? 4 : 3;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t r = row + dr[k], c = column + dc[k];
        const meshes_element_class& node = nodes.node(r, c);
        out.position[k] = node.position;
        out.normal[k] = node.normal;
        // When the grid has no tangents, they are zeroed, so that a request for tangents blends
        // zeros.
        if (nodes.has_tangents()) {
            out.tangent[k][0] = nodes.tangents(r, c)[0];
            out.tangent[k][1] = nodes.tangents(r, c)[1];
        } else {
            out.tangent[k][0] = out.tangent[k][1] = vec3();
        }
    }
}

int32_t mesh_element_class::corner_parameters(vec2 out[4]) const
{
    int32_t dr[4], dc[4];
    corner_offsets(facet_type, dr, dc);
    const meshes_class& nodes = *grid->grid;
    const int32_t count = facet_type == mesh_facet_quad ? 4 : 3;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t r = row + dr[k], c = column + dc[k];
        // Stored parameters are used when the grid has them; otherwise parameter_at supplies them.
        out[k] = nodes.has_parameters() ? nodes.parameter(r, c) : nodes.parameter_at(r, c);
    }
    return count;
}

int32_t mesh_element_class::intersect_mesh(const raytracing_element_class* skip, const tracer_state& tracer,
                                           const vec3& origin, const vec3& direction, double tmin, double tmax,
                                           hit_record* hits) const
{
    // The facet that is skipped reports no hits.
    if (skip == this)
        return 0;
    return intersect_facet(*this, tracer, origin, direction, tmin, tmax, hits,
                           [this](vec3 corners[4]) { corner_positions(corners); });
}

vec3 mesh_facet_normal(const mesh_element_class& facet, const float weights[4], const vec3& point, vec3* tangents)
{
    facet_corners corners;
    facet.corners(corners);
    return interpolate_facet_normal(corners, weights, point, facet.axis, tangents);
}
