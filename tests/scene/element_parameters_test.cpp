/*
 * Tests interpolate_element_parameters. Given a three- or four-cornered element, it blends the
 * corners' parameters at a point and fills in u and v tangents. When a plane is passed, it first
 * drops the point onto that plane. It returns 1 on success and 0, with zeroed output, for other
 * corner counts. The square helper maps each corner's uv linearly so that every corner has
 * distinct values, which lets corner hits and the centre be checked by number. Degenerate
 * triangles and edges are covered, as are the tangent_pair add and scale helpers.
 */
#include "scene/element_parameters.h"

#include <gtest/gtest.h>

#include "scene/bump_mapping_info_class.h"

namespace {

// A unit square in the z = 0 plane, corners counter-clockwise from the
// origin, with parameters that tell the corners apart.
bump_mapping_info_class square()
{
    bump_mapping_info_class e;
    e.corner_count = 4;
    const vec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const float uv[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        e.corners[i] = corners[i];
        // u = 2 * uv + 0.5 and v = 3 * uv - 1, so the corners get (0.5, -1), (2.5, -1), (2.5, 2)
        // and (0.5, 2).
        e.parameters[i][0] = uv[i][0] * 2.0f + 0.5f;
        e.parameters[i][1] = uv[i][1] * 3.0f - 1.0f;
        e.edge_lengths[i] = 1.0f;
    }
    // The edge tangents are set only after all corners and edge lengths are filled.
    e.set_edge_tangents();
    return e;
}

}  // namespace

TEST(element_parameters, four_corners_get_their_own_parameters)
{
    const bump_mapping_info_class e = square();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        element_parameter_record r;
        EXPECT_EQ(interpolate_element_parameters(element_parameters_uv, e, nullptr, e.corners[i], r), 1);
        EXPECT_NEAR(r.u, e.parameters[i][0], 1e-6f);
        EXPECT_NEAR(r.v, e.parameters[i][1], 1e-6f);
    }
    element_parameter_record centre;
    interpolate_element_parameters(3, e, nullptr, {0.5f, 0.5f, 0}, centre);
    // The centre's uv of (0.5, 0.5) maps to u = 2 * 0.5 + 0.5 = 1.5 and v = 3 * 0.5 - 1 = 0.5.
    EXPECT_NEAR(centre.u, 1.5f, 1e-6f);
    EXPECT_NEAR(centre.v, 0.5f, 1e-6f);
    // The flags echo the requested 3.
    EXPECT_EQ(centre.flags, 3);
    // On a square the tangents are the edge directions.
    EXPECT_NEAR(centre.v_tangent.y, -1.0f, 1e-6f);
    EXPECT_NEAR(centre.u_tangent.x, 1.0f, 1e-6f);
}

TEST(element_parameters, a_plane_drops_the_point_first)
{
    const bump_mapping_info_class e = square();
    // The plane's normal is (0, 0, 2) and its offset is 0. The point at z 5 lands at z 0 and gets
    // the same parameters as the point given on the square.
    const double plane[4] = {0, 0, 2, 0};
    element_parameter_record above, on;
    interpolate_element_parameters(1, e, plane, {0.25f, 0.75f, 5.0f}, above);
    interpolate_element_parameters(1, e, nullptr, {0.25f, 0.75f, 0.0f}, on);
    EXPECT_NEAR(above.u, on.u, 1e-6f);
    EXPECT_NEAR(above.v, on.v, 1e-6f);
    // A plane without a normal counts as none.
    const double flat[4] = {0, 0, 0, 1};
    element_parameter_record none;
    interpolate_element_parameters(1, e, flat, {0.25f, 0.75f, 0.0f}, none);
    EXPECT_EQ(none.u, on.u);
}

TEST(element_parameters, triangles_blend_by_area)
{
    mapping_info_class t;
    t.corner_count = 3;
    t.corners[0] = {0, 0, 0};
    t.corners[1] = {3, 0, 0};
    t.corners[2] = {0, 3, 0};
    // u equals x and v is twice y, so the point (1, 1) gives u 1 and v 2.
    const float uv[3][2] = {{0, 0}, {3, 0}, {0, 6}};
    for (int i = 0; i < 3; ++i) {
        t.parameters[i][0] = uv[i][0];
        t.parameters[i][1] = uv[i][1];
    }
    element_parameter_record r;
    EXPECT_EQ(interpolate_element_parameters(3, t, nullptr, {1, 1, 0}, r), 1);
    EXPECT_NEAR(r.u, 1.0f, 1e-5f);
    EXPECT_NEAR(r.v, 2.0f, 1e-5f);
    // All corners in one point: their mean, not a division by 0.
    t.corners[1] = t.corners[2] = t.corners[0];
    interpolate_element_parameters(1, t, nullptr, {0, 0, 0}, r);
    // With all corners in one point, u = (0 + 3 + 0) / 3 = 1 and v = (0 + 0 + 6) / 3 = 2.
    EXPECT_FLOAT_EQ(r.u, 1.0f);
    EXPECT_FLOAT_EQ(r.v, 2.0f);
    // Any other corner count gives all zero.
    t.corner_count = 5;
    EXPECT_EQ(interpolate_element_parameters(1, t, nullptr, {0, 0, 0}, r), 0);
    EXPECT_EQ(r.u, 0.0f);
}

TEST(element_parameters, a_degenerate_edge_measures_to_its_first_corner)
{
    bump_mapping_info_class e = square();
    // Corners 2 and 3 together: edge 2 has no length.
    e.corners[3] = e.corners[2];
    e.edge_lengths[2] = 0.0f;
    element_parameter_record r;
    // Querying corner 0 still returns its own u, and v stays finite even though edge 2 has zero
    // length.
    interpolate_element_parameters(1, e, nullptr, e.corners[0], r);
    EXPECT_NEAR(r.u, e.parameters[0][0], 1e-6f);
    EXPECT_TRUE(std::isfinite(r.v));
}

TEST(tangent_pair, adds_and_scales_all_six)
{
    const tangent_pair a{{1, 2, 3}, {4, 5, 6}};
    // a plus twice a gives three times a in every component of both vectors.
    const tangent_pair s = tangent_pair_add(a, tangent_pair_scale(a, 2.0f));
    EXPECT_EQ(s.first, vec3(3, 6, 9));
    EXPECT_EQ(s.second, vec3(12, 15, 18));
}
