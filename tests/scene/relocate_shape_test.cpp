/*
 * Tests relocate_shape(figure, shape, target), which moves shape to just before target, or to the
 * end of a part when target is that part's child_ring_head. Refusals return false and leave the
 * tree and the undo history as they were; most also beep. A move keeps the shape where it is in
 * world space and undoes and redoes as one step. While the figure is rendering, the call throws
 * quiet_error and changes nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "compat/beep.h"
#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "scene/relocate_shape.h"
#include "scene/shape_modification_class.h"
#include "scene/tree_links.h"
#include "scene/world_matrices.h"
#include "support/part_tree.h"

namespace {

struct relocate_shape_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    // The root part that every tree in these tests is built under.
    part_class* root() { return figure.root_part.get(); }
    void SetUp() override
    {
        owner = &figure;
        reset_beep_history();
    }
    void TearDown() override { set_figure_rendering_query(nullptr); }
    // Returns the sphere's centre in its own space, carried into world space by its world matrix.
    static vec3 world_center(sphere_class* sphere)
    {
        vec3 centre;
        sphere->get_center(centre);
        return transform_point(centre, shape_world_matrix(sphere));
    }
    // Adds a part with the given part type and master-surface flag.
    part_class* add_typed_part(part_class* parent, int32_t type, uint8_t master)
    {
        part_class* part = add_part(parent);
        part->part_type = type;
        part->master_surface = master;
        return part;
    }
};

// Each refusal answers false, beeps or not, and leaves the tree as it was.
TEST_F(relocate_shape_test, refusals_leave_the_tree_and_beep_as_each_rule_says)
{
    part_class* masters = add_typed_part(root(), 0, 1);
    shape_class* master = new_master_surface(&figure, nullptr, "Steel");
    masters->insert_child(master, -1);
    part_class* a = add_part(root(), "A");
    part_class* inner = add_part(a, "Inner");
    sphere_class* deep = add_sphere(inner);
    part_class* surface = add_typed_part(root(), 1, 0);
    line_class* rib = add_line(surface, {{0, 0, 0}, {10, 0, 0}});
    sphere_class* ball = add_sphere(root());
    line_class* swept = add_line(root(), {{0, 0, 0}, {0, 10, 0}});
    // A sweep modification of kind 1 is what makes this line count as swept.
    swept->sweep = shared_pointer_template<shape_modification_class>(new shape_modification_class);
    swept->sweep->kind = 1;
    part_class* inner_masters = add_typed_part(a, 0, 1);
    // Snapshot of the root's children; every refusal must leave it unchanged.
    const std::vector<shape_class*> top = children(root());

    struct row {
        const char* name;
        shape_class* shape;
        shape_class* target;
        bool beeps;
    };
    // Only the first two rows, a null shape and a move onto itself, are refused without a beep.
    const row rows[] = {
        {"no shape", nullptr, ball, false},
        {"onto itself", ball, ball, false},
        {"before its own child", a, inner, true},
        {"before a shape deeper in its subtree", a, deep, true},
        {"to the end of its own part", inner, inner->child_ring_head(), true},
        {"a sphere into a surface part", ball, rib, true},
        {"a swept line into a surface part", swept, rib, true},
        {"a sphere among the master surfaces", ball, master, true},
        {"a master-surface part within a part", inner_masters, inner, true},
        {"a master-surface part into a part", masters, deep, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        reset_beep_history();
        EXPECT_FALSE(relocate_shape(&figure, r.shape, r.target));
        EXPECT_EQ(beep_history().count, r.beeps ? 1u : 0u);
        EXPECT_EQ(children(root()), top);
        EXPECT_EQ(children(a), (std::vector<shape_class*>{inner, inner_masters}));
        EXPECT_EQ(children(inner), (std::vector<shape_class*>{deep}));
        // No refusal records an undo step.
        EXPECT_EQ(figure.undo_manager.can_undo(), false);
    }
    // A plain line goes into a surface part.
    line_class* plain = add_line(root(), {{0, 0, 0}, {0, 0, 10}});
    // A line with no sweep is accepted into a surface part and lands after the existing rib.
    EXPECT_TRUE(relocate_shape(&figure, plain, surface->child_ring_head()));
    EXPECT_EQ(children(surface), (std::vector<shape_class*>{rib, plain}));
}

TEST_F(relocate_shape_test, a_move_keeps_the_world_placement_and_undoes_to_the_old_path)
{
    part_class* a = add_part(root(), "A");
    // Part A is moved 100 in x and the ball 50 in y, so keeping the world position requires the
    // move to change the ball's own transform.
    a->transformation = mat4(vec3{100, 0, 0});
    sphere_class* first = add_sphere(a);
    sphere_class* ball = add_sphere(root());
    ball->apply_transform(mat4(vec3{0, 50, 0}));
    const vec3 seen = world_center(ball);

    // A new undo step before the move lets one undo restore the root's old order of A and ball.
    figure.undo_manager.start_new_step(true);
    ASSERT_TRUE(relocate_shape(&figure, ball, first));
    EXPECT_EQ(children(a), (std::vector<shape_class*>{ball, first}));
    const vec3 now = world_center(ball);
    EXPECT_NEAR(now.x, seen.x, 1e-4f);
    EXPECT_NEAR(now.y, seen.y, 1e-4f);
    EXPECT_NEAR(now.z, seen.z, 1e-4f);

    figure.undo_manager.undo();
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, ball}));
    EXPECT_EQ(children(a), (std::vector<shape_class*>{first}));
    figure.undo_manager.redo();
    EXPECT_EQ(children(a), (std::vector<shape_class*>{ball, first}));
}

TEST_F(relocate_shape_test, while_rendering_it_reports_and_ends_quietly)
{
    part_class* a = add_part(root(), "A");
    sphere_class* ball = add_sphere(root());
    // A rendering query that always answers true makes the call throw before anything is moved.
    set_figure_rendering_query([](figure_class*) { return true; });
    EXPECT_THROW(relocate_shape(&figure, ball, a->child_ring_head()), quiet_error);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, ball}));
}

}  // namespace
