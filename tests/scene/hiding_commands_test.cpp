// Hiding and showing shapes, and what the commands report.

#include "scene/hiding_commands.h"

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "support/modified_document.h"
#include "support/part_tree.h"
#include "support/script_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture builds a root with part a holding one sphere and part b holding two spheres; flags()
// reads the hidden flags in the order root, a, a1, b, b1, b2.
struct hiding_test : ::testing::Test, part_tree_builder {
    modified_document document;  // outlives the figure
    figure_class figure;
    script_capture script;
    part_class* a;
    shape_class* a1;
    part_class* b;
    shape_class* b1;
    shape_class* b2;

    void SetUp() override
    {
        owner = &figure;
        figure.document = &document;
        a = add_part(root());
        a1 = add_sphere(a);
        b = add_part(root());
        b1 = add_sphere(b);
        b2 = add_sphere(b);
        // Building the tree marks the figure modified, so it is cleared here; the later
        // is_modified checks then show that hiding and showing never mark it.
        figure.clear_modified();
    }
    part_class* root() { return figure.root_part.get(); }
    std::vector<int> flags() { return {root()->hidden, a->hidden, a1->hidden, b->hidden, b1->hidden, b2->hidden}; }
};

TEST_F(hiding_test, hide_unselected_keeps_the_selected_subtrees_and_show_all_clears_every_flag)
{
    figure.selection.assign_single(a);
    // Recording the undo step count lets the test show that neither command adds an undo step.
    const int32_t steps = figure.undo_manager.step_count();
    EXPECT_TRUE(hide_unselected(&figure));
    // With a selected, the root and the whole b subtree are hidden even though the root is an
    // ancestor of the selection; only a and its sphere stay visible.
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(show_all(&figure));
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // Each command reports exactly one script operation, named by what it did.
    EXPECT_EQ(script_capture::operations(), (std::vector<std::string>{"hide_unselected_shapes", "show_all_shapes"}));
    EXPECT_EQ(figure.undo_manager.step_count(), steps);
    EXPECT_FALSE(figure.is_modified());
}

TEST_F(hiding_test, selection_commands_walk_the_selected_subtrees)
{
    figure.selection.assign_single(b);
    EXPECT_TRUE(hide_selection(&figure));
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    figure.selection.assign_single(b2);
    // Showing b2 clears only b2; its hidden parent b stays hidden, so the selection commands walk
    // down from the selection and never up.
    EXPECT_TRUE(show_selection(&figure));
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 1, 1, 0}));

    // An empty selection walks nothing but still reports.
    figure.selection.count = 0;
    // With a count of zero the flags are unchanged, yet a third hide_selected_shapes operation is
    // still reported.
    EXPECT_TRUE(hide_selection(&figure));
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 1, 1, 0}));
    EXPECT_EQ(script_capture::operations(), (std::vector<std::string>{"hide_selected_shapes", "show_selected_shapes", "hide_selected_shapes"}));
    EXPECT_FALSE(figure.is_modified());
}

TEST_F(hiding_test, shape_commands_walk_the_subtree_and_record_nothing)
{
    hide_shape(b);
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
    show_shape(b1);
    EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 1, 0, 1}));
    // Calling the shape functions directly, unlike the commands, leaves the script capture with no
    // records.
    EXPECT_TRUE(script_capture::records().empty());
}

}  // namespace
