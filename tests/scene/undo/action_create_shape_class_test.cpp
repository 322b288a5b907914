/*
 * Tests recording the creation of a shape: undo must take it out and choose a neighbour for the
 * selection, and redo must rebuild an equal shape in the same place. Hook functions installed in
 * SetUp add "added" and "removed" lines to the global notices, so a test can check when plug-ins
 * are told. The create helper links a new sphere, saves a selection holding only that sphere and
 * records the step with a select flag. Other tests record directly to check the saved selection,
 * notices under an undo lock, cleared figure pointers and restored motion points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/interface_layer_hooks.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/undo/undo_lock_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/math_test_support.h"
#include "support/motion_test_support.h"
#include "tree_edit_undo_support.h"

namespace {

// Filled only by the two hooks below and cleared in SetUp before they are installed.
std::vector<std::string> notices;

void shape_added(figure_class*, shape_class* shape)
{
    notices.push_back(std::string("added ") + shape->name.c_str());
}

void shape_removed(figure_class*, shape_class* shape)
{
    notices.push_back(std::string("removed ") + shape->name.c_str());
}

// Root: a(a1 a2) s.
struct create_test : motion_test {
    part_class* a = nullptr;
    undo_manager_class& undo = figure.undo_manager;

    void SetUp() override
    {
        motion_test::SetUp();
        a = add_part(root(), "a");
        add_sphere(a, "a1");
        add_sphere(a, "a2");
        add_sphere(root(), "s");
        notices.clear();
        // Installed after the tree is built, so only shapes a test creates are noted.
        shape_added_hook.install(&shape_added);
        shape_removed_hook.install(&shape_removed);
    }
    void TearDown() override
    {
        // Removed again so that later tests do not write into notices.
        shape_added_hook.install(nullptr);
        shape_removed_hook.install(nullptr);
    }

    // A new sphere linked at the child index of the part, then recorded
    // with the selection before being only the new sphere.
    sphere_class* create(part_class* parent, int32_t index, bool select)
    {
        auto* ball = new sphere_class(&figure);
        ball->rename("new");
        ball->transformation = translation_matrix(vec3(1, 2, 3)) * scaling_matrix(vec3(4, 4, 4));
        // An index of -1 appends after the last child.
        parent->insert_child(ball, index);
        figure.selection.assign_single(ball);
        undo.saved_selection = figure.selection;
        undo.start_new_step(true).record_create_shape(ball, select);
        return ball;
    }
};

TEST_F(create_test, undo_takes_the_shape_out_and_selects_its_neighbour_redo_puts_it_back_in_place)
{
    // After undo the selection is the previous sibling, or the parent when the shape was first: a1
    // for the middle child, a for the first child, s for the last child of root.
    struct row {
        const char* name;
        int32_t parent;  // 0 root, 1 part a
        int32_t index;
        const char* tree;
        const char* selected_after_undo;
    } rows[] = {
        {"first child", 1, 0, "a(new a1 a2) s", "a"},
        {"middle child", 1, 1, "a(a1 new a2) s", "a1"},
        {"last of root", 0, -1, "a(a1 a2) s new", "s"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        create(r.parent == 0 ? root() : a, r.index, true);
        ASSERT_EQ(tree_text(root()), r.tree);

        undo.undo();
        EXPECT_EQ(tree_text(root()), "a(a1 a2) s");
        EXPECT_EQ(names_of(figure.selection), std::vector<std::string>{r.selected_after_undo});

        // Cleared so the check after redo shows that the select flag put the new shape in the
        // selection.
        figure.selection.clear();
        undo.redo();
        EXPECT_EQ(tree_text(root()), r.tree);
        ASSERT_EQ(figure.selection.count, 1);
        // The shape after redo is checked by its name, kind, figure and transformation, not
        // compared with ball.
        shape_class* again = figure.selection[0];
        EXPECT_STREQ(again->name.c_str(), "new");
        EXPECT_EQ(again->kind(), shape_kind_sphere);
        EXPECT_EQ(again->figure, &figure);
        expect_near(again->transformation, translation_matrix(vec3(1, 2, 3)) * scaling_matrix(vec3(4, 4, 4)));

        // The redone shape is undone again by its path.
        undo.undo();
        ASSERT_EQ(tree_text(root()), "a(a1 a2) s");
    }
}

TEST_F(create_test, a_saved_selection_outside_the_shape_comes_back_and_redo_without_select_flag_keeps_it)
{
    // s is root's second child, after a.
    shape_class* s = root()->child_at(1);
    auto* ball = new sphere_class(&figure);
    ball->rename("new");
    a->insert_child(ball, -1);
    undo.saved_selection.assign_single(s);
    // Recorded with s as the saved selection and the select flag false, so neither undo nor redo
    // selects the new sphere.
    undo.start_new_step(true).record_create_shape(ball, false);
    // Set after recording, so undo must replace it with the saved s.
    figure.selection.assign_single(ball);

    undo.undo();
    EXPECT_EQ(names_of(figure.selection), std::vector<std::string>{"s"});
    undo.redo();
    EXPECT_EQ(tree_text(root()), "a(a1 a2 new) s");
    EXPECT_EQ(names_of(figure.selection), std::vector<std::string>{"s"});
}

TEST_F(create_test, plug_ins_hear_of_the_shape_when_recorded_undone_and_redone_but_not_while_suspended)
{
    create(a, -1, true);
    undo.undo();
    undo.redo();
    // Recording, undo and redo each send one notice, in that order.
    EXPECT_EQ(notices, (std::vector<std::string>{"added new", "removed new", "added new"}));

    notices.clear();
    {
        // While this lock lives, recording must send no notice.
        undo_lock_class lock(&undo, true);
        auto* other = new sphere_class(&figure);
        root()->insert_child(other, -1);
        // Called on the manager directly, without starting a step.
        undo.record_create_shape(other, false);
    }
    EXPECT_TRUE(notices.empty());
}

TEST_F(create_test, undo_leaves_the_figure_no_pointer_into_the_shape_it_took_out)
{
    // A rotator joint holding a sphere, so undo takes out a whole subtree.
    auto* joint = new part_class(&figure);
    joint->joint.set_type(false, joint_rotator);
    a->insert_child(joint, -1);
    shape_class* inside = add_sphere(joint, "inside");
    undo.saved_selection.clear();
    undo.start_new_step(true).record_create_shape(joint, false);
    // Set after recording; undo must clear each of these pointers, because they point into the
    // subtree it takes out.
    figure.active_shape = inside;
    figure.last_picked_shape = inside;
    figure.camera_joint = joint;
    figure.pick_list.append(pick_entry{inside, shape_specifier()});

    undo.undo();
    EXPECT_EQ(figure.active_shape, nullptr);
    EXPECT_EQ(figure.last_picked_shape, nullptr);
    EXPECT_EQ(figure.camera_joint, nullptr);
    EXPECT_EQ(figure.pick_list.count, 0);
}

TEST_F(create_test, a_redone_part_gets_its_motion_points_key_frames_back)
{
    // Two key frames, both keyed on the new joint before the step is recorded.
    keyframe_class* k0 = keyframe(0);
    keyframe_class* k10 = keyframe(10);
    auto* joint = new part_class(&figure);
    joint->rename("joint");
    joint->joint.set_type(false, joint_rotator);
    root()->insert_child(joint, -1);
    key(joint, k0, 1.0f);
    key(joint, k10, 2.0f);
    undo.saved_selection.clear();
    undo.start_new_step(true).record_create_shape(joint, true);

    undo.undo();
    undo.redo();
    // Index 2 is after a and s, where the joint was appended.
    part_class* again = as_part(root()->child_at(2));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->joint.motion.count(), 2);
    // The points come back on the same key frame objects, in frame order.
    EXPECT_EQ(again->joint.motion.points[0].keyframe, k0);
    EXPECT_EQ(again->joint.motion.points[1].keyframe, k10);
}

}  // namespace
