// The figure's camera view matrix and the projection fitted to its image and
// drawing area.

#include "scene/view_projection.h"

#include "foundation/matrix_builders.h"
#include "foundation/point.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/view_matrices.h"
#include "scene/world_matrices.h"
#include "support/math_test_support.h"

#include <gtest/gtest.h>

namespace {

// Each row gives an image size, pixel ratio and drawing area d x e, then the expected half extents
// fx and fy of the perspective frustum and the returned scale. With ratio 1 the long side takes z.
// A wide image gives fy = z*h/w and fx = fy*d/e: 0.36*480/640 = 0.27, then 0.27*400/200 = 0.54. A
// tall image gives fx = z*w/h and fy = fx*e/d. The scale is z over the long side, 0.36/640.
TEST(fit_view_projection, both_branches_and_the_distant_form)
{
    struct row {
        int32_t w, h;
        float ratio, d, e;
        float fx, fy, scale;
    };
    const float z = 0.36f;
    // The last row, at pixel ratio 2, expects fy = z, fx = 0.36*400/300 = 0.48 and a scale of
    // z/960.
    const row rows[] = {
        {640, 480, 1, 400, 300, 0.36f, 0.27f, z / 640},  // wide image, area as wide
        {640, 480, 1, 400, 200, 0.54f, 0.27f, z / 640},  // wide image, wider area
        {480, 640, 1, 300, 400, 0.27f, 0.36f, z / 640},  // tall image, area as tall
        {480, 640, 1, 200, 400, 0.27f, 0.54f, z / 640},  // tall image, taller area
        {640, 480, 2, 400, 300, 0.48f, 0.36f, z / 960},  // pixel ratio makes it tall
    };
    figure_class figure;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h << " ratio " << r.ratio << " area " << r.d << "x" << r.e);
        figure.current_rendering_settings().pixel_ratio = r.ratio;
        mat4 m;
        EXPECT_NEAR(fit_view_projection({r.w, r.h}, figure, false, 50, z, r.d, r.e, m), r.scale, 1e-7f);
        expect_near(m, perspective_matrix(50, r.fx, r.fy), 1e-4f);

        // With the distant flag the call returns 0 and sets the first three diagonal entries from
        // the same fx and fy, with 50 as the distance argument.
        EXPECT_EQ(fit_view_projection({r.w, r.h}, figure, true, 50, z, r.d, r.e, m), 0.0f);
        mat4 distant;
        distant.m[0][0] = 0.1f / (r.fx * 50);
        distant.m[1][1] = 0.1f / (50 * r.fy);
        distant.m[2][2] = 1.0f / (20 * 50);
        expect_near(m, distant, 1e-6f);
    }
}

// A pane one pixel wide overwrites the scaling set below with the identity, and the view matrix is
// the current camera's own projection.
TEST(update_view_matrices, a_pane_of_one_pixel_leaves_the_identity)
{
    figure_class figure;
    figure.fitted_projection = scaling_matrix({2, 2, 2});
    figure.pane_rects.panes[3].set(10, 10, 11, 300);
    figure.pane_rects.first_view.set(0, 0, 400, 300);
    update_view_matrices(figure);
    expect_near(figure.fitted_projection, mat4_identity, 0.0f);
    expect_near(figure.camera_view_matrix, figure.cameras.current_camera()->projection_matrix(), 0.0f);

    // This 400 x 300 pane matches the area passed below, and the camera's scale factor of 2 shows
    // up as x and y scaling after the fitted projection.
    figure.pane_rects.panes[3].set(10, 10, 410, 310);
    camera_class& camera = *figure.cameras.current_camera();
    camera.scale_factor = 2;
    update_view_matrices(figure);
    const rendering_settings_record& settings = figure.current_rendering_settings();
    mat4 fitted;
    fit_view_projection({settings.width, settings.height}, figure, false, *camera.distance * 0.1f, *camera.zoom,
                        400, 300, fitted);
    expect_near(figure.fitted_projection, fitted * scaling_matrix({2, 2, 1}), 1e-5f);
}

TEST(update_view_matrices, a_camera_joint_looks_from_where_its_part_is)
{
    figure_class figure;
    auto* holder = new part_class(&figure);
    figure.root_part->insert_child(holder, -1);
    holder->transformation = translation_matrix({0, 500, 0});
    auto* part = new part_class(&figure);
    holder->insert_child(part, -1);
    part->make_camera_joint();
    figure.camera_joint = part;
    update_view_matrices(figure);
    // The holder's translation reaches the camera joint through its world matrix, so the view is
    // the part's camera moved by that placement.
    mat4 placement = shape_world_matrix(part);
    expect_near(transform_point({0, 0, 0}, placement), {0, 500, 0}, 1e-3f);
    camera_class moved = part->camera.transformed(placement);
    expect_near(figure.camera_view_matrix, moved.projection_matrix(), 1e-3f);
    figure.camera_joint = nullptr;
}

}  // namespace
