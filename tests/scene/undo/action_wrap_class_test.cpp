/*
 * Tests recording a wrap, in which make_part_at puts a shape inside a new part of type 3 in the
 * shape's place. Undo must put the shape back where the part was and select it, and redo must
 * build a new part of that type at the same index around the shape. Wrapping the root part makes
 * the new part the root, holding the old root and the master-surface part. Undo must restore the
 * old root with the master-surface part back as its last child.
 */
#include <gtest/gtest.h>

#include <vector>

#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "support/part_tree.h"

namespace {

// Root: a, s, b; a master-surface part last.
struct wrap_test : ::testing::Test {
    figure_class figure;
    part_class* a = new part_class(&figure);
    sphere_class* s = new sphere_class(&figure);
    part_class* b = new part_class(&figure);
    part_class* masters = new part_class(&figure);

    wrap_test()
    {
        part_class* root = figure.root_part.get();
        root->insert_child(a, -1);
        root->insert_child(s, -1);
        root->insert_child(b, -1);
        // Marks masters as the master-surface part, which wrapping the root moves into the new
        // root.
        masters->master_surface = 1;
        root->insert_child(masters, -1);
    }

    part_class* wrap(shape_class* shape)
    {
        // Saved before wrapping, so undo selects the wrapped shape.
        figure.undo_manager.saved_selection.assign_single(shape);
        part_class* part = make_part_at(shape, 3, true);
        figure.undo_manager.start_new_step(true).record_wrap(part);
        return part;
    }
};

TEST_F(wrap_test, undo_puts_the_shape_back_in_its_place_and_redo_wraps_it_again)
{
    part_class* part = wrap(s);
    part_class* root = figure.root_part.get();
    ASSERT_EQ(children_of(root), (std::vector<shape_class*>{a, part, b, masters}));

    figure.undo_manager.undo();
    EXPECT_EQ(children_of(root), (std::vector<shape_class*>{a, s, b, masters}));
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], s);

    figure.undo_manager.redo();
    ASSERT_EQ(root->child_count(), 4);
    // The redone part is found by its position, index 1, rather than through the pointer part.
    part_class* again = as_part(root->child_at(1));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->part_type, 3);
    EXPECT_EQ(children_of(again), (std::vector<shape_class*>{s}));
    EXPECT_EQ(figure.selection[0], again);
}

TEST_F(wrap_test, the_root_part_wrapped_becomes_the_root_again_with_its_master_surfaces)
{
    // Keeps the old root alive while the wrap and the undo replace the figure's root.
    shared_pointer_template<part_class> old_root(figure.root_part.get());
    part_class* part = wrap(old_root.get());
    ASSERT_EQ(figure.root_part.get(), part);
    ASSERT_EQ(children_of(part), (std::vector<shape_class*>{old_root.get(), masters}));

    figure.undo_manager.undo();
    EXPECT_EQ(figure.root_part.get(), old_root.get());
    EXPECT_EQ(old_root->parent(), nullptr);
    EXPECT_EQ(children_of(old_root.get()), (std::vector<shape_class*>{a, s, b, masters}));
    EXPECT_EQ(figure.selection[0], old_root.get());

    figure.undo_manager.redo();
    EXPECT_NE(figure.root_part.get(), old_root.get());
    EXPECT_EQ(children_of(figure.root_part.get()), (std::vector<shape_class*>{old_root.get(), masters}));
}

}  // namespace
