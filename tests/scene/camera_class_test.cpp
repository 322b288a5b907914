/*
 * Exercises camera_class defaults, the calls that change its view, its bounded view_history and
 * camera_list_class. A camera reaches its view through pointers (position, offset, distance, zoom,
 * rotation), and eye and target are read from them. The tests compare eye and target before and
 * after a change to show which stored part took the change. A copy gets storage of its own, and
 * the list can keep only its first camera or scale every camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/camera_class.h"
#include "scene/camera_list_class.h"
#include "support/math_test_support.h"

namespace {

TEST(camera_class, a_new_camera_looks_at_the_origin)
{
    camera_class camera;
    expect_near(camera.eye_point(), vec3(2000, 2000, 3000), 0.01f);
    expect_near(camera.target_point(), vec3(0, 0, 0), 0.05f);
    // The distance is the eye's length from the origin: sqrt(2000² + 2000² + 3000²) =
    // sqrt(17,000,000) ≈ 4123.1056.
    EXPECT_NEAR(*camera.distance, 4123.1056f, 0.01f);
    EXPECT_FLOAT_EQ(*camera.zoom, 0.36f);
    EXPECT_EQ(camera.anchor_mode, 0);
    EXPECT_EQ(camera.camera_mode, 0);
    EXPECT_FALSE(camera.view_history.started());
}

TEST(camera_class, anchor_mode_with_keep_changes_only_the_offset)
{
    camera_class camera;
    vec3 eye = camera.eye_point();
    vec3 target = camera.target_point();
    vec3 position = *camera.position;
    // With keep set, eye and target stay put and position is untouched, so the offset takes up the
    // switch; the call returns 0 here.
    EXPECT_EQ(camera.set_anchor_mode(1, true), 0);
    expect_near(camera.eye_point(), eye, 0.05f);
    expect_near(camera.target_point(), target, 0.05f);
    expect_near(*camera.position, position, 0.0f);
}

TEST(camera_class, anchor_mode_without_keep_changes_only_the_position)
{
    camera_class camera;
    vec3 eye = camera.eye_point();
    vec3 target = camera.target_point();
    // Without keep the offset is cleared, and the position moves so eye and target stay where they
    // were.
    camera.set_anchor_mode(1, false);
    expect_near(*camera.offset, vec3(0, 0, 0), 0.0f);
    expect_near(camera.eye_point(), eye, 0.05f);
    expect_near(camera.target_point(), target, 0.05f);
}

TEST(camera_class, looking_straight_down_switches_normal_to_top)
{
    camera_class camera;
    // The eye is at (2000, 2000, 3000), so this target lies straight along -y from it; a mode 0
    // camera switches to mode 1.
    camera.look_at(vec3(2000, 0, 3000), false);
    EXPECT_EQ(camera.camera_mode, 1);
    expect_near(camera.target_point(), vec3(2000, 0, 3000), 0.05f);

    camera_class free_camera;
    free_camera.camera_mode = 2;
    // Mode 2 is not switched by the same look.
    free_camera.look_at(vec3(2000, 0, 3000), false);
    EXPECT_EQ(free_camera.camera_mode, 2);
}

TEST(camera_class, set_eye_keeps_the_target)
{
    camera_class camera;
    vec3 target = camera.target_point();
    // The eye moves to the given point and the view is rebuilt around the old target.
    camera.set_eye(vec3(-500, 1000, 200), false);
    expect_near(camera.eye_point(), vec3(-500, 1000, 200), 0.01f);
    expect_near(camera.target_point(), target, 0.05f);
}

TEST(camera_class, scale_multiplies_position_offset_and_distance)
{
    camera_class camera;
    *camera.offset = vec3(1, 2, 3);
    float distance = *camera.distance;
    // Position, offset and distance are each multiplied: (2000, 2000, 3000) becomes (20000, 20000,
    // 30000) and (1, 2, 3) becomes (10, 20, 30).
    camera.scale(10.0f);
    expect_near(*camera.position, vec3(20000, 20000, 30000), 0.01f);
    expect_near(*camera.offset, vec3(10, 20, 30), 0.0001f);
    EXPECT_NEAR(*camera.distance, distance * 10.0f, 0.01f);
}

TEST(camera_class, a_copy_has_its_own_storage_and_no_history)
{
    camera_class camera;
    camera.view_history.start(camera);
    camera_class copy(camera);
    // The pointers differ but their contents are equal; writing through the copy must leave the
    // original at its default.
    EXPECT_NE(copy.position, camera.position);
    expect_near(*copy.position, *camera.position, 0.0f);
    *copy.position = vec3(1, 1, 1);
    expect_near(*camera.position, vec3(2000, 2000, 3000), 0.0f);
    EXPECT_FALSE(copy.view_history.started());
}

TEST(view_history_class, pushing_1001_views_keeps_the_newest_1000)
{
    camera_class camera;
    // The zoom tags each pushed view with its index, 0 to 1000.
    for (int i = 0; i < 1001; ++i) {
        *camera.zoom = static_cast<float>(i);
        camera.view_history.push(camera);
    }
    // The oldest view, zoom 0, is dropped; entry 0 is the newest push, and position 0 points at
    // it.
    EXPECT_EQ(camera.view_history.entries.count, 1000);
    EXPECT_EQ(camera.view_history.position, 0);
    EXPECT_FLOAT_EQ(camera.view_history.entries[0].zoom, 1000.0f);
    EXPECT_FLOAT_EQ(camera.view_history.entries[999].zoom, 1.0f);
}

TEST(view_history_class, a_push_drops_the_newer_entries_before_the_position)
{
    camera_class camera;
    for (int i = 0; i < 5; ++i) {
        *camera.zoom = static_cast<float>(i);
        camera.view_history.push(camera);
    }
    // Entries are newest first: zoom 4, 3, 2, 1, 0. Position 3 marks the view at zoom 1.
    camera.view_history.position = 3;
    *camera.zoom = 99.0f;
    // The push drops entries 0 to 2 (zooms 4, 3, 2) ahead of the position and puts zoom 99 in
    // front, leaving 99, 1, 0.
    camera.view_history.push(camera);
    ASSERT_EQ(camera.view_history.entries.count, 3);
    EXPECT_FLOAT_EQ(camera.view_history.entries[0].zoom, 99.0f);
    EXPECT_FLOAT_EQ(camera.view_history.entries[1].zoom, 1.0f);
    EXPECT_FLOAT_EQ(camera.view_history.entries[2].zoom, 0.0f);
}

TEST(view_history_class, start_only_once)
{
    camera_class camera;
    camera.view_history.start(camera);
    // A second start does nothing, leaving one entry at position 0.
    camera.view_history.start(camera);
    EXPECT_EQ(camera.view_history.entries.count, 1);
    EXPECT_EQ(camera.view_history.position, 0);
}

TEST(camera_list_class, starts_with_one_default_camera)
{
    // The list is built without a figure and holds one default camera as the current one.
    camera_list_class cameras(nullptr);
    ASSERT_EQ(cameras.count(), 1);
    EXPECT_EQ(cameras.current, 0);
    EXPECT_NEAR(*cameras.current_camera()->distance, 4123.1056f, 0.01f);
}

TEST(camera_list_class, keep_first_drops_the_others_and_the_history)
{
    camera_list_class cameras(nullptr);
    camera_class* first = cameras.camera(0);
    first->view_history.start(*first);
    cameras.append_new();
    cameras.append_new();
    cameras.current = 2;
    // Current was 2 and becomes 0. The first camera object stays the same, and its history is
    // emptied with position -1.
    cameras.keep_first();
    ASSERT_EQ(cameras.count(), 1);
    EXPECT_EQ(cameras.camera(0), first);
    EXPECT_EQ(cameras.current, 0);
    EXPECT_EQ(first->view_history.entries.count, 0);
    EXPECT_EQ(first->view_history.position, -1);
}

TEST(camera_list_class, scale_all_scales_every_camera)
{
    camera_list_class cameras(nullptr);
    cameras.append_new();
    cameras.scale_all(2.0f);
    // Each default camera has z 3000, doubled to 6000.
    for (camera_class* camera : cameras.cameras)
        EXPECT_NEAR(camera->position->z, 6000.0f, 0.01f);
}

}  // namespace
