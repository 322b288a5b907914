#pragma once
// The quick renderer's converter: one shape turned into the triangle arrays
// of its quickrendering_object_class (vertices, indices, vertex, corner and
// face normals, texture coordinates).

#include "render/converter_class.h"

class quickrendering_object_class;

class quickrendering_converter_opengl_class : public converter_class {
public:
    // Limited to the object's shape, division level 2, one texture
    // coordinate set, following the live edit transform.
    quickrendering_converter_opengl_class(figure_class* figure, quickrendering_object_class* object);

    void set_matrix(const mat4& m) override;
    void reset_matrix() override;
    void polygon(const polyline_list& outlines, const polyline* mapping_quad) override;
    void meshes(meshes_class& grid) override;
    bool wants_spheres() override { return false; }
    bool wants_control_nets() override { return false; }
    bool wants_open_lines() override { return false; }
    void begin_polygon_mesh() override;
    void set_point_count(int32_t n) override;
    void set_point(int32_t i, const vec3& p) override;
    void end_points() override;
    void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>& normals,
              const list_template<vec2>* uv, const double plane[4]) override;
    void end_shape() override;
    void end_conversion() override;

    // The polygon path on its own: corners in the shape's space.
    void emit_polygon(const vec3* corners, int32_t count);

    quickrendering_object_class* object;
    bool transform_on = false;
    mat4 transform;

private:
    void shrink_lists();
    // Appends the triangle's indices (reversed with the flip byte) and its face normal.
    void triangle(int32_t a, int32_t b, int32_t c);
    // The index the next vertex gets (also while only normals are rebuilt).
    int32_t add_vertices(const vec3* points, int32_t count);
    int32_t vertex_cursor_ = 0;
    int32_t point_base_ = 0;  // the current polygon mesh's first vertex
};

// Converts the object's shape into its arrays (nothing for a part other than
// a curved surface, nor for an open line without sweep).
void build_quickrendering_arrays(figure_class* figure, quickrendering_object_class* object);
// The unit Newell normal of the corners; (0, 0, 0) when degenerate.
vec3 unit_newell_normal(const vec3* corners, int32_t count);
