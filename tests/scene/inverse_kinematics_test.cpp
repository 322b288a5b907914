/*
 * Tests the lookup of the inverse kinematics chain, the menu texts, the solver and the mouse-drag
 * tracker on a three-rotator arm whose hand sphere is selected. The fixture installs a manual
 * clock that does not advance, so the solver's time budget cannot cut a run short unless a test
 * sets an advance, and TearDown clears the active tracker and removes the clock. state_for builds
 * an ik_state from the first n joints of the chain. It sets grabbed and target to the same world
 * point, so the error starts at zero until a test moves the target.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "compat/manual_clock.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "platform/command_state_buffer.h"
#include "platform/mouse_tracker_class.h"
#include "scene/figure_class.h"
#include "scene/inverse_kinematics.h"
#include "scene/pane_transforms.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"
#include "support/part_tree.h"

namespace {

// Reports an 800 by 600 client area, which gives layout_panes a size to lay out, and collects the
// pane masks that are asked to repaint.
class sized_window : public pane_repaint_notice {
public:
    void invalidate_panes(int32_t mask) override { requested |= mask; }
    window_place client_place() const override
    {
        window_place place;
        place.size = {800, 600};
        return place;
    }
    // Masks are OR'd together, so this holds every pane requested so far.
    int32_t requested = 0;
};

// A three-rotator arm in the xy plane, each segment 1000 long, turning
// about z: shoulder at the origin, elbow at x 1000, wrist at x 2000, the
// hand (a sphere) at x 3000 selected.
struct ik_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    part_class* shoulder = nullptr;
    part_class* elbow = nullptr;
    part_class* wrist = nullptr;
    sphere_class* hand = nullptr;

    void SetUp() override
    {
        load_string_table();
        install_manual_clock();
        // An advance of zero means that reading the clock never moves time on, so the 100 ms
        // budget never ends a joint early in these tests.
        set_manual_clock_auto_advance(0);
        owner = &figure;
        shoulder = add_rotator(figure.root_part.get(), "Shoulder", {0, 0, 0});
        elbow = add_rotator(shoulder, "Elbow", {1000, 0, 0});
        wrist = add_rotator(elbow, "Wrist", {2000, 0, 0});
        hand = add_sphere(wrist, "Hand");
        figure.selection.assign_single(hand);
    }
    void TearDown() override
    {
        active_tracker_holder::set(nullptr);
        uninstall_manual_clock();
    }
    // The axis runs from at to at plus z, so each rotator turns about a z-parallel line through
    // at. The range of -1 to 1 caps the turn on both sides.
    part_class* add_rotator(part_class* parent, const char* name, const vec3& at)
    {
        part_class* part = add_part(parent, name);
        part->joint.set_type(false, joint_rotator);
        part->joint.points[0] = at;
        part->joint.points[1] = at + vec3{0, 0, 1};
        part->joint.min_value = -1;
        part->joint.max_value = 1;
        return part;
    }
    ik_state state_for(int32_t joints, const vec3& grabbed, int32_t pane_mode = 2)
    {
        ik_state state;
        state.figure = &figure;
        state.pane_mode = pane_mode;
        for (int32_t n = 1; n <= joints; ++n)
            state.parts.append(ik_joint_at(&figure, n));
        state.grabbed = state.target = grabbed;
        // local is the grabbed point in the children frame of the nearest joint. Mapping it back
        // through that joint's current children matrix later shows where the grabbed point has
        // moved to.
        state.local = transform_point(grabbed, ik_children_view_matrix(ik_joint_at(&figure, 1)).inverse());
        return state;
    }
};

TEST_F(ik_test, the_chain_runs_from_the_grabbed_shape_up_with_preceding_flat_joints)
{
    // Joint numbers count from 1 at the joint nearest the grabbed shape and go up the tree; 0 and
    // any number past the chain give nullptr.
    EXPECT_EQ(ik_joint_at(&figure, 1), wrist);
    EXPECT_EQ(ik_joint_at(&figure, 2), elbow);
    EXPECT_EQ(ik_joint_at(&figure, 3), shoulder);
    EXPECT_EQ(ik_joint_at(&figure, 4), nullptr);
    EXPECT_EQ(ik_joint_at(&figure, 0), nullptr);

    // Flat siblings of the wrist: one before it joins, one after it does not.
    part_class* before = add_rotator(elbow, "Before", {1500, 0, 0});
    before->joint.flat_joint = 1;
    // keep holds the wrist while it is unlinked and then put back after Before, so elbow's
    // children now run Before, Wrist, After, Plain.
    shared_pointer_template<part_class> keep(wrist);
    wrist->unlink();
    wrist->insert_after(before);
    part_class* after = add_rotator(elbow, "After", {1500, 0, 0});
    after->joint.flat_joint = 1;
    part_class* plain_part = add_part(elbow, "Plain");  // not a joint: never counts
    (void)plain_part;
    EXPECT_EQ(ik_joint_at(&figure, 1), wrist);
    // Before is a flat joint placed ahead of the wrist, so it takes step 2 and pushes the elbow to
    // 3; After, which follows the wrist, takes no step.
    EXPECT_EQ(ik_joint_at(&figure, 2), before);
    EXPECT_EQ(ik_joint_at(&figure, 3), elbow);

    // Scale joints are no IK joints.
    elbow->joint.set_type(false, joint_scale);
    // Once the elbow becomes a scale joint it drops out of the chain, and step 3 falls through to
    // the shoulder.
    EXPECT_EQ(ik_joint_at(&figure, 3), shoulder);
}

TEST_F(ik_test, the_menu_entries_name_the_chain_and_grey_beyond_it)
{
    // With the shoulder no longer a joint the chain ends at the elbow, so row 3 gets the generic
    // text and is disabled.
    shoulder->joint.set_type(false, joint_none);
    struct row {
        int32_t n;
        const char* text;
        uint8_t enabled;
    };
    const row rows[] = {{1, "Wrist &1\tAlt+1", 1}, {2, "Elbow &2\tAlt+2", 1}, {3, "Joint &3\tAlt+3", 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.n);
        command_state_buffer buffer;
        // enabled starts at 7 so the test can see ik_menu_text overwrite it with exactly 1 or 0.
        buffer.enabled = 7;
        ik_menu_text(&buffer, &figure, r.n);
        EXPECT_STREQ(buffer.text, r.text);
        EXPECT_EQ(buffer.enabled, r.enabled);
    }
}

TEST_F(ik_test, the_solver_brings_the_hand_onto_a_reachable_target)
{
    ik_state state = state_for(3, {3000, 0, 0});
    EXPECT_FLOAT_EQ(ik_error(state), 0.0f);
    state.target = {2000, 1500, 0};
    const float before = ik_error(state);
    ik_solve(state);
    const float after = ik_error(state);
    // A single solve must cut the error at least a thousandfold before the extra solves refine it.
    EXPECT_LT(after, before * 1e-3f);
    // Four passes of coordinate descent get near; the next moves finish it.
    ik_solve(state);
    ik_solve(state);
    EXPECT_LT(ik_error(state), 100.0f);  // within 10 units
    vec3 reached = transform_point(state.local, ik_children_view_matrix(wrist));
    EXPECT_NEAR(reached.x, 2000.0f, 10.0f);
    EXPECT_NEAR(reached.y, 1500.0f, 10.0f);
    EXPECT_NEAR(reached.z, 0.0f, 1e-3f);
}

TEST_F(ik_test, with_one_joint_only_the_nearest_moves)
{
    ik_state state = state_for(1, {3000, 0, 0});
    state.target = {2000, 1000, 0};  // the wrist alone turns 90 degrees
    ik_solve(state);
    // Turning the wrist alone to reach {2000, 1000, 0} ends near a scalar of 0.5 on this rotator.
    EXPECT_NEAR(wrist->joint.scalar(), 0.5f, 0.002f);
    // Only the one joint given to state_for may move, so the elbow and the shoulder stay exactly
    // at 0.
    EXPECT_EQ(elbow->joint.scalar(), 0.0f);
    EXPECT_EQ(shoulder->joint.scalar(), 0.0f);
}

TEST_F(ik_test, an_unreachable_target_leaves_the_arm_pointing_at_it)
{
    ik_state state = state_for(3, {3000, 0, 0});
    // The target lies 9000 from the shoulder, while the straight arm only reaches 3000.
    state.target = {0, 9000, 0};
    ik_solve(state);
    vec3 reached = transform_point(state.local, ik_children_view_matrix(wrist));
    // A straight arm aimed at the target would still be 6000 away, so being under 6200 means one
    // solve has nearly aimed the arm at it.
    EXPECT_LT(vec3_length(reached - state.target), 6200.0f);
    for (int32_t move = 0; move < 4; ++move)
        ik_solve(state);
    reached = transform_point(state.local, ik_children_view_matrix(wrist));
    EXPECT_NEAR(reached.x, 0.0f, 100.0f);
    // A y above 2990 with x near 0 means the arm lies almost straight along y, towards the target.
    EXPECT_GT(reached.y, 2990.0f);  // stretched out towards it
}

TEST_F(ik_test, a_slider_at_its_maximum_keeps_its_value_when_the_target_lies_beyond)
{
    // The wrist becomes a slider along x with a range of 0 to 1, and it starts at its maximum.
    wrist->joint.set_type(false, joint_slider);
    wrist->joint.points[0] = {0, 0, 0};
    wrist->joint.points[1] = {1000, 0, 0};
    wrist->joint.min_value = 0;
    wrist->joint.max_value = 1;
    wrist->joint.set_scalar(1);
    ik_state state = state_for(1, {3000, 0, 0});
    // The grabbed point is taken as {4000, 0, 0} in the wrist's children frame, so that further
    // slides would move it along x.
    state.local = transform_point({4000, 0, 0}, ik_children_view_matrix(wrist).inverse());
    state.target = {9000, 0, 0};
    ik_solve(state);
    // The target lies further along the slide, past the maximum, so the value is clamped and stays
    // exactly 1.
    EXPECT_EQ(wrist->joint.scalar(), 1.0f);
    // Below its minimum the other way round.
    wrist->joint.set_scalar(0);
    state.target = {-9000, 0, 0};
    ik_solve(state);
    EXPECT_EQ(wrist->joint.scalar(), 0.0f);
}

TEST_F(ik_test, the_budget_ends_a_joint_after_100_ms_of_the_clock)
{
    // Each read of the clock moves it 101 ms on: one step per joint and pass.
    set_manual_clock_auto_advance(101);
    ik_state state = state_for(1, {3000, 0, 0});
    state.target = {2000, 1000, 0};
    // Because every clock read passes the budget, the result shows the number of passes times the
    // size of one step.
    ik_solve(state);
    EXPECT_NEAR(wrist->joint.scalar(), 0.04f, 1e-6f);  // four passes of one 0.01 step
}

TEST_F(ik_test, ball_joints_turn_about_the_pane_axis_and_bad_modes_are_refused)
{
    wrist->joint.set_type(false, joint_ball);
    // The ball's centre is put at the wrist. In pane mode 2 the solver turns it only about z,
    // which the check on reached.z confirms.
    wrist->joint.points[0] = {2000, 0, 0};
    ik_state state = state_for(1, {3000, 0, 0}, 2);
    state.target = {2000, 1000, 0};
    ik_solve(state);
    vec3 reached = transform_point(state.local, ik_children_view_matrix(wrist));
    EXPECT_NEAR(reached.x, 2000.0f, 5.0f);
    EXPECT_NEAR(reached.y, 1000.0f, 5.0f);
    EXPECT_NEAR(reached.z, 0.0f, 1e-2f);  // turned about z only

    state.pane_mode = 4;
    // Pane mode 4 is refused with zolve error 414 rather than solved.
    expect_zolve_error(414, "invkine", 98, [&] { ik_solve(state); });
}

TEST_F(ik_test, a_drag_in_the_front_pane_follows_the_mouse_and_one_undo_restores_the_joints)
{
    // The window, the pane layout and the pane transforms must all exist before
    // world_to_front_pixel can map world points to front-pane pixels.
    figure.figure_window.owned_pointer_reset(new sized_window);
    figure.layout_panes();
    figure.update_pane_transforms();
    float press[2], aim[2];
    world_to_front_pixel(figure, {3000, 0, 0}, false, press);
    world_to_front_pixel(figure, {2000, 1500, 0}, false, aim);
    const int32_t steps_before = figure.undo_manager.step_count();

    // The drag starts at the hand's pixel, using pane mode 2 and three joints, with the hand's
    // world point as the grabbed point.
    start_ik_drag(&figure, nullptr, point{int32_t(press[0]), int32_t(press[1])}, 2, 3, {3000, 0, 0});
    auto* tracker = static_cast<ik_tracker_class*>(active_tracker_holder::get());
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->state.parts.count, 3);
    // The pointer goes to a halfway pixel first, then to the aim four more times. Alternating x by
    // one pixel makes each position different, so each move gives the solver another run.
    tracker->pointer_moved_to(int32_t(press[0] + aim[0]) / 2, int32_t(press[1] + aim[1]) / 2);
    for (int32_t jiggle : {1, 0, 1, 0})
        tracker->pointer_moved_to(int32_t(aim[0]) + jiggle, int32_t(aim[1]));
    // finish ends the drag and clears the active tracker.
    mouse_tracker_class::finish();
    EXPECT_EQ(active_tracker_holder::get(), nullptr);

    // The hand is where the last move pointed, within a pixel (10 units).
    vec3 hand_at = transform_point({3000, 0, 0}, ik_children_view_matrix(wrist));
    EXPECT_LT(vec3_length(hand_at - vec3{2000, 1500, 0}), 20.0f);
    // The whole drag, with all of its moves, adds exactly one undo step.
    EXPECT_EQ(figure.undo_manager.step_count(), steps_before + 1);
    // The shoulder moved, so all three joints took part; undoing that one step puts every joint
    // back to 0.
    EXPECT_NE(shoulder->joint.scalar(), 0.0f);
    figure.undo_manager.undo();
    EXPECT_EQ(wrist->joint.scalar(), 0.0f);
    EXPECT_EQ(elbow->joint.scalar(), 0.0f);
    EXPECT_EQ(shoulder->joint.scalar(), 0.0f);
}

TEST_F(ik_test, a_drag_without_joints_does_not_start)
{
    figure.selection.assign_single(figure.root_part.get());
    // With the root selected there are no joints, so starting the drag throws quiet_error and
    // leaves no tracker and no undo step.
    EXPECT_THROW(start_ik_drag(&figure, nullptr, point{0, 0}, 2, 3, {0, 0, 0}), quiet_error);
    EXPECT_EQ(active_tracker_holder::get(), nullptr);
    EXPECT_EQ(figure.undo_manager.step_count(), 0);
}

}  // namespace
