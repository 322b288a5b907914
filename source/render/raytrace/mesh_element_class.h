#pragma once
// One facet of a tessellated grid: a triangle or a quadrilateral of grid
// nodes from (row, column), indices wrapping round the grid.

#include "foundation/vec2.h"
#include "render/raytrace/facet_class.h"

struct facet_corners;
struct mesh_grid_entry;

enum mesh_facet_type : uint8_t {
    mesh_facet_upper = 0,  // (r, c), (r, c + 1), (r + 1, c + 1)
    mesh_facet_lower = 1,  // (r, c), (r + 1, c + 1), (r + 1, c)
    mesh_facet_quad = 2,   // (r, c), (r, c + 1), (r + 1, c + 1), (r + 1, c)
};

class mesh_element_class : public facet_class {
public:
    mesh_element_class() : facet_class(rendering_kind_mesh) {}

    int32_t intersect_mesh(const raytracing_element_class* skip, const tracer_state& tracer, const vec3& origin,
                           const vec3& direction, double tmin, double tmax, hit_record* hits) const;

    // The corner positions by the facet type; answers their number.
    int32_t corner_positions(vec3 out[4]) const;
    // Positions, normals and (when the grid has them) tangents of the corners.
    void corners(facet_corners& out) const;
    // The corners' surface parameters: the grid's parameter entries, or its
    // node parameters when it keeps none; answers their number.
    int32_t corner_parameters(vec2 out[4]) const;

    uint16_t row = 0;
    uint16_t column = 0;
    int32_t grid_index = 0;  // in the store's grid table
    const mesh_grid_entry* grid = nullptr;
    uint8_t facet_type = mesh_facet_upper;
};

// The interpolated normal of a smooth facet at a hit (its weights and point);
// tangents too when asked. A vertex count other than 3 or 4: zolve_error 414.
vec3 mesh_facet_normal(const mesh_element_class& facet, const float weights[4], const vec3& point,
                       vec3* tangents = nullptr);
