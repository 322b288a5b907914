/*
 * Tests undoing and redoing deletions made with delete_selection, which records its own step. The
 * fixture holds a joint j with two motion points under part a. named finds a shape by name
 * anywhere in the tree, because undo brings back new objects rather than the deleted ones. The
 * tests cover restoring a subtree with its key frames, the neighbour that redo selects, deleting
 * several shapes as one step, and deleting the root part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/figure_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "support/motion_test_support.h"
#include "tree_edit_undo_support.h"

namespace {

// Root: a(j(j1) a2) s; j a rotator joint with two motion points.
struct remove_test : motion_test {
    part_class* a = nullptr;
    part_class* j = nullptr;
    keyframe_class* k0 = nullptr;
    keyframe_class* k10 = nullptr;
    undo_manager_class& undo = figure.undo_manager;

    void SetUp() override
    {
        motion_test::SetUp();
        a = add_part(root(), "a");
        j = joint_part(a);
        j->rename("j");
        add_sphere(j, "j1");
        add_sphere(a, "a2");
        add_sphere(root(), "s");
        k0 = keyframe(0);
        k10 = keyframe(10);
        key(j, k0, 1.0f);
        key(j, k10, 2.0f);
    }

    shape_class* named(const char* name)
    {
        shape_class* found = nullptr;
        walk(root(), name, found);
        return found;
    }
    // Walks depth-first over every child; a later match replaces an earlier one, so with duplicate
    // names the last one found is returned.
    static void walk(shape_class* part, const char* name, shape_class*& found)
    {
        for (shape_class* child : children(part)) {
            if (child->name == name)
                found = child;
            if (child->kind() == shape_kind_part)
                walk(child, name, found);
        }
    }
};

TEST_F(remove_test, undo_puts_the_shape_back_in_its_place_with_its_key_frames_and_redo_takes_it_again)
{
    figure.selection.assign_single(j);
    figure.delete_selection();
    ASSERT_EQ(tree_text(root()), "a(a2) s");
    // j has no previous sibling, so the next sibling a2 is selected after the deletion.
    EXPECT_EQ(names_of(figure.selection), std::vector<std::string>{"a2"});

    undo.undo();
    EXPECT_EQ(tree_text(root()), "a(j(j1) a2) s");
    EXPECT_EQ(names_of(figure.selection), std::vector<std::string>{"j"});
    part_class* again = as_part(named("j"));
    ASSERT_NE(again, nullptr);
    // Undo rebuilds j as a new object, so pointers kept to the deleted j are not the shape in the
    // tree.
    EXPECT_NE(again, j);
    ASSERT_EQ(again->joint.motion.count(), 2);
    EXPECT_EQ(again->joint.motion.points[0].keyframe, k0);
    EXPECT_EQ(again->joint.motion.points[1].keyframe, k10);
    // The second point's value is the 2.0 keyed on k10.
    EXPECT_EQ(again->joint.motion.points[1].value.value.values[0], 2.0f);

    undo.redo();
    EXPECT_EQ(tree_text(root()), "a(a2) s");
    undo.undo();
    EXPECT_EQ(tree_text(root()), "a(j(j1) a2) s");
}

TEST_F(remove_test, redo_selects_the_previous_sibling_else_the_next_else_the_parent)
{
    struct row {
        const char* removed;
        const char* selected;
    } rows[] = {{"a2", "j"}, {"j", "a2"}, {"j1", "j"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.removed);
        figure.selection.assign_single(named(r.removed));
        figure.delete_selection();
        undo.undo();
        // After undo, named finds the rebuilt shape, which is selected again before redo.
        figure.selection.assign_single(named(r.removed));
        undo.redo();
        EXPECT_EQ(names_of(figure.selection), std::vector<std::string>{r.selected});
        undo.undo();
        ASSERT_EQ(tree_text(root()), "a(j(j1) a2) s");
    }
}

TEST_F(remove_test, deleting_several_shapes_is_undone_whole_in_order)
{
    figure.selection.clear();
    figure.selection.append(named("s"));
    figure.selection.append(named("j1"));
    figure.selection.append(named("a2"));
    figure.delete_selection();
    // All three deletions form one step; j stays, with no children.
    ASSERT_EQ(tree_text(root()), "a(j)");

    undo.undo();
    EXPECT_EQ(tree_text(root()), "a(j(j1) a2) s");
    // Undo restores the selection in the order the shapes were picked.
    EXPECT_EQ(names_of(figure.selection), (std::vector<std::string>{"s", "j1", "a2"}));
    undo.redo();
    EXPECT_EQ(tree_text(root()), "a(j)");
}

TEST_F(remove_test, removing_the_root_part_is_undone_with_the_whole_tree_and_redone_as_an_empty_root)
{
    // Set to a shape inside the tree so the test can show that redo clears it.
    figure.camera_joint = j;
    figure.selection.assign_single(root());
    figure.delete_selection();
    // Deleting the root empties it rather than removing it.
    ASSERT_EQ(tree_text(root()), "");

    undo.undo();
    EXPECT_EQ(tree_text(root()), "a(j(j1) a2) s");
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], root());
    part_class* again = as_part(named("j"));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->joint.motion.count(), 2);
    EXPECT_EQ(again->joint.motion.points[0].keyframe, k0);

    undo.redo();
    EXPECT_EQ(tree_text(root()), "");
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], root());
    EXPECT_EQ(figure.camera_joint, nullptr);
}

}  // namespace
