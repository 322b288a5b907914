#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/part_class.h"
#include "scene/sentinel_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/stored_joint_paths.h"
#include "scene/texture_class.h"
#include "scene/tree_links.h"

namespace {

// A figure with a master-surface part holding one master surface.
struct figure_with_master_surface {
    figure_class figure;
    part_class* holder;
    master_surface_class* master;

    figure_with_master_surface() {
        holder = new part_class(&figure);
        holder->master_surface = 1;
        figure.root_part->insert_child(holder, -1);
        master = new master_surface_class(&figure);
        master->surface.assign(new texture_class());
        holder->insert_child(master, -1);
    }
};

}  // namespace

TEST(shape_copy, copy_of_active_shape_becomes_active) {
    figure_class figure;
    shape_class* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    figure.active_shape = sphere;
    shared_pointer_template<shape_class> copy(sphere->clone());
    EXPECT_EQ(figure.active_shape, copy.get());
    copy.release();
    EXPECT_EQ(figure.active_shape, nullptr);
}

TEST(shape_copy, copy_is_unlinked_with_the_source_parent) {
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

TEST(shape_copy, surface_of_a_master_surface_is_shared) {
    figure_with_master_surface f;
    shape_class* sphere = new sphere_class(&f.figure);
    f.figure.root_part->insert_child(sphere, 0);
    sphere->surface.assign(f.master->surface.get());
    EXPECT_EQ(sphere->master_surface_index(), 0);
    shared_pointer_template<shape_class> copy(sphere->clone());
    EXPECT_EQ(copy->surface.get(), f.master->surface.get());
}

TEST(shape_copy, private_surface_is_duplicated) {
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

TEST(shape_copy, master_surface_always_duplicates_its_surface) {
    figure_with_master_surface f;
    EXPECT_EQ(f.master->master_surface_index(), -1);
    shared_pointer_template<shape_class> copy(f.master->clone());
    ASSERT_NE(copy->surface.get(), nullptr);
    EXPECT_NE(copy->surface.get(), f.master->surface.get());
    EXPECT_EQ(f.master->surface->reference_count, 1);
}

TEST(shape_copy, sweep_is_duplicated) {
    shared_pointer_template<shape_class> line(new line_class(nullptr));
    line->sweep.assign(new shape_modification_class());
    line->sweep->kind = 1;
    line->sweep->shape_block[0] = 3.0f;
    shared_pointer_template<shape_class> copy(line->clone());
    ASSERT_NE(copy->sweep.get(), nullptr);
    EXPECT_NE(copy->sweep.get(), line->sweep.get());
    EXPECT_EQ(copy->sweep->kind, 1);
    EXPECT_EQ(copy->sweep->shape_block[0], 3.0f);
}

TEST(shape_copy, unresolved_joint_paths_move_to_the_copy) {
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->skin_bindings.set_stored_paths(new stored_joint_paths());
    stored_joint_paths* paths = part->skin_bindings.stored_paths();
    shared_pointer_template<shape_class> copy(part->clone());
    auto* copied = static_cast<part_class*>(copy.get());
    EXPECT_EQ(copied->skin_bindings.stored_paths(), paths);
    EXPECT_EQ(part->skin_bindings.stored_paths(), nullptr);
}

TEST(shape_copy, part_copy_gets_a_new_empty_ring_and_no_skip_joint) {
    shared_pointer_template<part_class> part(new part_class(nullptr));
    part->insert_child(new sphere_class(nullptr), -1);
    part->skip_joint.append(2);
    part->joint.type = 1;
    part->part_type = 1;
    part->switch4 = 0;
    shared_pointer_template<shape_class> copy(part->clone());
    auto* copied = static_cast<part_class*>(copy.get());
    ASSERT_NE(copied->child_ring_head(), nullptr);
    EXPECT_NE(copied->child_ring_head(), part->child_ring_head());
    EXPECT_EQ(copied->first_child(), copied->child_ring_head());
    EXPECT_EQ(copied->child_ring_head()->parent(), copied);
    EXPECT_EQ(copied->skip_joint.count, 0);
    EXPECT_EQ(copied->joint.type, 1);
    EXPECT_EQ(copied->joint.owner, copied);
    EXPECT_EQ(copied->part_type, 1);
    EXPECT_EQ(copied->switch4, 0);
}

TEST(shape_copy, copied_light_stays_a_light_source) {
    shared_pointer_template<shape_class> light(new light_class(nullptr));
    shared_pointer_template<shape_class> copy(light->clone());
    EXPECT_EQ(copy->light_source, 1);
}

TEST(shape_copy, subtree_copy_marks_the_sources) {
    figure_class figure;
    auto* part = new part_class(&figure);
    figure.root_part->insert_child(part, -1);
    auto* inner = new part_class(&figure);
    part->insert_child(inner, -1);
    part->insert_child(new sphere_class(&figure), -1);
    inner->insert_child(new line_class(&figure), -1);
    shared_pointer_template<shape_class> copy(clone_shape_tree(part));
    auto* top = static_cast<part_class*>(copy.get());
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

TEST(shape_copy, master_surface_part_is_not_copied) {
    figure_with_master_surface f;
    EXPECT_EQ(clone_shape_tree(f.holder), nullptr);
    int32_t before = -1;
    EXPECT_EQ(find_master_surface_part(&f.figure, &before), f.holder);
    EXPECT_EQ(before, 0);
}
