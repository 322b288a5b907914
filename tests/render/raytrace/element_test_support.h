#pragma once
// Small builders for the element tests: a store with two threads and
// elements placed in world space by hand.

#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "render/raytrace/raytracing_element_store.h"

// The call throws the code at the file (whatever the line).
template <typename F> void expect_error_at_file(int32_t code, const std::string& file, F&& call)
{
    try {
        call();
        ADD_FAILURE() << "no error; expected " << code << " at " << file;
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(std::string(error.location).substr(0, file.size() + 1), file + " ");
    }
}

inline triangle_element_class make_triangle(const vec3& a, const vec3& b, const vec3& c)
{
    triangle_element_class t;
    t.corners[0] = a;
    t.corners[1] = b;
    t.corners[2] = c;
    EXPECT_TRUE(t.set_plane_from_corners());
    t.face_normal.set_from_doubles(t.plane[0], t.plane[1], t.plane[2]);
    return t;
}

// Scaling by the radius, then moving to the centre.
inline mat4 scaled_at(float radius, const vec3& centre)
{
    mat4 m(radius);
    m.m[3][0] = centre.x;
    m.m[3][1] = centre.y;
    m.m[3][2] = centre.z;
    return m;
}

// The sphere of the radius about the centre.
inline sphere_element_class make_sphere(const vec3& centre, float radius)
{
    sphere_element_class s;
    s.set_matrices(scaled_at(radius, centre));
    return s;
}

// The unit cylinder (axis z, 0..1) scaled and placed.
inline cylinder_element_class make_cylinder(float radius, float height, const vec3& base)
{
    cylinder_element_class c;
    mat4 m(radius, 0, 0, 0, 0, radius, 0, 0, 0, 0, height, 0, base.x, base.y, base.z, 1);
    c.set_matrices(m);
    return c;
}

inline disk_element_class make_disk(float radius, const vec3& centre)
{
    disk_element_class d;
    d.set_matrices(scaled_at(radius, centre));
    return d;
}

// The planar kinds across z = 0 reaching r each way from the z axis: a
// triangle, a square polygon, a grid facet and a polygon-mesh facet. The
// caller adds what else it needs and prepares the store's threads.
struct planar_kinds {
    planar_kinds(int32_t threads, float r) : store(threads)
    {
        triangle = store.add(make_triangle({-r, -r, 0}, {r, -r, 0}, {0, r, 0}));
        const vec3 corners[4] = {{-r, -r, 0}, {r, -r, 0}, {r, r, 0}, {-r, r, 0}};
        polygon_element_class square;
        square.add_contour(4, corners);
        EXPECT_TRUE(square.set_plane_from_first_contour());
        polygon = store.add(std::move(square));
        grid->set_size(2, 2);
        for (int32_t row = 0; row < 2; ++row)
            for (int32_t column = 0; column < 2; ++column)
                grid->node(row, column).position = vec3(column ? r : -r, row ? r : -r, 0);
        mesh_element_class facet;
        facet.grid_index = store.add_mesh_grid(nullptr, grid.get(), nullptr);
        facet.plane[2] = 1.0;
        mesh = store.add(std::move(facet));
        polygonmesh_element_class face;
        face.plane[2] = 1.0;
        face.vertex_count = 4;
        for (int32_t k = 0; k < 4; ++k)
            face.vertices[k].position = corners[k];
        polygonmesh = store.add(std::move(face));
    }

    raytracing_element_store store;
    shared_pointer_template<meshes_class> grid{new meshes_class};
    triangle_element_class* triangle;
    polygon_element_class* polygon;
    mesh_element_class* mesh;
    polygonmesh_element_class* polygonmesh;
};
