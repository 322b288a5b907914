/*
 * Tests moving a shape between two tree paths and recording the move. The fixture builds a tree
 * whose parts are transformed, so a move changes the parent chain above the ball. world_center
 * gives the ball's centre in world space, which must stay the same across the move, its undo and
 * its redo. Paths list 1-based child positions from the root, and a position one past the last
 * child means the end of that list. A move from or to a path that names no place must return false
 * and leave the tree and the world position unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/matrix_builders.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_specifier.h"
#include "scene/sphere_class.h"
#include "scene/undo/action_relocate_class.h"
#include "scene/undo/undo_manager_class.h"
#include "scene/world_matrices.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

namespace {

// Root: a (turned, scaled, shifted) holding c (shifted) holding ball, then
// the sphere d; b (shifted) with one sphere e.
struct relocate_test : ::testing::Test {
    figure_class figure;
    part_class* a = new part_class(&figure);
    part_class* b = new part_class(&figure);
    part_class* c = new part_class(&figure);
    sphere_class* ball = new sphere_class(&figure);
    sphere_class* d = new sphere_class(&figure);
    sphere_class* e = new sphere_class(&figure);

    relocate_test()
    {
        part_class* root = figure.root_part.get();
        root->insert_child(a, -1);
        root->insert_child(b, -1);
        a->insert_child(c, -1);
        a->insert_child(d, -1);
        c->insert_child(ball, -1);
        b->insert_child(e, -1);
        // Rotation, scale and shift combined, so the world centre would show any error in how the
        // move carries the parent matrices over.
        a->transformation =
            rotation_matrix(vec3(0, 0, 1), 0.5f) * scaling_matrix(vec3(2, 2, 2)) * translation_matrix(vec3(10, 0, 0));
        b->transformation = translation_matrix(vec3(0, 5, 0));
        c->transformation = translation_matrix(vec3(1, 2, 3));
        ball->set_center(vec3(1, 0, 0));
    }

    static vec3 world_center(sphere_class* sphere)
    {
        vec3 centre;
        sphere->get_center(centre);
        // The local centre mapped through the sphere's world matrix.
        return transform_point(centre, shape_world_matrix(sphere));
    }

    shape_specifier path(std::initializer_list<int32_t> positions)
    {
        shape_specifier p(&figure);
        for (int32_t n : positions)
            p.append(n);
        return p;
    }
};

TEST_F(relocate_test, undo_and_redo_keep_the_world_place_and_the_ring_place)
{
    const vec3 seen = world_center(ball);
    // c's path before the move is {1, 1}; it is recorded so undo can return c there.
    const shape_specifier old_path = shape_specifier::from_shape(c);
    // c goes between b's sphere and the ring's end, then is recorded.
    ASSERT_TRUE(move_shape_between_paths(&figure, old_path, path({2, 2})));
    figure.undo_manager.start_new_step(true).record_relocate(old_path, c);
    EXPECT_EQ(children_of(b), (std::vector<shape_class*>{e, c}));
    // The ball's world centre stays within 1e-4 of where it was.
    expect_near(world_center(ball), seen, 1e-4f);

    figure.undo_manager.undo();
    EXPECT_EQ(children_of(a), (std::vector<shape_class*>{c, d}));
    EXPECT_EQ(children_of(b), (std::vector<shape_class*>{e}));
    EXPECT_EQ(ball->parent(), c);
    expect_near(world_center(ball), seen, 1e-4f);
    // Undo leaves the moved shape as the only selection.
    EXPECT_EQ(figure.selection.count, 1);
    EXPECT_EQ(figure.selection[0], c);

    figure.undo_manager.redo();
    EXPECT_EQ(children_of(b), (std::vector<shape_class*>{e, c}));
    expect_near(world_center(ball), seen, 1e-4f);
}

TEST_F(relocate_test, a_path_that_names_no_place_changes_nothing)
{
    // Beyond the tree, past the end of a ring, below a sphere, and a path
    // taken inside the moved shape itself (stale once it is out).
    const shape_specifier stale[] = {path({9, 1}), path({1, 4}), path({1, 2, 1}), path({1, 1, 1})};
    for (const shape_specifier& to : stale) {
        SCOPED_TRACE(to.count);
        const vec3 seen = world_center(ball);
        // {1, 1} is c; each target fails and nothing moves.
        EXPECT_FALSE(move_shape_between_paths(&figure, path({1, 1}), to));
        EXPECT_EQ(children_of(a), (std::vector<shape_class*>{c, d}));
        EXPECT_EQ(children_of(c), (std::vector<shape_class*>{ball}));
        expect_near(world_center(ball), seen, 1e-4f);
    }
    // {7} names no shape to move.
    EXPECT_FALSE(move_shape_between_paths(&figure, path({7}), path({1})));
}

}  // namespace
