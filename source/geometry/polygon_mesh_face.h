#pragma once
// One face of a polygon mesh: its corners as vertex indices in cycle order,
// optional texture coordinates per corner, the smoothed normal and surface
// parameter per corner, its plane and the marks of the mesh operations. Faces of
// up to four corners keep corners and texture coordinates inside the record.

#include <cstdint>

#include "foundation/list_template.h"
#include "foundation/small_array_template.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

class polygon_mesh_data;
struct mesh_vertex;

struct polygon_mesh_face {
    small_array_template<int32_t, 4> vertex_number;
    small_array_template<vec2, 4> uv;  // empty or one per corner
    list_template<vec3> corner_normals;
    list_template<vec2> corner_parameters;
    double plane[4] = {0, 0, 0, 0};  // unit normal and offset; zero when degenerate
    uint32_t visit = 0;              // bit 0: visited by the orientation repair
    bool oriented = true;
    bool flip = false;  // reversed by the orientation repair
    bool deleted = false;

    int32_t corner_count() const { return vertex_number.count; }
    int32_t corner(int32_t i) const { return vertex_number.data()[i]; }
    // The corner after / before position i, cyclically.
    int32_t next_corner(int32_t i) const { return corner(i + 1 == corner_count() ? 0 : i + 1); }
    int32_t previous_corner(int32_t i) const { return corner(i == 0 ? corner_count() - 1 : i - 1); }
    vec3 plane_normal() const
    {
        return vec3(static_cast<float>(plane[0]), static_cast<float>(plane[1]), static_cast<float>(plane[2]));
    }

    // The first corner holding v; false with position -1 when none does.
    bool find_vertex(int32_t v, int32_t& position) const;
    int32_t position_of(int32_t v) const;
    bool has_directed_edge(int32_t a, int32_t b) const;
    // The directed edge (pair[0], pair[1]), or reversed (set) the other way.
    bool has_edge(const int32_t pair[2], bool& reversed) const;
    // Before the corner at position (0 to the corner count).
    void insert_vertex_at(int32_t v, int32_t position);
    // v between every pair of neighbouring corners a, b (either order), with
    // texture coordinates interpolated by v's distance along the edge.
    void insert_vertex_on_edge(const polygon_mesh_data& mesh, int32_t a, int32_t v, int32_t b);
    // Keeps the first of every repeated corner; empties uv when any goes.
    void remove_repeated_vertices();
    // The cycle and, in step, the texture coordinates.
    void reverse();
    // The cycle alone (the orientation repair leaves texture coordinates).
    void reverse_corners();
    void compute_plane(const list_template<mesh_vertex>& vertices);
};
