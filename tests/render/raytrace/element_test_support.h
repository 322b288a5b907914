#pragma once
// Small builders for the element tests: a store with two threads and
// elements placed in world space by hand.

#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"
#include "foundation/mat4.h"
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
