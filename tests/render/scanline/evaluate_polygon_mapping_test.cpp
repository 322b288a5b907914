/*
 * Checks that evaluate_polygon_mapping turns a point on a mapped quad into surface coordinates,
 * and adds a tangent frame for a bump record. It also checks that no record, or a record without
 * corners, gives no parameters. fill_unit_square fills either record type with a square whose
 * corner coordinates equal the corners' own x and y.
 */
#include <gtest/gtest.h>

#include "render/scanline/evaluate_polygon_mapping.h"
#include "scene/bump_mapping_info_class.h"

namespace {

// The unit square with each corner's coordinates its own x and y, as the
// closed-line face gives them: (1, 0), (1, 1), (0, 1), (0, 0).
template <typename record> void fill_unit_square(record& r)
{
    const vec3 corners[4] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    r.corner_count = 4;
    for (int32_t i = 0; i < 4; ++i) {
        r.corners[i] = corners[i];
        r.parameters[i][0] = corners[i].x;
        r.parameters[i][1] = corners[i].y;
        r.edge_lengths[i] = 1.0f;
    }
}

}  // namespace

TEST(evaluate_polygon_mapping, a_point_of_the_quad_gets_its_coordinates_and_the_bump_form_its_frame)
{
    mapping_info_class plain;
    fill_unit_square(plain);
    const double plane[4] = {0, 0, 1, 0};
    surface_parameters out;
    // Off the plane: dropped onto it first.
    evaluate_polygon_mapping(&plain, plane, vec3(0.25f, 0.75f, 3.0f), out);
    EXPECT_EQ(out.flags, surface_parameters_uv);
    EXPECT_NEAR(out.u, 0.25f, 1e-5);
    EXPECT_NEAR(out.v, 0.75f, 1e-5);

    bump_mapping_info_class bump;
    fill_unit_square(bump);
    // The edge tangents let the bump form set the frame flag. Its two tangents come out unit
    // length and at right angles to each other.
    bump.set_edge_tangents();
    evaluate_polygon_mapping(&bump, plane, vec3(0.5f, 0.5f, 0.0f), out);
    EXPECT_EQ(out.flags, surface_parameters_uv | surface_parameters_frame);
    EXPECT_NEAR(vec3_length(out.u_tangent), 1.0f, 1e-5);
    EXPECT_NEAR(vec3_length(out.v_tangent), 1.0f, 1e-5);
    EXPECT_NEAR(vec3_dot(out.u_tangent, out.v_tangent), 0.0f, 1e-5);
}

TEST(evaluate_polygon_mapping, no_record_or_one_without_corners_gives_no_parameters)
{
    surface_parameters out;
    // The flags are set nonzero first, so clearing them to 0 shows that the call wrote to them.
    out.flags = 3;
    evaluate_polygon_mapping(nullptr, nullptr, vec3(), out);
    EXPECT_EQ(out.flags, 0);
    mapping_info_class empty;
    out.flags = 3;
    evaluate_polygon_mapping(&empty, nullptr, vec3(), out);
    EXPECT_EQ(out.flags, 0);
}
