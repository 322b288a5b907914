#pragma once
// One vertex of a polygon mesh: its position (first, so that a vertex list can
// be handed on as a strided position array), its rational weight, the work
// fields of the normal computation and the list operations, and its skin
// bindings. The bindings' stored joint paths move with the vertex.

#include <cstdint>

#include "foundation/vec3.h"
#include "scene/skin_binding_list.h"

struct mesh_vertex {
    vec3 position;
    float weight = 1.0f;
    vec3 normal;
    int32_t crease_count = 0;
    bool selected = false;
    bool touched = false;
    bool deleted = false;
    int32_t work = 0;  // scratch of one operation, meaningless between operations
    skin_binding_list skin_bindings;
    int32_t rest_pose_depth = 0;

    mesh_vertex() = default;
    mesh_vertex(const vec3& at, float w) : position(at), weight(w) {}
    // Copies take the stored joint paths over from the source.
    mesh_vertex(const mesh_vertex& other);
    mesh_vertex& operator=(const mesh_vertex& other);
    mesh_vertex(mesh_vertex&& other) noexcept = default;
    mesh_vertex& operator=(mesh_vertex&& other) noexcept = default;
};

// The vertex at (1 - t) a + t b with weight 1 and the bindings of both merged.
mesh_vertex interpolate_vertex(const mesh_vertex& a, const mesh_vertex& b, float t);
