#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/matrix_builders.h"
#include "foundation/string_table.h"
#include "compat/automation.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/undo/undo_manager_class.h"
#include "support/part_tree.h"

namespace {

struct settings_undo_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    undo_manager_class& undo = figure.undo_manager;
    void SetUp() override { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }
    template <typename T> T* add(T* shape)
    {
        root()->insert_child(shape, -1);
        return shape;
    }
};

// A shape, what its dialog changes, and the fields the action trades shown as text.
struct setting_case {
    const char* name;
    std::function<shape_class*(settings_undo_test&)> make;
    std::function<void(undo_manager_class&, shape_class*)> record;
    std::function<void(shape_class*)> change;
    std::function<std::string(shape_class*)> fields;
};

std::string sweep_text(const shape_class* shape)
{
    if (!shape->sweep)
        return "none";
    return std::to_string(shape->sweep->kind) + " " + std::to_string(shape->sweep->shape_block[0]);
}

std::string matrix_text(const mat4& m)
{
    std::string out;
    for (int32_t i = 0; i < 16; ++i)
        out += std::to_string((&m.m[0][0])[i]) + " ";
    return out;
}

TEST_F(settings_undo_test, undo_gives_the_values_before_the_dialog_and_redo_the_dialogs)
{
    const setting_case cases[] = {
        {"line",
         [](settings_undo_test& t) { return t.add_line(t.root(), {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0)}); },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_line_object_info(s); },
         [](shape_class* s) {
             static_cast<line_class*>(s)->set_closed(true);
             static_cast<line_class*>(s)->hole = 1;
         },
         [](shape_class* s) {
             auto* line = static_cast<line_class*>(s);
             return std::to_string(line->is_closed()) + std::to_string(line->hole);
         }},
        {"extruded line",
         [](settings_undo_test& t) {
             line_class* line = t.add_line(t.root(), {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0)});
             line->sweep.assign(new shape_modification_class);
             line->sweep->kind = 1;
             line->sweep->shape_block[0] = 5;
             return line;
         },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_modified_polygon_info(s); },
         [](shape_class* s) {
             static_cast<line_class*>(s)->set_closed(true);
             s->sweep->shape_block[0] = 9;
         },
         [](shape_class* s) { return std::to_string(static_cast<line_class*>(s)->is_closed()) + sweep_text(s); }},
        {"part",
         [](settings_undo_test& t) {
             part_class* part = t.add_part(t.root());
             part->transformation = translation_matrix(vec3(1, 2, 3));
             return part;
         },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_part_info(s); },
         [](shape_class* s) { s->transformation = uniform_scaling_matrix(3.0f); },
         [](shape_class* s) { return matrix_text(s->transformation); }},
        {"polygon mesh",
         [](settings_undo_test& t) { return t.add(new polygon_mesh_class(&t.figure)); },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_polygonmesh_info(s); },
         [](shape_class* s) {
             auto* mesh = static_cast<polygon_mesh_class*>(s);
             mesh->smooth_edges = 0;
             mesh->mesh.round = 0.25f;
             mesh->mesh.set_threshold(60.0f);
         },
         [](shape_class* s) {
             auto* mesh = static_cast<polygon_mesh_class*>(s);
             return std::to_string(mesh->smooth_edges) + " " + std::to_string(mesh->mesh.round) + " " +
                    std::to_string(mesh->mesh.threshold) + " " + std::to_string(mesh->mesh.threshold_cosine);
         }},
        {"light",
         [](settings_undo_test& t) { return t.add(new light_class(&t.figure)); },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_light_info(s); },
         [](shape_class* s) {
             auto* light = static_cast<light_class*>(s);
             light->spotlight = 1;
             light->lumen = 1;
             light->intensity = 2;
             light->angle = 45;
             light->softness = 0.5f;
             light->shadow = 0.25f;
             light->shadow_softness = 0.75f;
         },
         [](shape_class* s) {
             auto* l = static_cast<light_class*>(s);
             return std::to_string(l->spotlight) + std::to_string(l->lumen) + " " + std::to_string(l->intensity) +
                    " " + std::to_string(l->angle) + " " + std::to_string(l->softness) + " " +
                    std::to_string(l->shadow) + " " + std::to_string(l->shadow_softness);
         }},
        {"sphere",
         [](settings_undo_test& t) {
             sphere_class* sphere = t.add_sphere(t.root());
             sphere->transformation = uniform_scaling_matrix(50.0f);
             return sphere;
         },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_sphere_info(s); },
         [](shape_class* s) { s->transformation = uniform_scaling_matrix(80.0f); },
         [](shape_class* s) { return matrix_text(s->transformation); }},
        {"disk",
         [](settings_undo_test& t) { return t.add(new disk_class(&t.figure)); },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_disk_info(s); },
         [](shape_class* s) {
             auto* disk = static_cast<disk_class*>(s);
             s->transformation = uniform_scaling_matrix(2.0f);
             disk->closed = 0;
             disk->from = 1;
             disk->to = 2;
         },
         [](shape_class* s) {
             auto* d = static_cast<disk_class*>(s);
             return matrix_text(s->transformation) + std::to_string(d->closed) + " " + std::to_string(d->from) +
                    " " + std::to_string(d->to);
         }},
        {"revolved disk",
         [](settings_undo_test& t) {
             auto* disk = t.add(new disk_class(&t.figure));
             disk->sweep.assign(new shape_modification_class);
             disk->sweep->kind = 2;
             disk->sweep->shape_block[0] = 1;
             return disk;
         },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_modified_disk_info(s); },
         [](shape_class* s) {
             static_cast<disk_class*>(s)->to = 3;
             s->sweep->shape_block[0] = 4;
         },
         [](shape_class* s) { return std::to_string(static_cast<disk_class*>(s)->to) + " " + sweep_text(s); }},
    };
    for (const setting_case& c : cases) {
        SCOPED_TRACE(c.name);
        shape_class* shape = c.make(*this);
        add_sphere(root());  // another selected shape: the step selects its own alone
        figure.selection.assign_single(root()->child_at(-2));
        const std::string before = c.fields(shape);
        c.record(undo.start_new_step(true), shape);
        c.change(shape);
        const std::string after = c.fields(shape);
        ASSERT_NE(before, after);
        const shape_modification_class* sweep = shape->sweep.get();
        undo.undo();
        EXPECT_EQ(c.fields(shape), before);
        EXPECT_EQ(figure.selection.count, 1);
        EXPECT_EQ(figure.first_selected(), shape);
        EXPECT_EQ(shape->sweep.get(), sweep);  // the record stays the shape's
        undo.redo();
        EXPECT_EQ(c.fields(shape), after);
        undo.undo();
        EXPECT_EQ(c.fields(shape), before);
    }
}

TEST_F(settings_undo_test, a_name_goes_back_and_forth)
{
    sphere_class* sphere = add_sphere(root(), "old");
    undo.start_new_step(true).record_replace_name(sphere, "old", "new");
    sphere->rename("new");
    undo.undo();
    EXPECT_STREQ(sphere->name.c_str(), "old");
    EXPECT_EQ(figure.first_selected(), sphere);
    undo.redo();
    EXPECT_STREQ(sphere->name.c_str(), "new");
}

TEST_F(settings_undo_test, an_undone_surface_deletion_gives_a_new_equal_surface)
{
    sphere_class* sphere = add_sphere(root());
    sphere->surface.assign(new texture_class);
    sphere->surface->refraction = 1.5f;
    const texture_class* old = sphere->surface.get();
    undo.start_new_step(true).record_delete_texture(sphere);
    sphere->surface.release();
    undo.undo();
    ASSERT_NE(sphere->surface.get(), nullptr);
    EXPECT_NE(sphere->surface.get(), old);
    EXPECT_FLOAT_EQ(sphere->surface->refraction, 1.5f);
    undo.redo();
    EXPECT_EQ(sphere->surface.get(), nullptr);
}

TEST_F(settings_undo_test, an_unlinked_master_surface_is_shared_again_and_a_shape_without_a_link_records_nothing)
{
    load_string_table();
    reset_automation();
    master_surface_class* master = make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, "M");
    ASSERT_NE(master, nullptr);
    sphere_class* linked = add_sphere(root());
    linked->surface.assign(master->surface.get());
    undo.start_new_step(true).record_unlink_master_surface(linked);
    linked->surface.release();
    undo.undo();
    EXPECT_EQ(linked->surface.get(), master->surface.get());
    undo.redo();
    EXPECT_EQ(linked->surface.get(), nullptr);

    sphere_class* own = add_sphere(root());
    own->surface.assign(new texture_class);
    const int32_t steps = undo.step_count();
    undo.start_new_step(true).record_unlink_master_surface(own);
    EXPECT_EQ(undo.step_count(), steps);
    reset_automation();
}

}  // namespace
