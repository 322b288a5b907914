#pragma once
// Small meshes for the polygon mesh tests.

#include <gtest/gtest.h>

#include <initializer_list>

#include "geometry/polygon_mesh_data.h"

inline polygon_mesh_face make_face(std::initializer_list<int32_t> corners)
{
    polygon_mesh_face face;
    for (int32_t v : corners)
        face.vertex_number.push_back(v);
    return face;
}

inline std::vector<int32_t> corners_of(const polygon_mesh_face& face)
{
    return std::vector<int32_t>(face.vertex_number.begin(), face.vertex_number.end());
}

// The unit cube: eight corners, six outward quads, edges from the faces.
inline polygon_mesh_data make_cube()
{
    polygon_mesh_data mesh;
    for (int i = 0; i < 8; ++i)
        mesh.add_vertex(mesh_vertex(vec3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)), 1.0f));
    // Counter-clockwise seen from outside.
    mesh.add_face(make_face({0, 2, 3, 1}));  // z = 0
    mesh.add_face(make_face({4, 5, 7, 6}));  // z = 1
    mesh.add_face(make_face({0, 1, 5, 4}));  // y = 0
    mesh.add_face(make_face({2, 6, 7, 3}));  // y = 1
    mesh.add_face(make_face({0, 4, 6, 2}));  // x = 0
    mesh.add_face(make_face({1, 3, 7, 5}));  // x = 1
    mesh.rebuild_edges();
    mesh.compute_face_planes();
    return mesh;
}
