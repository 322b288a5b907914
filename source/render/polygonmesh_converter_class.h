#pragma once
// Gathers what a line or disk becomes into one polygon mesh: grids are
// appended whole, divided outlines polygon by polygon.

#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "render/mesh_converter_class.h"
#include "scene/polygon_mesh_class.h"

class polygonmesh_converter_class : public mesh_converter_class {
public:
    polygonmesh_converter_class(shape_class* shape, int32_t given_level, bool with_surface);

    void set_matrix(const mat4& m) override { matrix = m; }
    void reset_matrix() override { matrix = mat4_identity; }
    bool wants_open_lines() override { return false; }
    bool wants_outlines() override { return false; }
    void meshes(meshes_class& grid) override;
    bool wants_control_nets() override { return false; }
    void begin_polygon_mesh() override;
    void set_point(int32_t i, const vec3& p) override;
    void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>& normals,
              const list_template<vec2>* uv, const double plane[4]) override;
    bool wants_spheres() override { return false; }

    // Owned until handed to the caller.
    shared_pointer_template<polygon_mesh_class> target;
    mat4 matrix;
    int32_t first_vertex = 0;
    bool reverse_order = false;
};
