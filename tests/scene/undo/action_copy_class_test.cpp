/*
 * Checks that a recorded copy step can be undone and redone on a figure whose root holds a
 * key-framed joint, a sphere and a master-surface part. The fixture's copy helper plays the Copy
 * tools. It selects the given shapes and captures them both as specifiers and as the undo
 * manager's saved selection. It then duplicates and moves the selection and records one step. Undo
 * must remove the copies and any key frames they added and restore the saved selection, and redo
 * must build copies again at the same transform.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_specifier_list.h"
#include "scene/sphere_class.h"
#include "scene/tree_links.h"
#include "scene/undo/undo_manager_class.h"
#include "support/math_test_support.h"
#include "support/motion_test_support.h"
#include "tree_edit_undo_support.h"

namespace {

// Root: j(j1) s, then a master-surface part; j is a joint owning a key frame.
struct copy_test : motion_test {
    undo_manager_class& undo = figure.undo_manager;
    part_class* j = nullptr;
    sphere_class* s = nullptr;
    part_class* masters = nullptr;
    // Every copy is shifted by this matrix, so a redone copy can be compared with the first copy's
    // transformation.
    const mat4 matrix = translation_matrix(vec3(5, 0, 0));

    void SetUp() override
    {
        motion_test::SetUp();
        j = joint_part(root());
        j->rename("j");
        add_sphere(j, "j1");
        s = add_sphere(root(), "s");
        masters = add_part(root(), "masters");
        masters->master_surface = 1;
        // One key frame exists before any copy; copying j raises the count to 2 in the first test.
        key(j, keyframe(0, j), 1.0f);
    }

    // What the Copy tools do: the selection copied in place, the copies
    // transformed and recorded.
    void copy(std::initializer_list<shape_class*> shapes)
    {
        figure.selection.clear();
        for (shape_class* shape : shapes)
            figure.selection.append(shape);
        // Taken while the selection still holds the originals; after duplicate the selection holds
        // the copies, which is not what undo restores.
        const shape_specifier_list sources = shape_specifier_list::from_shapes(figure.selection);
        undo.saved_selection = figure.selection;
        // Stays -1 unless duplicate reports an index, and is recorded as it is left.
        int32_t master_index = -1;
        figure.selection.duplicate(true, &master_index);
        figure.selection.transform(matrix, frame_view);
        undo.start_new_step(true).record_copy(sources, matrix, master_index);
    }
};

TEST_F(copy_test, undo_takes_the_copies_and_their_key_frames_out_and_redo_copies_again)
{
    copy({j, s});
    // Each copy lands right after its original, ahead of the master-surface part.
    ASSERT_EQ(tree_text(root()), "j(j1) j(j1) s s masters");
    ASSERT_EQ(figure.keyframes.count(), 2);
    const mat4 copied = figure.selection[1]->transformation;

    undo.undo();
    EXPECT_EQ(tree_text(root()), "j(j1) s masters");
    EXPECT_EQ(figure.keyframes.count(), 1);
    EXPECT_EQ(figure.selection.count, 2);
    EXPECT_EQ(figure.selection[0], j);
    EXPECT_EQ(figure.selection[1], s);

    undo.redo();
    EXPECT_EQ(tree_text(root()), "j(j1) j(j1) s s masters");
    EXPECT_EQ(figure.keyframes.count(), 2);
    ASSERT_EQ(figure.selection.count, 2);
    // Redo builds copies again, so the second entry is the moved copy and not s.
    EXPECT_NE(figure.selection[1], s);
    expect_near(figure.selection[1]->transformation, copied);
    undo.undo();
    EXPECT_EQ(tree_text(root()), "j(j1) s masters");
}

TEST_F(copy_test, a_copied_root_part_is_undone_to_the_old_root_with_its_master_surface_part_in_place)
{
    // The master-surface part in the middle: it must come back there.
    shared_pointer_template<part_class> held(masters);
    masters->unlink();
    root()->insert_child(masters, 1);
    // Copying the root installs a new root, so old_root keeps the old one alive for the checks
    // after undo.
    shared_pointer_template<part_class> old_root(root());
    copy({old_root.get()});
    ASSERT_NE(root(), old_root.get());
    ASSERT_EQ(masters->parent(), root());

    undo.undo();
    EXPECT_EQ(root(), old_root.get());
    EXPECT_EQ(old_root->parent(), nullptr);
    EXPECT_EQ(tree_text(root()), "j(j1) masters s");
    ASSERT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], old_root.get());

    undo.redo();
    EXPECT_NE(root(), old_root.get());
    // After redo the old root is a child of the new root again.
    EXPECT_EQ(old_root->parent(), root());
    undo.undo();
    EXPECT_EQ(root(), old_root.get());
    EXPECT_EQ(tree_text(root()), "j(j1) masters s");
}

}  // namespace
