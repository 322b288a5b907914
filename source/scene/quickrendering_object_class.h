#pragma once
// The per-shape cache of the OpenGL preview: the shape converted into
// triangle arrays, with its baked texture. Owned by its shape and deleted
// whenever the shape's geometry changes; the views make the drawing kind.

#include <cstdint>
#include <vector>

#include "foundation/vec2.h"
#include "foundation/vec3.h"

class shape_class;

// The baked texture: one cell of n x n texels per triangle.
struct quickrendering_texture_record {
    int32_t pixel_format = 0;  // 0 RGB, 1 BGR, 2 RGBA, 3 BGRA
    int32_t triangles = 0;     // 0: no texture
    int32_t cell_size = 0;
    int32_t cells_across = 0;
    int32_t cells_down = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> texels;

    int32_t bytes_per_texel() const { return pixel_format >= 2 ? 4 : 3; }
};

class quickrendering_object_class {
public:
    explicit quickrendering_object_class(shape_class* owner = nullptr) : shape(owner) {}
    quickrendering_object_class(const quickrendering_object_class&) = delete;
    quickrendering_object_class& operator=(const quickrendering_object_class&) = delete;
    virtual ~quickrendering_object_class() = default;

    // Slots after destroy, in order.
    virtual void build() {}
    // Orientation 0: by the sign of the model-view's determinant.
    virtual void draw(int32_t /*orientation*/) {}
    // With a counter only adds the texels it would bake.
    virtual void bake_texture(int64_t* /*counter*/) {}
    virtual void drop_texture() { texture = quickrendering_texture_record{}; }

    int32_t triangle_count() const { return static_cast<int32_t>(indices.size() / 3); }

    uint8_t has_triangles = 1;
    uint8_t normals_only = 0;  // a rebuild keeps vertices and indices
    std::vector<vec3> vertices;
    std::vector<vec3> vertex_normals;  // one per vertex
    std::vector<vec3> corner_normals;  // one per triangle corner
    std::vector<vec3> face_normals;    // one per triangle
    std::vector<int32_t> indices;      // three per triangle
    // Two floats per corner from texture_start on; undefined ones are NaN.
    std::vector<vec2> texture_coordinates;
    int32_t texture_start = 0;
    quickrendering_texture_record texture;
    shape_class* shape;
};
