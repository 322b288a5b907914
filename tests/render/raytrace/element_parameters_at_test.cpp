/*
 * Checks how quad_parameters and element_parameters_at map a point on each raytracing element kind
 * to surface parameters u and v, and, when asked, a tangent frame. Each test builds an element,
 * fills in only the hit_record fields that kind reads, and goes through the parameters_at wrapper.
 * The sphere uses local origin, direction and distance, the cylinder uses the hit point, and the
 * grid facet uses weights. The last test checks that kinds and facets with nothing to map raise
 * error 414.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/meshes_class.h"
#include "render/raytrace/element_parameters_at.h"
#include "render/raytrace/facet_geometry.h"
#include "render/raytrace/hit_record.h"
#include "render/raytrace/mesh_element_class.h"
#include "render/raytrace/mesh_grid_entry.h"
#include "render/raytrace/polygon_element_class.h"
#include "render/raytrace/polygonmesh_element_class.h"
#include "render/raytrace/quad_parameters.h"
#include "render/raytrace/surface_parameters.h"
#include "support/math_test_support.h"
#include "element_test_support.h"

namespace {

constexpr float pi = 3.1415927f;

// frame asks for the u and v tangents and project drops the point onto the element's plane first;
// the result starts default-built and is filled by element_parameters_at.
surface_parameters parameters_at(const raytracing_element_class& element, const vec3& point, const hit_record& hit,
                                 bool frame = false, bool project = false)
{
    surface_parameters out;
    element_parameters_at(element, project, point, hit, frame, out);
    return out;
}

TEST(quad_parameters, a_unit_square_gives_one_less_y_and_x)
{
    // Counter-clockwise unit square: the expected mapping is u = 1 - y and v = x, so (0.25, 0.5)
    // gives u 0.5 and v 0.25, with the u tangent along -y and the v tangent along +x.
    const vec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const vec3& p : {vec3(0.25f, 0.5f, 0), vec3(0.9f, 0.1f, 0), vec3(0, 0, 0), vec3(1, 1, 0)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        float u, v;
        vec3 frame[2];
        quad_parameters(p, corners, nullptr, u, v, frame);
        EXPECT_NEAR(u, 1.0f - p.y, 1e-6f);
        EXPECT_NEAR(v, p.x, 1e-6f);
        expect_near(frame[0], vec3(0, -1, 0));
        expect_near(frame[1], vec3(1, 0, 0));
    }
    // Stored lengths of 0 (none kept) are measured again.
    const float none[4] = {};
    float u, v;
    quad_parameters(vec3(0.25f, 0.5f, 0), corners, none, u, v);
    EXPECT_NEAR(u, 0.5f, 1e-6f);
    EXPECT_NEAR(v, 0.25f, 1e-6f);
}

TEST(element_parameters_at, a_polygon_of_four_points_maps_like_its_quad_after_dropping_onto_its_plane)
{
    polygon_element_class polygon;
    const vec3 square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    polygon.add_contour(4, square);
    ASSERT_TRUE(polygon.set_plane_from_first_contour());
    hit_record hit;
    // The point at z = 3 is dropped to (0.5, 1, 0); in the 2-wide square that is x 0.25 and y 0.5
    // of the side, so u = 1 - 0.5 and v = 0.25, with both flags set because frame was asked for.
    const surface_parameters off_plane = parameters_at(polygon, vec3(0.5f, 1.0f, 3.0f), hit, true, true);
    EXPECT_NEAR(off_plane.u, 0.5f, 1e-6f);
    EXPECT_NEAR(off_plane.v, 0.25f, 1e-6f);
    EXPECT_EQ(off_plane.flags, surface_parameters_uv | surface_parameters_frame);
}

TEST(element_parameters_at, sphere_poles_and_axes)
{
    const sphere_element_class sphere = make_sphere(vec3(5, 0, 0), 2.0f);
    struct row {
        const char* name;
        vec3 local;
        float u, v;
    } rows[] = {
        {"north pole", vec3(0, 1, 0), 1.0f, 0.0f},
        {"south pole", vec3(0, -1, 0), 1.0f, 1.0f},
        {"+x axis", vec3(1, 0, 0), 1.0f, 0.5f},
        {"+z axis", vec3(0, 0, 1), 0.75f, 0.5f},
        {"-x axis", vec3(-1, 0, 0), 0.5f, 0.5f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hit_record hit;
        // The origin is twice the local point and the direction points back by one unit over
        // distance 1, so origin plus distance times direction lands on the unit-sphere point
        // itself; the sphere's centre and radius do not enter.
        hit.local_origin = r.local * 2.0f;
        hit.local_direction = -r.local;
        hit.distance = 1.0;
        const surface_parameters p = parameters_at(sphere, vec3(), hit, true);
        EXPECT_NEAR(p.u, r.u, 1e-6f);
        EXPECT_NEAR(p.v, r.v, 1e-6f);
    }
    // On the equator u grows against the angle from x towards z.
    hit_record hit;
    hit.local_origin = vec3(1, 0, 0);
    const surface_parameters p = parameters_at(sphere, vec3(), hit, true);
    expect_near(p.u_tangent, vec3(0, 0, -1));
    expect_near(p.v_tangent, vec3(0, -1, 0));
}

TEST(element_parameters_at, a_cylinder_sector_runs_u_from_one_to_zero)
{
    cylinder_element_class cylinder = make_cylinder(1.0f, 1.0f, vec3());
    // With full cleared the angles bound the sector from pi/2 to 3pi/2; the rows fit u = (end -
    // angle) / (end - start) and v = 1 - z, e.g. angle 0 taken as 2 pi gives (3pi/2 - 2pi) / pi =
    // -0.5.
    cylinder.full = 0;
    cylinder.start_angle = pi / 2.0f;
    cylinder.end_angle = 3.0f * pi / 2.0f;
    struct row {
        const char* name;
        vec3 local;
        float u, v;
    } rows[] = {
        {"at the start angle", vec3(0, 1, 0.25f), 1.0f, 0.75f},
        {"at the end angle", vec3(0, -1, 1.0f), 0.0f, 0.0f},
        {"at angle 0, moved to 2 pi", vec3(1, 0, 0), -0.5f, 1.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        hit_record hit;
        hit.point = r.local;
        const surface_parameters p = parameters_at(cylinder, vec3(), hit);
        EXPECT_NEAR(p.u, r.u, 1e-6f);
        EXPECT_NEAR(p.v, r.v, 1e-6f);
        EXPECT_EQ(p.flags, surface_parameters_uv);
    }
}

TEST(element_parameters_at, a_full_cylinder_without_angles_runs_once_round)
{
    const cylinder_element_class cylinder = make_cylinder(1.0f, 1.0f, vec3());
    hit_record hit;
    hit.point = vec3(0, 1, 0.5f);
    // Angle pi/2 on a full circle gives u = 1 - 0.25 = 0.75, and z 0.5 on a height of 1 gives v
    // 0.5.
    const surface_parameters p = parameters_at(cylinder, vec3(), hit);
    EXPECT_NEAR(p.u, 0.75f, 1e-6f);
    EXPECT_NEAR(p.v, 0.5f, 1e-6f);
}

TEST(element_parameters_at, a_disk_centre_is_the_middle_of_the_picture)
{
    const disk_element_class disk = make_disk(3.0f, vec3(1, 1, 1));
    hit_record hit;
    // The world-space point passed here, not the default hit, is the disk's centre (1, 1, 1),
    // which maps to the middle of the parameter square whatever the radius.
    const surface_parameters p = parameters_at(disk, vec3(1, 1, 1), hit, true);
    EXPECT_FLOAT_EQ(p.u, 0.5f);
    EXPECT_FLOAT_EQ(p.v, 0.5f);
    expect_near(p.u_tangent, vec3(1, 0, 0));
    expect_near(p.v_tangent, vec3(0, -1, 0));
}

TEST(element_parameters_at, facets_blend_their_corner_parameters)
{
    // A polygon-mesh triangle at its centroid: the mean of the corners.
    polygonmesh_element_class face;
    face.vertex_count = 3;
    face.has_parameters = 1;
    const vec3 positions[3] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    const vec2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (int32_t k = 0; k < 3; ++k) {
        face.vertices[k].position = positions[k];
        face.vertices[k].parameters = uv[k];
    }
    hit_record hit;
    // (1, 1, 0) is the centroid of the 3-wide triangle, so the expected u and v are the mean of
    // the corner parameters, 1/3 each.
    surface_parameters p = parameters_at(face, vec3(1, 1, 0), hit);
    EXPECT_NEAR(p.u, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(p.v, 1.0f / 3.0f, 1e-6f);

    // A four-cornered face by its edge distances: corner 1 takes u v.
    face.vertex_count = 4;
    const vec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const vec2 quad_uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int32_t k = 0; k < 4; ++k) {
        face.vertices[k].position = square[k];
        face.vertices[k].parameters = quad_uv[k];
    }
    // Placing the point exactly on corner 1 must return that corner's own parameters (1, 0).
    p = parameters_at(face, square[1], hit);
    EXPECT_NEAR(p.u, 1.0f, 1e-6f);
    EXPECT_NEAR(p.v, 0.0f, 1e-6f);

    // A grid facet (the upper triangle of its cell) at its centroid.
    shared_pointer_template<meshes_class> grid(new meshes_class);
    grid->set_size(2, 2);
    grid->node(0, 0).position = {0, 0, 0};
    grid->node(0, 1).position = {1, 0, 0};
    grid->node(1, 1).position = {1, 1, 0};
    grid->node(1, 0).position = {0, 1, 0};
    grid->options |= grid_option_parameters;
    grid->set_parameter_size(2, 2);
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 2; ++c)
            grid->parameter(r, c) = vec2(static_cast<float>(r), static_cast<float>(c));
    mesh_grid_entry entry;
    entry.grid = grid;
    mesh_element_class facet;
    facet.grid = &entry;
    facet.facet_type = mesh_facet_upper;
    vec3 corners[4];
    facet.corner_positions(corners);
    const vec3 centroid = (corners[0] + corners[1] + corners[2]) * (1.0f / 3.0f);
    // Axis 2 is the plane's normal; point_in_facet fills the hit weights that the grid facet's
    // blend reads.
    ASSERT_TRUE(point_in_facet(2, 3, corners, centroid, hit.weights));
    p = parameters_at(facet, centroid, hit);
    EXPECT_NEAR(p.u, 1.0f / 3.0f, 1e-5f);
    // (1/3, 2/3) is the mean of parameters (0,0), (0,1) and (1,1), the only three of the four
    // nodes that give it.
    EXPECT_NEAR(p.v, 2.0f / 3.0f, 1e-5f);
}

TEST(element_parameters_at, kinds_and_facets_without_parameters_are_refused)
{
    hit_record hit;
    raytracing_element_class custom(rendering_kind_custom);
    // Only the code and the file part of the location are compared, so the line reported may
    // change.
    expect_error_at_file(414, "source/Drawb", [&] { parameters_at(custom, vec3(), hit); });
    polygonmesh_element_class face;
    // has_parameters is left unset, so faces of every listed corner count are refused.
    for (int32_t count : {3, 4, 5}) {
        SCOPED_TRACE(count);
        face.vertex_count = count;
        expect_error_at_file(414, "source/Drawb", [&] { parameters_at(face, vec3(), hit); });
    }
    mesh_element_class facet;
    // Type 3 is a facet type element_parameters_at does not map.
    facet.facet_type = 3;
    expect_error_at_file(414, "source/Drawb", [&] { parameters_at(facet, vec3(), hit); });
}

}  // namespace
