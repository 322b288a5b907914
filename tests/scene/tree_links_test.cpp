/*
 * Tests for tree_links: how shapes are linked into a part's child ring, unlinked, moved, cloned
 * and wrapped in new parts. Each part's children form a ring that runs through a head shape, so
 * child_at wraps around, and linking into a part makes the part hold the child. The moves keep
 * each shape's world position, refuse any move into a shape's own subtree and leave the tree
 * unchanged on every refusal. Refusals raise error 414 at a location made from a file tag and a
 * line, which the fixture's expect_error builds. The tests also cover transforming in different
 * frames, ordering a list by the tree, and finding and making master-surface parts.
 */
#include "scene/tree_links.h"
#include "support/expect_zolve_error.h"

#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/shared_object_class.h"
#include "foundation/shared_pointer_template.h"
#include "scene/insert_shape.h"
#include "scene/joint_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"
#include "support/part_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct tree_links_test : loose_tree_test {
    // Adds a root child marked as the master-surface part.
    part_class* add_master_surface_part()
    {
        part_class* part = add_part(root());
        part->master_surface = 1;
        return part;
    }
    // Expects error 414 raised at the location made from the file tag, a space and the line, such
    // as "SHAPEOP 341".
    void expect_error(int line, const char* file, const std::function<void()>& f)
    {
        expect_zolve_error(414, std::string(file) + " " + std::to_string(line), [&] { f(); });
    }
};

TEST_F(tree_links_test, insert_into_an_empty_part_makes_the_only_child)
{
    for (int32_t code : {insert_first_child, insert_last_child}) {
        SCOPED_TRACE(code);
        part_class* part = add_part(root());
        auto* sphere = new sphere_class(nullptr);
        insert_shape(sphere, part, code);
        shape_class* head = part->child_ring_head();
        EXPECT_EQ(head->next_sibling(), sphere);
        EXPECT_EQ(head->previous_sibling(), sphere);
        EXPECT_EQ(sphere->parent(), part);
        EXPECT_EQ(part->child_count(), 1);
        // The ring has one child plus the head, so indices wrap: -1 and 1 both reach the head, and
        // 0 and -2 both reach the sphere.
        EXPECT_EQ(part->child_at(-1), head);
        EXPECT_EQ(part->child_at(1), head);
        EXPECT_EQ(part->child_at(0), sphere);
        EXPECT_EQ(part->child_at(-2), sphere);
        // The test expects a count of 2 on the sphere once it is linked.
        EXPECT_EQ(sphere->reference_count, 2);
    }
}

TEST_F(tree_links_test, insert_positions_and_child_indices)
{
    part_class* part = add_part(root());
    sphere_class* a = add_sphere(part);
    auto* b = new sphere_class(nullptr);
    insert_shape(b, a, insert_before);
    auto* c = new sphere_class(nullptr);
    insert_shape(c, a, insert_after);
    auto* d = new sphere_class(nullptr);
    part->insert_child(d, 0);
    auto* e = new sphere_class(nullptr);
    part->insert_child(e, part->child_count());
    // Index 0 puts d first and an index equal to the child count puts e last; b and c go before
    // and after a.
    EXPECT_EQ(children(part), (std::vector<shape_class*>{d, b, a, c, e}));
    EXPECT_EQ(part->child_at(-2), e);
    EXPECT_EQ(part->child_at(2), a);
    // With five children, index 5 lands on the ring's head and -2 on the last child.
    EXPECT_EQ(part->child_at(5), part->child_ring_head());
    auto* f = new sphere_class(nullptr);
    f->insert_after(a);
    EXPECT_EQ(children(part), (std::vector<shape_class*>{d, b, a, f, c, e}));
    shared_pointer_template<shape_class> loose(new sphere_class(nullptr));
    // With a null reference nothing links the shape, so its count stays at the test's own 1.
    insert_shape(loose.get(), nullptr, insert_after);  // a null reference links nothing
    EXPECT_EQ(loose->reference_count, 1);
}

TEST_F(tree_links_test, unknown_insert_code_raises_414)
{
    part_class* part = add_part(root());
    auto* sphere = new sphere_class(nullptr);
    sphere->add_reference();
    expect_error(341, "SHAPEOP", [&] { insert_shape(sphere, part, 5); });
    EXPECT_EQ(part->child_count(), 0);
    sphere->release_reference();
}

TEST_F(tree_links_test, inserting_as_a_child_of_a_shape_without_children_raises_414)
{
    part_class* part = add_part(root());
    auto* target = new sphere_class(nullptr);
    insert_shape(target, part, insert_last_child);
    for (int32_t code : {insert_first_child, insert_last_child}) {
        SCOPED_TRACE(code);
        shared_pointer_template<shape_class> loose(new sphere_class(nullptr));
        // A sphere can't take children, so both child codes are refused and the loose sphere gains
        // no reference.
        expect_error(341, "SHAPEOP", [&] { insert_shape(loose.get(), target, code); });
        EXPECT_EQ(loose->reference_count, 1);
    }
    EXPECT_EQ(part->child_count(), 1);
}

TEST_F(tree_links_test, unlinking_the_only_holder_destroys_the_shape)
{
    part_class* part = add_part(root());
    int32_t before = live_shared_objects();
    sphere_class* sphere = add_sphere(part);
    EXPECT_EQ(live_shared_objects(), before + 1);
    // The part was the only holder, so unlinking destroys the sphere and the live count drops
    // back.
    sphere->unlink();
    EXPECT_EQ(live_shared_objects(), before);
    EXPECT_EQ(part->child_count(), 0);
}

TEST_F(tree_links_test, unlinked_shape_that_is_held_survives)
{
    part_class* part = add_part(root());
    sphere_class* sphere = add_sphere(part);
    sphere->add_reference();
    sphere->unlink();
    EXPECT_EQ(part->child_count(), 0);
    // A sphere that is still held outlives its unlinking, and its parent pointer still names the
    // part.
    EXPECT_EQ(sphere->parent(), part);
    sphere->release_reference();
}

TEST_F(tree_links_test, move_keeps_the_world_position)
{
    part_class* from = add_part(root());
    from->transformation = translation_matrix({10, 0, 0});
    part_class* to = add_part(root());
    to->transformation = translation_matrix({0, 5, 0});
    sphere_class* target = add_sphere(to);
    part_class* moving = add_part(from);
    moving->transformation = translation_matrix({1, 1, 1});
    sphere_class* leaf = add_sphere(moving);
    // The leaf's world origin is (10, 0, 0) plus (1, 1, 1), giving (11, 1, 1). Under the part
    // translated by (0, 5, 0) the moved part's transformation must become (11, -4, 1) to keep it
    // there.
    vec3 before = transform_point({0, 0, 0}, shape_world_matrix(leaf));
    move_shape_before(moving, target);
    EXPECT_EQ(children(to), (std::vector<shape_class*>{moving, target}));
    EXPECT_EQ(from->child_count(), 0);
    vec3 after = transform_point({0, 0, 0}, shape_world_matrix(leaf));
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
}

TEST_F(tree_links_test, moving_into_its_own_subtree_is_refused)
{
    part_class* outer = add_part(root());
    part_class* inner = add_part(outer);
    sphere_class* deep = add_sphere(inner);
    int32_t live = live_shared_objects();
    // Each of these would put outer inside itself or its own subtree; each is refused with no
    // shape made or lost and the tree unchanged.
    EXPECT_THROW(move_shape_before(outer, deep), zolve_error);
    EXPECT_THROW(move_shape_before(outer, outer), zolve_error);
    EXPECT_THROW(insert_shape(outer, deep, insert_after), zolve_error);
    EXPECT_THROW(insert_shape(outer, inner, insert_first_child), zolve_error);
    EXPECT_THROW(inner->insert_child(outer, -1), zolve_error);
    EXPECT_EQ(live_shared_objects(), live);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{outer}));
    EXPECT_EQ(children(outer), (std::vector<shape_class*>{inner}));
    EXPECT_EQ(children(inner), (std::vector<shape_class*>{deep}));
    EXPECT_EQ(outer->parent(), root());
}

TEST_F(tree_links_test, clone_tree_skips_the_master_surface_part)
{
    part_class* master = add_master_surface_part();
    part_class* a = add_part(root());
    add_sphere(a);
    // The master-surface part is never copied, so cloning it returns null.
    EXPECT_EQ(clone_shape_tree(master), nullptr);
    shape_class* copy = clone_shape_tree(root());
    // The copied root stands alone: its ring points back to itself and it has one copied part with
    // one sphere.
    EXPECT_EQ(copy->next_sibling(), copy);
    EXPECT_EQ(copy->reference_count, 2);
    EXPECT_EQ(children(copy).size(), 1u);
    EXPECT_EQ(children(children(copy)[0]).size(), 1u);
    // Each original records its copy in clone_mark until clear_clone_marks resets the whole tree
    // to null.
    EXPECT_EQ(root()->clone_mark, copy);
    EXPECT_EQ(a->clone_mark, children(copy)[0]);
    root()->clear_clone_marks();
    EXPECT_EQ(root()->clone_mark, nullptr);
    EXPECT_EQ(a->clone_mark, nullptr);
    copy->next_link.release();
    copy->previous_link.release();
}

TEST_F(tree_links_test, clone_beside_links_after_and_transforms)
{
    part_class* a = add_part(root());
    sphere_class* b = add_sphere(root());
    mat4 move = translation_matrix({0, 0, 3});
    // The copy goes right after the original, and the given matrix moves its transformation by 3
    // in z.
    shape_class* copy = a->clone_beside(&move, nullptr);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, copy, b}));
    EXPECT_EQ(transform_point({0, 0, 0}, copy->transformation), vec3(0, 0, 3));
}

TEST_F(tree_links_test, make_part_at_encloses_and_places)
{
    sphere_class* s = add_sphere(root());
    // With the last argument true the new part takes the sphere's place and encloses it.
    part_class* around = make_part_at(s, 0, true);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{around}));
    EXPECT_EQ(children(around), (std::vector<shape_class*>{s}));

    // Without it the new part goes after the shape, and the second argument turns up as the part
    // type.
    part_class* after = make_part_at(s, 1, false);
    EXPECT_EQ(after->part_type, 1);
    EXPECT_EQ(children(around), (std::vector<shape_class*>{s, after}));

    part_class* empty = add_part(root());
    // A new part beside an empty part goes inside it.
    part_class* inside = make_part_at(empty, 0, false);
    EXPECT_EQ(children(empty), (std::vector<shape_class*>{inside}));
}

// A new part beside a shape inside a curved surface or the master-surface
// part goes after that part instead; beside the root part it becomes the
// root's last child.
TEST_F(tree_links_test, make_part_at_leaves_curved_and_master_surface_parts)
{
    part_class* master = add_master_surface_part();
    sphere_class* in_master = add_sphere(master);
    part_class* curved = add_part(root());
    curved->part_type = 1;
    sphere_class* in_curved = add_sphere(curved);
    part_class* plain = add_part(root());
    sphere_class* in_plain = add_sphere(plain);

    part_class* after_curved = make_part_at(in_curved, 0, false);
    part_class* after_master = make_part_at(in_master, 0, false);
    part_class* after_in_plain = make_part_at(in_plain, 0, false);
    part_class* last = make_part_at(root(), 0, false);
    // New parts beside shapes in the curved and master-surface parts go after those parts. Beside
    // a shape in a plain part the new part stays in that part, and beside the root it becomes the
    // root's last child.
    EXPECT_EQ(children(root()),
              (std::vector<shape_class*>{master, after_master, curved, after_curved, plain, last}));
    EXPECT_EQ(children(curved), (std::vector<shape_class*>{in_curved}));
    EXPECT_EQ(children(master), (std::vector<shape_class*>{in_master}));
    EXPECT_EQ(children(plain), (std::vector<shape_class*>{in_plain, after_in_plain}));

    shared_pointer_template<part_class> lone(new part_class(nullptr));
    // A lone part with no parent still gets the new part as its child.
    part_class* only = make_part_at(lone.get(), 0, false);
    EXPECT_EQ(children(lone.get()), (std::vector<shape_class*>{only}));
}

TEST_F(tree_links_test, transform_shape_frames_and_flipping)
{
    part_class* parent = add_part(root());
    parent->transformation = translation_matrix({10, 0, 0});
    part_class* part = add_part(parent);
    // A translation in world frame equals the same local translation here, because the parent only
    // translates: the part ends at (1, 0, 0).
    transform_shape(part, translation_matrix({1, 0, 0}), frame_world);
    EXPECT_EQ(transform_point({0, 0, 0}, part->transformation), vec3(1, 0, 0));
    mat4 mirror = scaling_matrix({-1, 1, 1});
    // A mirror has a negative determinant, so each one toggles the flipped flag: once to 1, then
    // back to 0.
    transform_shape(part, mirror, frame_own);
    EXPECT_EQ(part->flipped, 1);
    transform_shape(part, mirror, frame_own);
    EXPECT_EQ(part->flipped, 0);
}

TEST_F(tree_links_test, collect_in_tree_order)
{
    part_class* a = add_part(root());
    sphere_class* b = add_sphere(a);
    sphere_class* c = add_sphere(root());
    shape_list list;
    list.append(c);
    list.append(b);
    list.append(root());
    shape_list out;
    // The output follows the tree walk (root, then b inside a, then c), not the order the list was
    // filled in.
    collect_in_tree_order(root(), list, out);
    ASSERT_EQ(out.count, 3);
    EXPECT_EQ(out[0], root());
    EXPECT_EQ(out[1], b);
    EXPECT_EQ(out[2], c);
}

TEST_F(tree_links_test, relocation_commands_check_their_preconditions)
{
    part_class* a = add_part(root());
    sphere_class* last = add_sphere(root());
    // Each relocation first checks its precondition and raises its own line: the last child can't
    // move down, the first can't move up, a root child can't move out, and the last child has no
    // next shape to move into.
    expect_error(219, "SHAPEOP", [&] { move_shape_down(nullptr, last); });
    expect_error(225, "SHAPEOP", [&] { move_shape_up(nullptr, a); });
    expect_error(231, "SHAPEOP", [&] { move_shape_out(nullptr, a); });
    expect_error(237, "SHAPEOP", [&] { move_shape_into_next(nullptr, last); });
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, last}));

    move_shape_down(nullptr, a);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{last, a}));
    move_shape_up(nullptr, a);
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, last}));
    add_sphere(root());
    expect_error(237, "SHAPEOP", [&] { move_shape_into_next(nullptr, last); });
}

// Relocations whose precondition holds but that the place refuses: each
// raises its own line and leaves the tree as it was.
TEST_F(tree_links_test, refused_relocations_raise_their_lines)
{
    part_class* master = add_master_surface_part();
    shape_class* surface = new_master_surface(nullptr, nullptr, "Steel");
    master->insert_child(surface, -1);
    part_class* a = add_part(root());
    sphere_class* inside = add_sphere(a);
    part_class* inner_master = add_part(a);  // a master-surface part stays among the root's children
    inner_master->master_surface = 1;
    part_class* last = add_part(root());
    struct row {
        int line;
        std::function<void()> command;
    };
    // Each row's precondition holds, but the target place refuses the move; after each one the
    // trees of the root, the master part and a must be unchanged.
    const row rows[] = {
        {215, [&] { move_shape_after(nullptr, a, inside); }},
        {227, [&] { move_shape_up(nullptr, inner_master); }},
        {233, [&] { move_shape_out(nullptr, surface); }},
        {239, [&] { move_shape_into_next(nullptr, master); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        expect_error(r.line, "SHAPEOP", r.command);
        EXPECT_EQ(children(root()), (std::vector<shape_class*>{master, a, last}));
        EXPECT_EQ(children(master), (std::vector<shape_class*>{surface}));
        EXPECT_EQ(children(a), (std::vector<shape_class*>{inside, inner_master}));
    }
    // Among the root's children the master-surface part moves like any part.
    move_shape_down(nullptr, master);
    // Moving the master-surface part down among the root's children goes through like any other
    // part.
    EXPECT_EQ(children(root()), (std::vector<shape_class*>{a, master, last}));
}

}  // namespace

namespace {

TEST_F(tree_links_test, moving_a_flat_joint_keeps_every_sibling_in_place)
{
    sphere_class* before = add_sphere(root());
    part_class* flat = add_part(root());
    flat->joint.set_type(false, joint_slider);
    flat->joint.points[1] = {0, 0, 1};
    flat->joint.set_scalar(2);
    flat->joint.flat_joint = 1;
    sphere_class* after = add_sphere(root());
    part_class* other = add_part(root());
    other->transformation = translation_matrix({5, 0, 0});
    sphere_class* target = add_sphere(other);
    sphere_class* target_next = add_sphere(other);
    auto origin = [](shape_class* s) {
        // The origin in world space is taken as the shape's own transformation times its world
        // matrix.
        return transform_point({0, 0, 0}, s->transformation * shape_world_matrix(s));
    };
    vec3 was_after = origin(after), was_before = origin(before), was_target = origin(target),
         was_next = origin(target_next);
    // The slider set to 2 along z moves the following sibling to (0, 0, 2).
    EXPECT_EQ(was_after, vec3(0, 0, 2));
    // The flat joint moves into the other part, between target and target_next. After the move
    // every sibling must stay where it was, both the one it used to move and the one it now
    // precedes.
    move_shape_before(flat, target_next);
    EXPECT_EQ(flat->joint.flat_joint, 1);
    EXPECT_EQ(children(other), (std::vector<shape_class*>{target, flat, target_next}));
    auto expect_same = [](const vec3& a, const vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    };
    expect_same(origin(after), was_after);
    expect_same(origin(before), was_before);
    expect_same(origin(target), was_target);
    expect_same(origin(target_next), was_next);
}

}  // namespace

#include "scene/master_surface_class.h"
#include "scene/texture_class.h"

namespace {

TEST(new_master_surface, holds_the_given_or_a_new_surface)
{
    shared_pointer_template<texture_class> surface(new texture_class());
    shared_pointer_template<shape_class> given(new_master_surface(nullptr, surface.get(), "Gold"));
    EXPECT_EQ(given->kind(), shape_kind_master_surface);
    EXPECT_EQ(given->surface.get(), surface.get());
    // The surface is held once by the test and once by the master-surface shape.
    EXPECT_EQ(surface->reference_count, 2);
    EXPECT_STREQ(shape_display_name(given.get()), "Gold");
    // The new shape is linked into no ring, so it has no next sibling.
    EXPECT_EQ(given->next_sibling(), nullptr);
    shared_pointer_template<shape_class> fresh(new_master_surface(nullptr, nullptr, nullptr));
    ASSERT_TRUE(fresh->surface);
    // A surface made for the shape is held only by that shape.
    EXPECT_EQ(fresh->surface->reference_count, 1);
    EXPECT_EQ(given->reference_count, 1);
}

}  // namespace

#include "scene/figure_class.h"

namespace {

// The count before the master-surface part, or every root child when there is none.
TEST(find_master_surface_part, counts_the_root_children_before_it)
{
    struct row {
        int32_t children_before;  // plain parts before the master-surface part
        int32_t children_after;
        bool with_master;
    };
    const row rows[] = {{0, 0, false}, {3, 0, false}, {0, 2, true}, {2, 1, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.children_before << " " << r.children_after << " " << r.with_master);
        figure_class figure;
        part_class* root = figure.root_part.get();
        for (int32_t i = 0; i < r.children_before; ++i)
            root->insert_child(new part_class(&figure), -1);
        part_class* master = nullptr;
        if (r.with_master) {
            master = new part_class(&figure);
            master->master_surface = 1;
            root->insert_child(master, -1);
        }
        for (int32_t i = 0; i < r.children_after; ++i)
            root->insert_child(new part_class(&figure), -1);
        int32_t count = -1;
        EXPECT_EQ(find_master_surface_part(&figure, &count), master);
        // The count stops at the master-surface part, or covers every root child when none exists:
        // rows {2, 1, true} give 2 and {3, 0, false} give 3.
        EXPECT_EQ(count, r.children_before + (r.with_master ? 0 : r.children_after));
    }
    int32_t count = -1;
    // With no figure there is nothing to search and the result is null.
    EXPECT_EQ(find_master_surface_part(nullptr, &count), nullptr);
}

}  // namespace

namespace {

// A matrix in the view frame acts in the figure's local frame of the shape:
// a move of 1 in a frame scaled by 2 moves the part by 0.5.
TEST(transform_shape, view_frame_goes_through_the_local_transformation)
{
    figure_class figure;
    figure.settings.local_transformation = uniform_scaling_matrix(2);
    auto* outer = new part_class(&figure);
    figure.root_part->insert_child(outer, -1);
    outer->transformation = translation_matrix({10, 0, 0});
    auto* part = new part_class(&figure);
    outer->insert_child(part, -1);
    // A move of 1 in the view frame goes through the figure's scale of 2, so the part moves by
    // 0.5; the outer part's translation of 10 does not show up in its local transformation.
    transform_shape(part, translation_matrix({1, 0, 0}), frame_view);
    vec3 origin = transform_point({0, 0, 0}, part->transformation);
    EXPECT_NEAR(origin.x, 0.5f, 1e-5f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.z, 0.0f, 1e-5f);
}

}  // namespace
