/*
 * Checks set_frame_camera, which fills a camera for one frame from the figure's current camera,
 * the movie settings and the figure's control parts. The fixture sets up an object movie of three
 * rows and records the figure camera's target. Each frame's eye is then measured by its elevation
 * and turn about that target. Control parts placed under the root part by name change the zoom,
 * bank and distance, and the figure's animation values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/frame_camera.h"
#include "scene/animation_settings_record.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"

namespace {

struct frame_camera_test : ::testing::Test {
    frame_camera_test()
    {
        movie.object_movie = 1;
        movie.rows = 3;
        // Taken once, before any frame camera exists, as the fixed point that every eye angle is
        // measured from.
        target = figure.cameras.current_camera()->target_point();
    }
    // Each call builds a fresh camera, so frames never see one another's results. The default last
    // of 23 gives 24 frames.
    camera_class at(int32_t frame, int32_t last = 23)
    {
        camera_class camera;
        set_frame_camera(movie, camera, frame, last, figure);
        return camera;
    }
    // Elevation of the eye over the target, and its turn about the vertical, in degrees.
    float elevation(const camera_class& camera) const
    {
        const vec3 d = camera.eye_point() - target;
        // The atan2 of the height over the horizontal distance, so 90 is straight above the target
        // and -90 straight below.
        return std::atan2(d.y, std::hypot(d.x, d.z)) * 180.0f / 3.1415927f;
    }
    float turn(const camera_class& camera) const
    {
        const vec3 d = camera.eye_point() - target;
        return std::atan2(d.x, d.z) * 180.0f / 3.1415927f;
    }
    part_class* add_control(const char* name, float value)
    {
        auto* part = new part_class(&figure);
        part->name = name;
        part->joint.type = 2;
        part->joint.set_scalar(value);
        figure.root_part->insert_child(part, -1);
        return part;
    }

    figure_class figure;
    animation_settings_record movie;
    vec3 target;
};

}  // namespace

TEST_F(frame_camera_test, an_object_movie_of_three_rows_looks_from_above_level_and_below_turning_45_degrees)
{
    // With 24 frames and three rows, each row holds eight frames: 0 to 7 look from above, 8 to 15
    // are level, and 16 to 23 look from below.
    struct row {
        int32_t frame;
        float elevation;
    } rows[] = {{0, 90.0f}, {7, 90.0f}, {8, 0.0f}, {15, 0.0f}, {16, -90.0f}, {23, -90.0f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.frame);
        EXPECT_NEAR(elevation(at(r.frame)), r.elevation, 0.05f);
        EXPECT_NEAR(vec3_length(at(r.frame).target_point() - target), 0.0f, 1.0f);
    }
    // Within a row each frame turns by 45 degrees.
    for (int32_t frame = 9; frame < 16; ++frame) {
        SCOPED_TRACE(frame);
        // Neighbouring frames within the level row (8 to 15) are compared; eight frames a row give
        // 360 / 8 = 45 degrees a step.
        float step = turn(at(frame)) - turn(at(frame - 1));
        // remainder folds the difference into [-180, 180], so a turn that crosses the seam, say
        // from 170 to -145, reads as 45 rather than -315.
        step = std::remainder(step, 360.0f);
        EXPECT_NEAR(std::fabs(step), 45.0f, 0.05f);
    }
    // On the level row the bank comes out exactly zero.
    EXPECT_EQ(*at(8).bank, 0.0f);
}

TEST_F(frame_camera_test, fewer_frames_than_rows_keep_one_frame_a_row)
{
    // Two frames for three rows: no row is empty of frames.
    EXPECT_NEAR(elevation(at(1, 1)), 0.0f, 0.05f);
}

TEST_F(frame_camera_test, without_an_object_movie_the_camera_stays_the_figures)
{
    // With five rows and object_movie off, and with two rows and it on, the eye at frame 16 must
    // still equal the figure camera's.
    for (uint32_t rows : {2u, 5u}) {
        movie.rows = rows;
        movie.object_movie = rows == 5 ? 0 : 1;
        const camera_class camera = at(16);
        EXPECT_NEAR(vec3_length(camera.eye_point() - figure.cameras.current_camera()->eye_point()), 0.0f, 1e-3f);
    }
}

TEST_F(frame_camera_test, control_parts_adjust_the_camera_and_the_figure_only_by_their_whole_name)
{
    movie.object_movie = 0;
    const float zoom = *figure.cameras.current_camera()->zoom;
    // Only the part named exactly "::zoom" counts. The expected zoom, zoom / 0.1, follows from
    // this part and not from the 4.0 on "a::zoom".
    add_control("::zoom", 0.0f);
    add_control("a::zoom", 4.0f);
    add_control("::bank", 0.5f);
    add_control("::cloud", 0.25f);
    add_control("::phase", 0.75f);
    const camera_class camera = at(0);
    EXPECT_FLOAT_EQ(*camera.zoom, zoom / 0.1f);
    EXPECT_FLOAT_EQ(*camera.bank, 0.5f * 3.1415927f * 1.1111111111111112f);
    // The "::cloud" and "::phase" values come back ten times over in animation_values 0 and 1:
    // 0.25 gives 2.5, and 0.75 gives 7.5.
    EXPECT_FLOAT_EQ(figure.animation_values[0], 2.5f);
    EXPECT_FLOAT_EQ(figure.animation_values[1], 7.5f);
}

TEST_F(frame_camera_test, a_distance_part_scales_the_eye_from_the_target)
{
    movie.object_movie = 0;
    add_control("::distance", 2.0f);
    const camera_class camera = at(0);
    const camera_class& figure_camera = *figure.cameras.current_camera();
    const float before = vec3_length(figure_camera.eye_point() - figure_camera.target_point());
    // A distance of 2.0 doubles the eye-to-target length; the tolerance scales with that length.
    EXPECT_NEAR(vec3_length(camera.eye_point() - camera.target_point()), 2.0f * before, before * 1e-4f);
}
