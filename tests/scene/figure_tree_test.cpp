// The tree link operations, the walker, the world matrices and the joint
// slider over a whole figure.

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/math_constants.h"
#include "foundation/matrix_builders.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "platform/window_hooks.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/joint_slider_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/traverser_class.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "support/expect_zolve_error.h"
#include "support/part_tree.h"
#include "support/script_capture.h"

#include <gtest/gtest.h>

#include <string>

#include <functional>
#include <vector>

namespace {

// The builder's owner is set in SetUp rather than at construction because the base class is built
// before the figure member exists.
struct figure_tree_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    script_capture script;
    // References the shared record list that script_capture collects script events into.
    std::vector<script_record>& recorded = script_capture::records();

    void SetUp() override { owner = &figure; }

    part_class* root() { return figure.root_part.get(); }
};

struct counting_walk : traverser_class {
    using traverser_class::traverser_class;
    // Records each visit's depth and level and continues into children.
    int32_t enter() override
    {
        ++enters;
        depths.push_back(depth);
        levels.push_back(level());
        return go_on;
    }
    int32_t leave() override
    {
        ++leaves;
        return go_on;
    }
    int enters = 0, leaves = 0;
    std::vector<int32_t> depths, levels;
};

TEST_F(figure_tree_test, empty_figure_is_walked_once_at_depth_0)
{
    counting_walk walk(&figure);
    walk.run();
    // The root alone is entered and left once at depth 0, and count_shapes counts it as the one
    // shape.
    EXPECT_EQ(walk.enters, 1);
    EXPECT_EQ(walk.leaves, 1);
    EXPECT_EQ(walk.depths, std::vector<int32_t>{0});
    walk.count_shapes();
    EXPECT_EQ(walk.shape_count, 1);
}

TEST_F(figure_tree_test, walk_levels_start_from_the_rendering_setting)
{
    part_class* p = add_part(root());
    p->rename("<<p");
    add_sphere(p);
    figure.current_rendering_settings().surface_division_level = 3;
    counting_walk walk(&figure);
    walk.run();
    // The root walks at the rendering setting's level 3, and both the part and its sphere at 4,
    // though the sphere sits one depth deeper.
    EXPECT_EQ(walk.levels, (std::vector<int32_t>{3, 4, 4}));
}

TEST_F(figure_tree_test, drag_preview_moves_the_selection_in_the_view_frame)
{
    part_class* part = add_part(root());
    sphere_class* inside = add_sphere(part);
    sphere_class* outside = add_sphere(root());
    figure.selection.assign_single(part);
    figure.drag_preview_matrix = translation_matrix({0, 0, 7});
    figure.settings.local_transformation = rotation_matrix({1, 0, 0}, pi_float * 0.5f);
    // Before drag preview is on, the selected part's sphere stays at the origin.
    EXPECT_EQ(transform_point({0, 0, 0}, shape_world_matrix(inside)), vec3(0, 0, 0));
    figure.drag_preview = 1;
    vec3 moved = transform_point({0, 0, 0}, shape_world_matrix(inside));
    // The drag matrix acts in the local view frame, so the world move is (0, 0, 7) taken back
    // through the inverse local transformation.
    vec3 expected = transform_point({0, 0, 7}, figure.settings.local_transformation.inverse());
    EXPECT_NEAR(moved.x, expected.x, 1e-4f);
    EXPECT_NEAR(moved.y, expected.y, 1e-4f);
    EXPECT_NEAR(moved.z, expected.z, 1e-4f);
    // A shape outside the selected part does not move.
    EXPECT_EQ(transform_point({0, 0, 0}, shape_world_matrix(outside)), vec3(0, 0, 0));
    // The view matrix adds the local frame.
    mat4 view = shape_view_matrix(outside);
    EXPECT_EQ(view.element(5), figure.settings.local_transformation.element(5));
}

// Cloning the root encloses it in a new root beside its copy; the master-surface part moves to the
// new root on the side where it was.
TEST_F(figure_tree_test, duplicating_the_root_makes_a_new_root)
{
    for (bool master_last : {true, false}) {
        SCOPED_TRACE(master_last);
        figure_class local;
        part_class* old_root = local.root_part.get();
        auto* child = new part_class(&local);
        auto* master = new part_class(&local);
        master->master_surface = 1;
        if (master_last) {
            old_root->insert_child(child, -1);
            old_root->insert_child(master, -1);
        } else {
            old_root->insert_child(master, -1);
            old_root->insert_child(child, -1);
        }
        int32_t index = -1;
        // index comes back 1 when the master part was last and 0 when it was first.
        shape_class* copy = old_root->clone_beside(nullptr, &index);
        part_class* new_root = local.root_part.get();
        ASSERT_NE(new_root, old_root);
        std::vector<shape_class*> expected = master_last ? std::vector<shape_class*>{old_root, copy, master}
                                                         : std::vector<shape_class*>{master, old_root, copy};
        EXPECT_EQ(children(new_root), expected);
        EXPECT_EQ(children(old_root), (std::vector<shape_class*>{child}));
        // The copy holds only the plain child; the master part is not copied under it.
        EXPECT_EQ(children(copy).size(), 1u);
        EXPECT_EQ(index, master_last ? 1 : 0);
        EXPECT_EQ(master->parent(), new_root);
    }
}

// Counts browser refresh requests from the installed hook.
int browser_marks = 0;

TEST_F(figure_tree_test, duplicating_a_list_can_make_the_copies_the_list)
{
    browser_marks = 0;
    mark_browser_for_refresh.install([] { ++browser_marks; });
    // A tool box window is installed so its refresh flag can be watched; it is deleted and its
    // slot cleared at the end, and the hook removed.
    tool_window_table[tool_box_entry] = new window_class(0x1, nullptr);
    tool_window_table[tool_box_entry]->refresh_pending = 0;
    sphere_class* a = add_sphere(root());
    part_class* b = add_part(root());
    shape_list list;
    list.append(a);
    list.append(b);
    // false copies the shapes but leaves the list as it was and refreshes nothing.
    list.duplicate(false, nullptr);
    EXPECT_EQ(browser_marks, 0);
    EXPECT_EQ(tool_window_table[tool_box_entry]->refresh_pending, 0);
    EXPECT_EQ(list[0], a);

    // Made the list, the copies are shown by the browser and the tool box.
    list.duplicate(true, nullptr);
    ASSERT_EQ(list.count, 2);
    // Each copy goes right after its source, before the first round's copy.
    std::vector<shape_class*> now = children(root());
    ASSERT_EQ(now.size(), 6u);
    EXPECT_EQ(now[0], a);
    EXPECT_EQ(now[1], list[0]);
    EXPECT_EQ(now[3], b);
    EXPECT_EQ(now[4], list[1]);
    // The source's clone_mark points at its newest copy.
    EXPECT_EQ(b->clone_mark, list[1]);
    EXPECT_EQ(browser_marks, 1);
    EXPECT_EQ(tool_window_table[tool_box_entry]->refresh_pending, 1);
    delete tool_window_table[tool_box_entry];
    tool_window_table[tool_box_entry] = nullptr;
    mark_browser_for_refresh.install(nullptr);
}

TEST_F(figure_tree_test, enclosing_the_root_keeps_the_master_surface_part_under_it)
{
    auto* master = new part_class(&figure);
    master->master_surface = 1;
    root()->insert_child(master, -1);
    add_part(root());
    part_class* old_root = root();
    int32_t before = -1;
    // before gives the master part's position among the root's children, 0 while it comes first.
    EXPECT_EQ(find_master_surface_part(&figure, &before), master);
    EXPECT_EQ(before, 0);
    // Enclosing the old root in a new one keeps the master part at the new root's level, after the
    // old root, so before becomes 1.
    part_class* new_root = make_part_at(old_root, 0, true);
    EXPECT_EQ(root(), new_root);
    EXPECT_EQ(children(new_root), (std::vector<shape_class*>{old_root, master}));
    EXPECT_EQ(find_master_surface_part(&figure, &before), master);
    EXPECT_EQ(before, 1);
}

TEST_F(figure_tree_test, selection_notice_only_on_a_real_change)
{
    sphere_class* a = add_sphere(root());
    sphere_class* b = add_sphere(root());
    shape_list one = shape_list::from_shape(a);
    const bool started = script_recording_started;
    // Recording is turned on only for the first change and then put back.
    script_recording_started = true;
    // Going from the root to its first child records one select_child step with index 1.
    set_selection(&figure, one, true);  // root -> a: one step down, recorded
    script_recording_started = started;
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].mode, script_mode_record);
    EXPECT_STREQ(recorded[0].operation, "select_child");
    EXPECT_EQ(recorded[0].index, 1);
    set_selection(&figure, one, true);  // same shapes, same order: nothing
    EXPECT_EQ(recorded.size(), 1u);
    shape_list two;
    two.append(a);
    two.append(b);
    set_selection(&figure, two, true);
    shape_list swapped;
    swapped.append(b);
    swapped.append(a);
    set_selection(&figure, swapped, true);
    // Reordering the same shapes still changes the selection: b comes first.
    EXPECT_EQ(figure.selection[0], b);
    EXPECT_EQ(recorded.size(), 1u);
    // The script mode returns to execute after recording.
    EXPECT_EQ(script_mode, script_mode_execute);
}

TEST_F(figure_tree_test, relocation_commands_take_the_first_selected_shape)
{
    part_class* a = add_part(root());
    sphere_class* b = add_sphere(root());
    part_class* c = add_part(root());
    figure.selection.assign_single(b);
    int32_t steps = figure.undo_manager.step_count();
    // With no explicit shape, the first selected shape moves up: b goes before a, in one undo
    // step.
    move_shape_up(&figure, nullptr);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{b, a, c}));
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);
    move_shape_down(&figure, nullptr);
    move_shape_into_next(&figure, nullptr);
    EXPECT_EQ(children(c), (std::vector<shape_class*>{b}));
    // Moving b out of c puts it back among the root's children in the order b, a, c.
    move_shape_out(&figure, nullptr);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{b, a, c}));
    move_shape_after(&figure, nullptr, c);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, c, b}));
    // The root's children cannot move out of it.
    expect_zolve_error(414, "SHAPEOP 231", [&] { move_shape_out(&figure, a); });
    // A part cannot move into its own subtree: refused with the tree unchanged.
    sphere_class* inner = add_sphere(c);
    // Moving c after its own child is refused with SHAPEOP 215 and the tree is left unchanged.
    expect_zolve_error(414, "SHAPEOP 215", [&] { move_shape_after(&figure, c, inner); });
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, c, b}));
    EXPECT_EQ(children(c), (std::vector<shape_class*>{inner}));
}

TEST_F(figure_tree_test, open_step_keeps_at_most_ten_steps)
{
    // Twelve started and opened steps are capped at max_steps, and the position follows the cap.
    for (int i = 0; i < 12; ++i) {
        figure.undo_manager.start_new_step(true);
        figure.undo_manager.open_step();
    }
    EXPECT_EQ(figure.undo_manager.step_count(), undo_manager_class::max_steps);
    EXPECT_EQ(figure.undo_manager.position, undo_manager_class::max_steps);
    figure.undo_manager.open_step();  // no new step pending
    EXPECT_EQ(figure.undo_manager.step_count(), undo_manager_class::max_steps);
}

TEST_F(figure_tree_test, drags_of_one_joint_slider_in_a_row_undo_as_one_step)
{
    part_class* part = add_part(root());
    part->joint.set_type(false, joint_scale);
    joint_slider_class slider(nullptr, -1, 0, 0, part, false);
    slider.refresh();
    undo_manager_class& undo = figure.undo_manager;
    const int32_t steps = undo.step_count();
    // Three complete drags in a row of the same slider count as one undo step, so one undo goes
    // back to 1.0 and redo to the last value, 1.75.
    for (float v : {1.25f, 1.5f, 1.75f}) {
        slider.change_begins(part->joint.scalar());
        slider.value_changing(v);
        slider.value_changed(v, true);
    }
    EXPECT_EQ(undo.step_count(), steps + 1);
    undo.undo();
    EXPECT_EQ(part->joint.scalar(), 1.0f);
    undo.redo();
    EXPECT_EQ(part->joint.scalar(), 1.75f);
}

TEST_F(figure_tree_test, joint_slider_follows_and_edits_its_joint)
{
    part_class* part = add_part(root());
    part->joint.set_type(false, joint_scale);
    joint_slider_class slider(nullptr, -1, 0, 0, part, false);
    // A scale joint's slider runs from 0 to 2 at value 1 and has no reset look.
    EXPECT_EQ(slider.width, 109);
    slider.refresh();
    EXPECT_EQ(slider.enabled, 1);
    EXPECT_EQ(slider.minimum, 0.0f);
    EXPECT_EQ(slider.maximum, 2.0f);
    EXPECT_EQ(slider.value(), 1.0);
    EXPECT_EQ(slider.reset_look, 0);

    slider.change_begins(1.0f);
    // value_changing writes the joint as the drag goes; value_changed records one joint_value
    // step.
    slider.value_changing(1.5f);
    EXPECT_EQ(part->joint.scalar(), 1.5f);
    slider.value_changed(1.5f, true);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_STREQ(recorded[0].operation, "joint_value");
    EXPECT_EQ(recorded[0].value, 1.5);
    EXPECT_EQ(recorded[0].mode, script_mode_record);

    slider.lower_marker = 0.5f;
    slider.upper_marker = 1.75f;
    // markers_changing writes the joint's limits at once; each marker_changed records its own
    // step.
    slider.markers_changing();
    EXPECT_EQ(part->joint.min_value, 0.5f);
    EXPECT_EQ(part->joint.max_value, 1.75f);
    slider.lower_marker_changed();
    slider.upper_marker_changed();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_STREQ(recorded[1].operation, "joint_minimum");
    EXPECT_STREQ(recorded[2].operation, "joint_maximum");
    EXPECT_EQ(script_mode, script_mode_execute);

    // The animation mode disables it unless it may stay enabled.
    figure.settings.current_frame_is_good = 1;
    slider.refresh();
    EXPECT_EQ(slider.enabled, 0);
    slider.stay_enabled = 1;
    slider.refresh();
    EXPECT_EQ(slider.enabled, 1);
}

TEST_F(figure_tree_test, joint_slider_keys_its_joint_at_the_current_time_only_with_auto_key_in_sequence_mode)
{
    struct row {
        uint8_t sequence_mode, auto_key;
        int32_t points;
    };
    // A key is added only when both sequence mode and auto key are on; each row uses a new part so
    // keys from one row do not count in the next.
    for (const row& r : {row{1, 1, 1}, row{1, 0, 0}, row{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << int(r.sequence_mode) << int(r.auto_key));
        part_class* part = add_part(root());
        part->joint.set_type(false, joint_scale);
        figure.settings.current_frame_is_good = r.sequence_mode;
        figure.settings.auto_keying = r.auto_key;
        figure.settings.current_frame = 12.0f;
        joint_slider_class slider(nullptr, -1, 0, 0, part, true);
        slider.refresh();
        slider.change_begins(part->joint.scalar());
        slider.value_changing(1.5f);
        slider.value_changed(1.5f, true);
        ASSERT_EQ(part->joint.motion.count(), r.points);
        if (r.points == 1) {
            // The key lands at current frame 12 with the dragged value 1.5.
            EXPECT_EQ(part->joint.motion.point_time(0), 12.0);
            EXPECT_EQ(part->joint.motion.points[0].value.value.values[0], 1.5f);
        }
    }
    // A reset keys the rest rotation.
    part_class* ball = add_part(root());
    ball->joint.set_type(false, joint_ball);
    figure.settings.current_frame_is_good = 1;
    figure.settings.auto_keying = 1;
    ball->joint.value.rotation = quaternion(0, 1, 0, 0);
    joint_slider_class slider(nullptr, -1, 0, 0, ball, true);
    // In sequence mode with auto key, reset adds a key holding the rest rotation.
    slider.reset();
    ASSERT_EQ(ball->joint.motion.count(), 1);
    EXPECT_TRUE(ball->joint.motion.points[0].value.rotation.equals(ball->joint.rest_value.rotation));
    // The flags go back to zero for the later tests of this fixture.
    figure.settings.current_frame_is_good = 0;
    figure.settings.auto_keying = 0;
}

TEST_F(figure_tree_test, joint_slider_resets_a_rotation)
{
    part_class* ball = add_part(root());
    ball->joint.set_type(false, joint_ball);
    joint_slider_class slider(nullptr, -1, 0, 0, ball, false);
    slider.refresh();
    // A ball joint slider shows the reset look and value 0; reset is offered only once the
    // rotation differs from rest.
    EXPECT_EQ(slider.reset_look, 1);
    EXPECT_EQ(slider.value(), 0.0);
    EXPECT_FALSE(slider.can_reset());
    ball->joint.value.rotation = quaternion(0, 1, 0, 0);
    EXPECT_TRUE(slider.can_reset());
    slider.reset();
    EXPECT_TRUE(ball->joint.value.rotation.equals(ball->joint.rest_value.rotation));
}

TEST_F(figure_tree_test, unbound_joint_slider_follows_the_active_shape)
{
    ASSERT_EQ(active_figure(), &figure);
    // With no part given, the slider follows the active figure's active shape, and is enabled only
    // when that shape has a joint.
    joint_slider_class slider(nullptr, -1, 0, 0, nullptr, false);
    slider.refresh();
    EXPECT_EQ(slider.enabled, 0);
    part_class* part = add_part(root());
    figure.active_shape = part;
    slider.refresh();
    EXPECT_EQ(slider.enabled, 0);  // a plain part is no joint
    part->joint.set_type(false, joint_rotator);
    slider.refresh();
    EXPECT_EQ(slider.enabled, 1);
    EXPECT_EQ(slider.bound_part(), part);
}

}  // namespace

#include <pthread.h>
#include <thread>

namespace {

// Whether another thread finds the figure's scene lock taken.
bool lock_taken_elsewhere(figure_class& figure)
{
    bool taken = false;
    // Tried from another thread so the answer does not depend on whether the mutex allows the
    // owning thread to relock it; a successful try is undone at once.
    std::thread probe([&] {
        pthread_mutex_t* mutex = &figure.scene_lock.section.mutex;
        if (pthread_mutex_trylock(mutex) == 0)
            pthread_mutex_unlock(mutex);
        else
            taken = true;
    });
    probe.join();
    return taken;
}

struct lock_probe_walk : traverser_class {
    using traverser_class::traverser_class;
    int32_t enter() override
    {
        taken = lock_taken_elsewhere(*figure);
        // Probes once at the root and skips children, so one probe covers the walk.
        return skip_children;
    }
    bool taken = false;
};

TEST_F(figure_tree_test, walk_takes_the_scene_lock_only_on_the_user_interface_thread)
{
    // Makes this thread the user interface thread; a walk there holds the scene lock during its
    // callbacks and releases it afterwards, while a walk on another thread takes no lock.
    adopt_main_thread();
    ASSERT_TRUE(is_main_thread());
    lock_probe_walk on_ui(&figure);
    on_ui.run();
    EXPECT_TRUE(on_ui.taken);
    EXPECT_FALSE(lock_taken_elsewhere(figure));

    lock_probe_walk elsewhere(&figure);
    std::thread worker([&] { elsewhere.run(); });
    worker.join();
    EXPECT_FALSE(elsewhere.taken);
}

}  // namespace

namespace {

// A sphere that notes, as it goes, whether the figure's scene lock is held.
struct lock_probe_sphere : sphere_class {
    lock_probe_sphere(figure_class* figure, bool* taken) : sphere_class(figure), taken(taken) {}
    // Probes the lock from its destructor, so it shows whether the shape was destroyed inside the
    // lock.
    ~lock_probe_sphere() override { *taken = lock_taken_elsewhere(*figure); }
    bool* taken;
};

// Unlinking takes the scene lock (a shape that nothing else holds goes inside
// it); linking does not.
TEST_F(figure_tree_test, unlink_takes_the_scene_lock_and_link_does_not)
{
    bool taken_in_unlink = false;
    auto* doomed = new lock_probe_sphere(&figure, &taken_in_unlink);
    root()->insert_child(doomed, -1);
    // Unlinking drops the last reference to the sphere, so it is destroyed inside the lock.
    doomed->unlink();
    EXPECT_TRUE(taken_in_unlink);

    // Linking a shape releases its old next link, which held the probe alone.
    bool taken_in_link = true;
    shared_pointer_template<shape_class> loose(new sphere_class(&figure));
    loose->next_link.assign(new lock_probe_sphere(&figure, &taken_in_link));
    // Inserting loose replaces its old next link, which drops and destroys the probe outside the
    // lock.
    root()->insert_child(loose.get(), -1);
    EXPECT_FALSE(taken_in_link);
    EXPECT_FALSE(lock_taken_elsewhere(figure));
}

}  // namespace

namespace {

// A failed precondition opens no undo step; a refused relocation leaves one
// open with the tree unchanged.
TEST_F(figure_tree_test, undo_step_opens_only_past_the_precondition)
{
    part_class* a = add_part(root());
    sphere_class* b = add_sphere(a);
    struct row {
        const char* location;
        bool step_opened;
        std::function<void()> command;
    };
    // The first four commands fail their preconditions and open no step; SHAPEOP 215 fails after a
    // step is opened, leaving one more step while the tree stays unchanged.
    const row rows[] = {
        {"SHAPEOP 219", false, [&] { move_shape_down(&figure, b); }},
        {"SHAPEOP 225", false, [&] { move_shape_up(&figure, b); }},
        {"SHAPEOP 231", false, [&] { move_shape_out(&figure, a); }},
        {"SHAPEOP 237", false, [&] { move_shape_into_next(&figure, b); }},
        {"SHAPEOP 215", true, [&] { move_shape_after(&figure, a, b); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.location);
        // A new step is made pending first, so a command that opens one adds to the count.
        figure.undo_manager.start_new_step(true);
        int32_t steps = figure.undo_manager.step_count();
        expect_zolve_error(414, r.location, [&] { r.command(); });
        EXPECT_EQ(figure.undo_manager.step_count(), steps + (r.step_opened ? 1 : 0));
        EXPECT_EQ(children(root()), (std::vector<shape_class*>{a}));
        EXPECT_EQ(children(a), (std::vector<shape_class*>{b}));
    }
}

}  // namespace

#include "support/figure_windows.h"
#include "views/figure_window_class.h"

namespace {

// The panes repaint only when the selection really changes.
TEST_F(figure_tree_test, selection_repaints_only_on_a_real_change)
{
    sphere_class* a = add_sphere(root());
    sphere_class* b = add_sphere(root());
    // A real figure window is installed so its dirty pane mask can be watched; it is cleared
    // before each row.
    figure.figure_window.owned_pointer_reset(new figure_window_class(&figure));
    shape_list first;
    first.append(a);
    first.append(b);
    shape_list swapped;
    swapped.append(b);
    swapped.append(a);
    struct row {
        const shape_list* list;
        bool repaints;
    };
    const row rows[] = {{&first, true}, {&first, false}, {&swapped, true}, {&swapped, false}};
    for (const row& r : rows) {
        SCOPED_TRACE("row " + std::to_string(&r - rows));
        figure_window_of(figure)->dirty_pane_mask = 0;
        set_selection(&figure, *r.list, false);
        // A changed selection, including the same shapes reordered, marks every pane with -1;
        // repeating it marks none.
        EXPECT_EQ(figure_window_of(figure)->dirty_pane_mask, r.repaints ? -1 : 0);
        EXPECT_EQ(figure.selection[0], (*r.list)[0]);
    }
}

}  // namespace
