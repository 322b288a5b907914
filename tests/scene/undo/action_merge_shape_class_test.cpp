/*
 * Tests recording a merge, in which a built part is pasted into the tree. Undo must take the part
 * out and restore the saved selection, and redo must put it back in the same place with its
 * surface and motion point. paste_after builds part p with sphere p1 wearing master surface M's
 * surface, and gives p a point on key frame k. It then saves the selection, opens a step, inserts
 * p and records it with its target. Each table row places p differently and clears the undo
 * history at its end, so no row sees another row's steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/figure_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "support/motion_test_support.h"
#include "tree_edit_undo_support.h"

namespace {

// Root: a, s, then the master-surface part with M. The pasted part p holds
// p1, which wears M's surface, and has a motion point on the key frame k.
struct merge_test : motion_test {
    undo_manager_class& undo = figure.undo_manager;
    shape_class* s = nullptr;
    master_surface_class* m = nullptr;
    keyframe_class* k = nullptr;

    void SetUp() override
    {
        motion_test::SetUp();
        add_part(root(), "a");
        s = add_sphere(root(), "s");
        m = make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, "M");
        k = keyframe(5);
        // Drops any steps left from building the tree, so a test's first undo undoes the merge.
        undo.clear();
    }

    // Added after the target, or as the first child of first_of.
    part_class* paste_after(shape_class* target, part_class* first_of = nullptr)
    {
        auto* p = new part_class(&figure);
        p->rename("p");
        p->joint.set_type(false, joint_rotator);
        sphere_class* p1 = add_sphere(p, "p1");
        p1->surface.assign(m->surface.get());
        key(p, k, 3.0f);
        undo.saved_selection = figure.selection;
        undo.start_new_step(true);
        // With no first_of, add_shape places p after target, or after the first selected shape
        // when target is null, as the table rows show.
        if (first_of != nullptr)
            first_of->insert_child(p, 0);
        else
            figure.add_shape(p, target);
        undo.record_merge_shape(p, target);
        figure.selection.assign_single(p);
        return p;
    }
};

TEST_F(merge_test, undo_takes_the_shape_out_and_redo_puts_it_back_after_its_target_with_its_references)
{
    struct row {
        const char* name;
        bool target;
        bool first_child;
        const char* tree;
    } rows[] = {
        {"after the target", true, false, "a s p(p1) (M)"},
        {"after the first selected shape", false, false, "a p(p1) s (M)"},
        {"first child of a part", false, true, "a(p(p1)) s (M)"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        part_class* a = as_part(root()->child_at(0));
        figure.selection.assign_single(r.target ? s : a);
        paste_after(r.target ? s : nullptr, r.first_child ? a : nullptr);
        ASSERT_EQ(tree_text(root()), r.tree);
        // Taken before undo, to compare with the selection that undo restores.
        const std::vector<std::string> before = names_of(undo.saved_selection);

        undo.undo();
        EXPECT_EQ(tree_text(root()), "a s (M)");
        EXPECT_EQ(names_of(figure.selection), before);
        // The key frame the merged shape used stays listed.
        EXPECT_EQ(figure.keyframes.count(), 1);

        undo.redo();
        EXPECT_EQ(tree_text(root()), r.tree);
        ASSERT_EQ(figure.selection.count, 1);
        part_class* again = as_part(figure.selection[0]);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->name, "p");
        // p1 again wears the same surface object as M.
        EXPECT_EQ(again->first_child()->surface.get(), m->surface.get());
        ASSERT_EQ(again->joint.motion.count(), 1);
        EXPECT_EQ(again->joint.motion.points[0].keyframe, k);

        undo.undo();
        ASSERT_EQ(tree_text(root()), "a s (M)");
        undo.clear();
    }
}

}  // namespace
