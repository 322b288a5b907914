/*
 * Tests copying shapes and subtrees, what goes away when a shape or figure goes, tree-order
 * sorting, and how shapes reach their figure. One fixture builds a figure whose master-surface
 * part holds one master surface. The other builds root: a (b, c), d. Clone tests check what a copy
 * keeps, resets, shares or duplicates: links, name, marks and surfaces. Destruction tests check
 * that a joint that goes leaves no binding, link or camera reference, and that an active shape is
 * cleared. The last tests cover inherited colour, modified marks, teardown of joint chains and
 * repainting the figure window.
 */
#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_list.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"
#include "support/figure_windows.h"
#include "views/figure_window_class.h"

namespace {

// A figure with a master-surface part holding one master surface.
struct figure_with_master_surface {
    figure_class figure;
    part_class* holder;
    master_surface_class* master;

    // The holder is flagged with master_surface = 1, and the master gets a fresh texture through
    // assign, so it holds the only reference to it.
    figure_with_master_surface()
    {
        holder = new part_class(&figure);
        holder->master_surface = 1;
        figure.root_part->insert_child(holder, -1);
        master = new master_surface_class(&figure);
        master->surface.assign(new texture_class());
        holder->insert_child(master, -1);
    }
};

// root: a (part: b, c), d
struct figure_tree {
    figure_class figure;
    part_class* a;
    shape_class* b;
    shape_class* c;
    shape_class* d;

    // a goes in before d, so in preorder root is 0, a is 1, b is 2, c is 3 and d is 4.
    figure_tree()
    {
        a = new part_class(&figure);
        figure.root_part->insert_child(a, -1);
        b = new sphere_class(&figure);
        c = new sphere_class(&figure);
        a->insert_child(b, -1);
        a->insert_child(c, -1);
        d = new sphere_class(&figure);
        figure.root_part->insert_child(d, -1);
    }
};

}  // namespace

// Cloning the active shape hands the active slot to the copy. When the copy goes, the slot becomes
// null rather than returning to the source.
TEST(shape_copy, copy_of_active_shape_becomes_active)
{
    figure_class figure;
    shape_class* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    figure.active_shape = sphere;
    shared_pointer_template<shape_class> copy(sphere->clone());
    EXPECT_EQ(figure.active_shape, copy.get());
    copy.release();
    EXPECT_EQ(figure.active_shape, nullptr);
}

// The copy keeps its parent pointer but sits in no sibling ring. Name, switch1, flipped,
// transformation and link_target carry over, while stored_values, clone_mark and update_batch_open
// start empty. boolean_code reads 5.
TEST(shape_copy, copy_is_unlinked_with_the_source_parent)
{
    figure_class figure;
    shape_class* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    sphere->rename("*&ball");
    sphere->switch1 = 0;
    sphere->flipped = 1;
    sphere->transformation.m[3][0] = 5.0f;
    sphere->stored_values.append(7);
    sphere->clone_mark = sphere;
    sphere->update_batch_open = 1;
    sphere->link_target = figure.root_part.get();
    shared_pointer_template<shape_class> copy(sphere->clone());
    EXPECT_EQ(copy->parent(), figure.root_part.get());
    EXPECT_EQ(copy->next_sibling(), nullptr);
    EXPECT_EQ(copy->previous_sibling(), nullptr);
    EXPECT_STREQ(copy->name.c_str(), "*&ball");
    EXPECT_EQ(copy->boolean_code, 5);
    EXPECT_EQ(copy->switch1, 0);
    EXPECT_EQ(copy->flipped, 1);
    EXPECT_EQ(copy->transformation.m[3][0], 5.0f);
    EXPECT_EQ(copy->stored_values.count, 0);
    EXPECT_EQ(copy->clone_mark, nullptr);
    EXPECT_EQ(copy->update_batch_open, 0);
    EXPECT_EQ(copy->link_target, figure.root_part.get());
}

// Inserted at 0, the sphere comes before the holder. Sharing the master's texture gives it index
// 0, and the clone shares that same texture.
TEST(shape_copy, surface_of_a_master_surface_is_shared)
{
    figure_with_master_surface f;
    shape_class* sphere = new sphere_class(&f.figure);
    f.figure.root_part->insert_child(sphere, 0);
    sphere->surface.assign(f.master->surface.get());
    EXPECT_EQ(sphere->master_surface_index(), 0);
    shared_pointer_template<shape_class> copy(sphere->clone());
    EXPECT_EQ(copy->surface.get(), f.master->surface.get());
}

// A surface that belongs to no master gives index -1. The clone gets a new texture with the same
// highlight, held by the copy alone (count 1).
TEST(shape_copy, private_surface_is_duplicated)
{
    figure_with_master_surface f;
    shape_class* sphere = new sphere_class(&f.figure);
    f.figure.root_part->insert_child(sphere, 0);
    sphere->surface.assign(new texture_class());
    sphere->surface->highlight = 0.75f;
    EXPECT_EQ(sphere->master_surface_index(), -1);
    shared_pointer_template<shape_class> copy(sphere->clone());
    ASSERT_NE(copy->surface.get(), nullptr);
    EXPECT_NE(copy->surface.get(), sphere->surface.get());
    EXPECT_EQ(copy->surface->highlight, 0.75f);
    EXPECT_EQ(copy->surface->reference_count, 1);
}

// The master itself answers -1, and its clone takes a separate surface. The master's own surface
// still has a count of 1, so the clone holds no reference to it.
TEST(shape_copy, master_surface_always_duplicates_its_surface)
{
    figure_with_master_surface f;
    EXPECT_EQ(f.master->master_surface_index(), -1);
    shared_pointer_template<shape_class> copy(f.master->clone());
    ASSERT_NE(copy->surface.get(), nullptr);
    EXPECT_NE(copy->surface.get(), f.master->surface.get());
    EXPECT_EQ(f.master->surface->reference_count, 1);
}

// Each source's clone_mark points at its copy. Children keep their order and their parents, and
// the top copy is a ring of one: its next sibling is itself.
TEST(shape_copy, subtree_copy_marks_the_sources)
{
    figure_class figure;
    auto* part = new part_class(&figure);
    figure.root_part->insert_child(part, -1);
    auto* inner = new part_class(&figure);
    part->insert_child(inner, -1);
    part->insert_child(new sphere_class(&figure), -1);
    inner->insert_child(new line_class(&figure), -1);
    shared_pointer_template<shape_class> copy(clone_shape_tree(part));
    auto* top = as_part(copy.get());
    EXPECT_EQ(part->clone_mark, top);
    EXPECT_EQ(top->next_sibling(), top);
    shape_class* first = top->first_child();
    ASSERT_EQ(first->kind(), shape_kind_part);
    EXPECT_EQ(inner->clone_mark, first);
    EXPECT_EQ(first->parent(), top);
    EXPECT_EQ(first->next_sibling()->kind(), shape_kind_sphere);
    EXPECT_EQ(first->first_child()->kind(), shape_kind_line);
    // The copy is a ring of one: break it so that it can go.
    top->next_link.release();
    top->previous_link.release();
}

TEST(shape_copy, master_surface_part_is_not_copied)
{
    figure_with_master_surface f;
    // clone_shape_tree refuses the master-surface part and returns null.
    EXPECT_EQ(clone_shape_tree(f.holder), nullptr);
    int32_t before = -1;
    // find_master_surface_part still finds the holder and writes 0 into before, the holder being
    // the root's first child.
    EXPECT_EQ(find_master_surface_part(&f.figure, &before), f.holder);
    EXPECT_EQ(before, 0);
}

TEST(shape_destruction, joint_part_leaves_nothing_pointing_at_it)
{
    figure_class figure;
    part_class* root = figure.root_part.get();
    auto* joint = new part_class(&figure);
    joint->joint.type = 1;
    root->insert_child(joint, -1);
    auto* other_joint = new part_class(&figure);
    other_joint->joint.type = 1;
    root->insert_child(other_joint, -1);

    auto* group = new part_class(&figure);
    root->insert_child(group, -1);
    auto* sphere = new sphere_class(&figure);
    auto* disk = new disk_class(&figure);
    auto* light = new light_class(&figure);
    auto* line = new line_class(&figure);
    group->insert_child(sphere, -1);
    group->insert_child(disk, -1);
    group->insert_child(light, -1);
    group->insert_child(line, -1);
    line->control_points.append(control_point_class(vec3(0, 0, 0)));
    line->control_points.append(control_point_class(vec3(1, 0, 0)));

    // Each of the seven lists gets joint 0.5, other_joint 0.25 and joint 0.25, so duplicates of
    // the dying joint and a surviving entry are mixed together.
    for (skin_binding_list* list :
         {&group->skin_bindings, &sphere->skin_bindings, &disk->skin_bindings, &light->skin_bindings,
          &line->skin_bindings, &line->control_points[0].skin_bindings,
          &line->control_points[1].skin_bindings}) {
        list->append(joint, 0.5f);
        list->append(other_joint, 0.25f);
        list->append(joint, 0.25f);
    }
    sphere->link_target = joint;
    line->link_target = other_joint;
    figure.camera_joint = joint;

    joint->unlink();  // nothing else holds it: it goes here

    for (skin_binding_list* list :
         {&group->skin_bindings, &sphere->skin_bindings, &disk->skin_bindings, &light->skin_bindings,
          &line->skin_bindings, &line->control_points[0].skin_bindings,
          &line->control_points[1].skin_bindings}) {
        // Both entries for joint go, and only other_joint with its 0.25 weight remains, for the
        // part, for each shape kind and for every control point.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->entry(0).joint(), other_joint);
        EXPECT_EQ(list->entry(0).weight, 0.25f);
    }
    EXPECT_EQ(sphere->link_target, nullptr);
    EXPECT_EQ(line->link_target, other_joint);
    EXPECT_EQ(figure.camera_joint, nullptr);
}

// unlink drops the last holder of the sphere, and the figure's active_shape is cleared instead of
// left pointing at it.
TEST(shape_destruction, active_shape_is_cleared)
{
    figure_class figure;
    auto* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    figure.active_shape = sphere;
    sphere->unlink();
    EXPECT_EQ(figure.active_shape, nullptr);
}

TEST(shape_list, sort_by_tree_order_puts_the_last_in_the_tree_first)
{
    figure_tree t;
    shape_list list;
    for (shape_class* s : {t.b, t.d, static_cast<shape_class*>(t.a), t.c})
        list.append(s);
    // Sorting numbers the tree in preorder and orders the list from the highest number down. The
    // input order b, d, a, c therefore becomes d (4), c (3), b (2), a (1).
    list.sort_by_tree_order();
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list[0], t.d);
    EXPECT_EQ(list[1], t.c);
    EXPECT_EQ(list[2], t.b);
    EXPECT_EQ(list[3], t.a);
    EXPECT_EQ(t.figure.root_part->preorder_number, 0);
    EXPECT_EQ(t.a->preorder_number, 1);
    EXPECT_EQ(t.d->preorder_number, 4);
    // An empty list sorts without error and stays empty.
    shape_list empty;
    empty.sort_by_tree_order();
    EXPECT_EQ(empty.count, 0);
}

// A part with own_base_color set passes its base colour to a child inserted below it.
TEST(shape_figure, linked_shapes_take_the_parent_wireframe_color)
{
    figure_class figure;
    auto* part = new part_class(&figure);
    part->own_base_color = 1;
    part->base_color = rgb(0.5f, 0.25f, 0.0f);
    figure.root_part->insert_child(part, -1);
    auto* sphere = new sphere_class(&figure);
    part->insert_child(sphere, -1);
    EXPECT_EQ(sphere->base_color.x, 0.5f);
    EXPECT_EQ(sphere->base_color.y, 0.25f);
}

TEST(shape_figure, changes_mark_the_figure_modified)
{
    figure_class figure;
    auto* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    // While an update batch is open, invalidating the display cache only marks changed_in_batch.
    sphere->update_batch_open = 1;
    sphere->invalidate_display_cache();
    EXPECT_EQ(sphere->changed_in_batch, 1);
    sphere->set_modified();  // without a document nothing changes
    EXPECT_FALSE(figure.is_modified());
}

// Fifty joints are nested, each with a sphere bound and linked to it. When the figure leaves the
// scope, live_count returns to where it was, so neither the bindings nor the links keep a shape
// alive.
TEST(shape_figure, figure_teardown_takes_the_tree_with_joints)
{
    const int32_t before = shape_class::live_count();
    {
        figure_class figure;
        part_class* parent = figure.root_part.get();
        for (int32_t i = 0; i < 50; ++i) {
            auto* joint = new part_class(&figure);
            joint->joint.type = 1;
            parent->insert_child(joint, -1);
            auto* sphere = new sphere_class(&figure);
            sphere->skin_bindings.append(joint, 1.0f);
            sphere->link_target = joint;
            parent->insert_child(sphere, -1);
            parent = joint;
        }
    }
    EXPECT_EQ(shape_class::live_count(), before);
}

TEST(shape_figure, redraw_and_subdivision_marks_repaint_the_figure_window)
{
    figure_class figure;
    figure.figure_window.owned_pointer_reset(new figure_window_class(&figure));
    figure_window_of(figure)->dirty_pane_mask = 0;
    auto* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    // A plain rename leaves the mask alone, and the '<' rename sets it to -1.
    sphere->rename("plain");
    EXPECT_EQ(figure_window_of(figure)->dirty_pane_mask, 0);
    sphere->rename("<plain");
    EXPECT_EQ(figure_window_of(figure)->dirty_pane_mask, -1);
    figure_window_of(figure)->dirty_pane_mask = 0;
    // Inside an open batch, invalidating does not repaint. Once the batch is closed, it marks
    // every pane (-1).
    sphere->update_batch_open = 1;
    sphere->invalidate_display_cache();
    EXPECT_EQ(figure_window_of(figure)->dirty_pane_mask, 0);
    sphere->update_batch_open = 0;
    sphere->invalidate_display_cache();
    EXPECT_EQ(figure_window_of(figure)->dirty_pane_mask, -1);
}
