/*
 * Checks that the figure drops its pointers to shapes that leave the tree. The tests cover local
 * mode, whose part and units must be reset, and the camera joint, last picked shape and active
 * shape. Each row removes shapes in one way: deleting, taking out of the tree, undoing a creation,
 * undoing a wrap, or transposing a surface. The fixture builds the tree, enters local mode and
 * records undo steps through the figure's own undo manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/mat4.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "support/document_figure.h"
#include "support/figure_selection.h"
#include "support/math_test_support.h"

namespace {

struct leaving_test : document_figure_test {
    undo_manager_class& undo = figure.undo_manager;
    // Keeps a removed shape alive between taking it out and the end of the row, as a reference
    // held from outside would.
    shared_pointer_template<shape_class> held;  // a shape kept out of the tree

    void select(shape_class* shape) { select_shapes(figure, {shape}); }

    // Local mode on the part: the global scale 10000, the part's 2000.
    void enter_local_on(part_class* part)
    {
        figure.settings.units[0].scale1000 = 10000;
        part->units.scale1000 = 2000;
        select(part);
        figure.enter_local();
        // Entering local mode swaps the global unit scale for the part's (2000). Seeing 10000
        // again later shows that local mode was left.
        ASSERT_EQ(figure.settings.local_part, part);
        ASSERT_EQ(figure.settings.units[0].scale1000, 2000);
    }
    void delete_shape(shape_class* shape)
    {
        select(shape);
        figure.delete_selection();
    }
    // Selects the new part and saves that selection, then records its creation as a step of its
    // own. One undo then takes the part out again.
    part_class* created_part()
    {
        part_class* part = add_part(root());
        figure.selection.assign_single(part);
        undo.saved_selection = figure.selection;
        undo.start_new_step(true).record_create_shape(part, true);
        return part;
    }
    // Wraps a sphere in a new part and records the wrap as a new step, so one undo removes the
    // part and leaves the sphere.
    part_class* wrapped_sphere()
    {
        shape_class* ball = add_sphere(root());
        undo.saved_selection.assign_single(ball);
        part_class* part = make_part_at(ball, 0, true);
        undo.start_new_step(true).record_wrap(part);
        return part;
    }
};

// Each way a part leaves the tree, with local mode on it or on a part below
// it; then the history lets every removed shape go and the readers of the
// local part (the control bar, the settings writer, Global) look at it.
TEST_F(leaving_test, local_mode_ends_when_its_part_leaves_the_tree)
{
    struct row {
        const char* what;
        std::function<void(leaving_test&)> run;
    };
    const row rows[] = {
        {"Delete of the local part",
         [](leaving_test& t) {
             part_class* part = t.add_part(t.root());
             t.enter_local_on(part);
             t.delete_shape(part);
         }},
        {"Delete of a part above it",
         [](leaving_test& t) {
             part_class* parent = t.add_part(t.root());
             t.enter_local_on(t.add_part(parent));
             t.delete_shape(parent);
         }},
        {"Delete of the root",
         [](leaving_test& t) {
             t.enter_local_on(t.add_part(t.add_part(t.root())));
             t.delete_shape(t.root());
         }},
        {"Delete of the root as the local part",
         [](leaving_test& t) {
             t.enter_local_on(t.root());
             t.delete_shape(t.root());
         }},
        {"taken out of the tree",
         [](leaving_test& t) {
             part_class* parent = t.add_part(t.root());
             t.enter_local_on(t.add_part(parent));
             remove_shape_from_tree(parent);
         }},
        {"undo of its creation",
         [](leaving_test& t) {
             t.enter_local_on(t.created_part());
             t.undo.undo();
         }},
        {"undo of the wrap that made it",
         [](leaving_test& t) {
             t.enter_local_on(t.wrapped_sphere());
             t.undo.undo();
         }},
        {"undo of the Delete that made the new root",
         [](leaving_test& t) {
             t.delete_shape(t.root());
             t.enter_local_on(t.root());
             t.undo.undo();
         }},
    };
    // All rows share one fixture. After each row, clearing the history and the saved selection
    // releases the removed shapes before the checks. That means the local-mode reset cannot depend
    // on the history still holding the part.
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        r.run(*this);
        undo.clear();
        undo.saved_selection.clear();
        EXPECT_EQ(figure.settings.local_part, nullptr);
        EXPECT_EQ(figure.settings.units[0].scale1000, 10000);
        expect_near(figure.settings.local_transformation, mat4_identity);
        figure.leave_local();  // reads the part while it is set
        EXPECT_EQ(figure.settings.units[0].scale1000, 10000);
    }
}

// Deleting a shape inside the local part, or beside it, leaves local mode and the part's scale of
// 2000 in place.
TEST_F(leaving_test, local_mode_stays_while_its_part_stays)
{
    part_class* part = add_part(root());
    shape_class* child = add_sphere(part);
    shape_class* sibling = add_sphere(root());
    enter_local_on(part);
    delete_shape(child);
    delete_shape(sibling);
    EXPECT_EQ(figure.settings.local_part, part);
    EXPECT_EQ(figure.settings.units[0].scale1000, 2000);
}

// The camera joint and the last picked shape, on the paths that take shapes
// out without the undo actions' clean-up.
TEST_F(leaving_test, the_figures_other_pointers_into_a_leaving_subtree_are_dropped)
{
    struct row {
        const char* what;
        std::function<void(leaving_test&, part_class*)> take_out;
    };
    const row rows[] = {
        {"Delete", [](leaving_test& t, part_class* parent) { t.delete_shape(parent); }},
        // As a script's shape interface does, which keeps the shape alive.
        {"taken out of the tree, still held",
         [](leaving_test& t, part_class* parent) {
             t.held.assign(parent);
             remove_shape_from_tree(parent);
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh parent, joint and leaf are made for each row. The figure's camera joint, last
        // picked shape and active shape all point into the parent's subtree.
        part_class* parent = add_part(root());
        part_class* joint = add_part(parent);
        shape_class* leaf = add_sphere(joint);
        add_sphere(root());
        figure.camera_joint = joint;
        figure.last_picked_shape = leaf;
        figure.active_shape = leaf;
        r.take_out(*this, parent);
        EXPECT_EQ(figure.camera_joint, nullptr);
        EXPECT_EQ(figure.last_picked_shape, nullptr);
        // The active shape may move to another shape; the test only requires that it no longer
        // names the removed leaf.
        EXPECT_NE(figure.active_shape, leaf);
        // Lets the shape taken out in the "still held" row go before the next row.
        held.release();
    }
}

// Transposing replaces the surface's lines, so the active and last picked pointers to the first
// old line must both be cleared.
TEST_F(leaving_test, transposing_a_surface_drops_pointers_to_its_old_lines)
{
    part_class* surface = add_part(root());
    surface->part_type = 1;
    line_class* first = add_line(surface, {{0, 0, 0}, {1, 0, 0}});
    add_line(surface, {{0, 1, 0}, {1, 1, 0}});
    figure.active_shape = first;
    figure.last_picked_shape = first;
    surface->transpose_surface();
    EXPECT_EQ(figure.active_shape, nullptr);
    EXPECT_EQ(figure.last_picked_shape, nullptr);
}

}  // namespace
