// The scene interface's display modes and values: the redraw hold, units,
// the cursor, frame counts with rescaling, the sequence time, the creation
// defaults and the joint limits of a part being made.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/preference_values.h"
#include "interfaces/scene_interface.h"
#include "scene/keyframe_class.h"
#include "scene/motion_evaluation.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/modified_document.h"
#include "support/motion_test_support.h"

namespace {

// Fixture that attaches a modified_document to the figure, so tests can read whether a call marked
// the document modified, and binds a scene interface to that figure. The destructor detaches the
// document before the member is destroyed.
struct scene_modes : interface_test {
    scene_modes()
    {
        figure.document = &document;
        scene.assign(make_scene_interface(&figure));
    }
    ~scene_modes() override { figure.document = nullptr; }

    part_class* rotator(part_class* parent)
    {
        // A part given a rotator joint, whose motion is keyed below through values[0].
        part_class* part = add_part(parent);
        part->joint.set_type(false, joint_rotator);
        return part;
    }
    keyframe_class* keyframe(double time, part_class* owner_part)
    {
        // Each keyframe is registered with the figure, and motion points refer to it for their
        // time.
        auto* k = new keyframe_class(time, owner_part, false);
        figure.keyframes.append(k);
        return k;
    }
    // Keys the joint's first value at the given time. insert_sorted keeps the motion in time order
    // whatever order the keys are added in.
    void key(part_class* part, double time, float value)
    {
        motion_point_class point;
        point.value.value.values[0] = value;
        point.keyframe = keyframe(time, part);
        part->joint.motion.insert_sorted(point);
    }

    modified_document document;
    interface_pointer_template<scene_interface> scene;
};

TEST_F(scene_modes, the_panes_repaint_when_the_last_hold_is_released_and_an_extra_release_is_harmless)
{
    // Two holds need two releases before the panes repaint.
    scene->suspend_redraw();
    scene->suspend_redraw();
    window->redraws = 0;
    scene->resume_redraw();
    EXPECT_EQ(window->redraws, 0);
    EXPECT_EQ(figure.redraw_hold_count, 1);
    scene->resume_redraw();
    EXPECT_EQ(window->redraws, 1);
    EXPECT_EQ(figure.redraw_hold_count, 0);
    // Unpaired: the count stays at 0, so the next pair still repaints.
    scene->resume_redraw();
    EXPECT_EQ(figure.redraw_hold_count, 0);
    scene->suspend_redraw();
    scene->resume_redraw();
    EXPECT_EQ(window->redraws, 2);
}

TEST_F(scene_modes, the_total_frame_count_rescales_the_key_frames_only_when_asked)
{
    part_class* arm = rotator(root());
    key(arm, 0.0, 0.0f);
    key(arm, 30.0, 90.0f);
    key(arm, 60.0, 45.0f);
    // Keys at frames 0, 30 and 60 over 301 frames, with frame 15 current.
    figure.animation_settings.total_frames = 301;
    figure.settings.current_frame = 15.0f;

    // Rescaling to 601 frames doubles each key time (30 → 60, 60 → 120) and the current frame (15
    // → 30), yet leaves the document unmodified.
    scene->set_total_frames(601, true);
    EXPECT_EQ(scene->get_total_frames(), 601);
    EXPECT_EQ(motion_test::times(arm->joint.motion), (std::vector<double>{0.0, 60.0, 120.0}));
    EXPECT_EQ(scene->get_sequence_time(), 30.0f);
    EXPECT_FALSE(document.modified);

    // Without the rescale flag only the total changes; the keys stay where they were.
    scene->set_total_frames(1201, false);
    EXPECT_EQ(motion_test::times(arm->joint.motion), (std::vector<double>{0.0, 60.0, 120.0}));

    // Totals below 2 are refused; an old total below 2 is not rescaled from.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->set_total_frames(1, true); });
    EXPECT_EQ(scene->get_total_frames(), 1201);
    figure.animation_settings.total_frames = 1;
    scene->set_total_frames(100, true);
    EXPECT_EQ(motion_test::times(arm->joint.motion), (std::vector<double>{0.0, 60.0, 120.0}));
}

TEST_F(scene_modes, the_sequence_time_poses_every_joint_from_its_motion)
{
    part_class* arm = rotator(root());
    part_class* hand = rotator(arm);
    key(arm, 0.0, 0.0f);
    key(arm, 30.0, 90.0f);
    key(hand, 0.0, 10.0f);
    key(hand, 60.0, 70.0f);
    // The arm's value before any pose, which posing must save.
    arm->joint.set_scalar(5.0f);

    scene->set_sequence_time(15);
    EXPECT_EQ(scene->get_sequence_time(), 15.0f);
    // Each joint, including the hand under the arm, takes the value its motion evaluates to at
    // time 15.
    EXPECT_FLOAT_EQ(arm->joint.scalar(), evaluate_part_motion(15.0f, arm, true, true).value.values[0]);
    EXPECT_FLOAT_EQ(hand->joint.scalar(), evaluate_part_motion(15.0f, hand, true, true).value.values[0]);
    EXPECT_NE(arm->joint.scalar(), 5.0f);
    // The state before the first pose is kept, and kept over later poses.
    EXPECT_EQ(arm->joint.saved_value.value.values[0], 5.0f);
    scene->set_sequence_time(20);
    EXPECT_EQ(arm->joint.saved_value.value.values[0], 5.0f);
    // Posing marks the document modified.
    EXPECT_TRUE(document.modified);
}

TEST_F(scene_modes, the_unit_and_its_factors)
{
    // The unit is also copied into the preferences, which later figures read.
    const preference_values_record kept = preference_values;
    const struct {
        int32_t unit;
        double millimetres;
    } units[] = {{0, 1.0}, {1, 10.0}, {2, 1000.0}, {3, 1000000.0}, {4, 25.4}, {5, 304.8}, {6, 914.4}, {7, 1609344.0}};
    for (const auto& u : units) {
        SCOPED_TRACE(u.unit);
        document.modified = false;
        scene->set_display_unit(u.unit);
        EXPECT_EQ(scene->get_display_unit(), u.unit);
        // The two factors are inverses of each other, and each is checked against the table by
        // ratio.
        EXPECT_NEAR(scene->get_units_per_millimetre() * u.millimetres, 1.0, 1e-6);
        EXPECT_NEAR(scene->get_millimetres_per_unit() / u.millimetres, 1.0, 1e-6);
        EXPECT_TRUE(document.modified);
    }
    // A negative code reads back as 7, the last code in the table.
    scene->set_display_unit(-1);
    EXPECT_EQ(scene->get_display_unit(), 7);
    // Restores the global preferences that the unit changes wrote into.
    preference_values = kept;
}

TEST_F(scene_modes, the_cursor_of_the_interfaces_own_figure_moves)
{
    // The second interface is bound to another figure. Placing its cursor sets that figure's
    // position and relative origin and leaves the fixture figure's cursor alone.
    figure_class other;
    interface_pointer_template<scene_interface> elsewhere(make_scene_interface(&other));
    const vec3 before = figure.cursor.position;
    elsewhere->place_cursor(vec3{1, 2, 3});
    vec3 read;
    // get_cursor_position writes into the given vec3 and returns the same pointer.
    EXPECT_EQ(elsewhere->get_cursor_position(&read), &read);
    EXPECT_EQ(read, (vec3{1, 2, 3}));
    EXPECT_EQ(other.cursor.relative_origin, (vec3{1, 2, 3}));
    EXPECT_EQ(figure.cursor.position, before);
}

TEST_F(scene_modes, frames_step_and_defaults_are_plain_values)
{
    scene->set_step_frames(3);
    EXPECT_EQ(scene->get_step_frames(), 3);
    EXPECT_TRUE(document.modified);
    // Cleared so the check at the end shows that start, end, rate and the creation defaults do not
    // mark the document.
    document.modified = false;
    scene->set_start_frame(5);
    scene->set_end_frame(50);
    scene->set_frame_rate(25);
    EXPECT_EQ(scene->get_start_frame(), 5);
    EXPECT_EQ(scene->get_end_frame(), 50);
    EXPECT_EQ(scene->get_frame_rate(), 25);

    scene->set_edge_radius(12.5f);
    EXPECT_EQ(scene->get_edge_radius(), 12.5f);
    // Both getters read the same edge radius.
    EXPECT_EQ(scene->get_edge_radius_448(), 12.5f);
    scene->set_default_disk_radius(1.5f);
    scene->set_default_sphere_radius(2.5f);
    scene->set_default_light_size(3.5f);
    EXPECT_EQ(scene->get_default_disk_radius(), 1.5f);
    EXPECT_EQ(scene->get_default_sphere_radius(), 2.5f);
    EXPECT_EQ(scene->get_default_light_size(), 3.5f);
    EXPECT_FALSE(document.modified);
    window->redraws = 0;
    // Changing the light display scale repaints once.
    scene->set_light_display_scale(2.0f);
    EXPECT_EQ(scene->get_light_display_scale(), 2.0f);
    EXPECT_EQ(window->redraws, 1);

    EXPECT_FALSE(scene->inert_333());
    EXPECT_EQ(scene->inert_342(), 0);
    EXPECT_FALSE(scene->inert_395());
    EXPECT_FALSE(scene->is_figure_missing());
    EXPECT_FALSE(scene->is_rendering_thread());
}

TEST_F(scene_modes, the_joint_limits_go_to_the_part_being_made)
{
    // Outside a session, with no joint being made, the limit is refused.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { scene->set_joint_minimum(-10.0f); });
    scene->begin_creating();
    shape_class* made = scene->begin_rotator_joint(vec3{0, 0, 0}, vec3{0, 1, 0}, "arm");
    scene->set_joint_minimum(-10.0f);
    scene->set_joint_maximum(80.0f);
    scene->set_joint_value(30.0f);
    // Minimum and maximum each set both the current and the default limit; the value sets both the
    // current scalar and the rest value.
    const joint_class& joint = as_part(made)->joint;
    EXPECT_EQ(joint.min_value, -10.0f);
    EXPECT_EQ(joint.default_min_value, -10.0f);
    EXPECT_EQ(joint.max_value, 80.0f);
    EXPECT_EQ(joint.default_max_value, 80.0f);
    EXPECT_EQ(joint.scalar(), 30.0f);
    EXPECT_EQ(joint.rest_value.value.values[0], 30.0f);
    scene->end_rotator_joint();
    scene->end_creating();
}

}  // namespace
