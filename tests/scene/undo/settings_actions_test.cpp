/*
 * Checks that each settings action brings back the values from before a change on undo and the
 * changed values on redo. It covers shape dialogs, names, deleted and master-linked surfaces, and
 * the mapping, backdrop and background pictures. Every test builds shapes under the figure's root,
 * opens a step with start_new_step(true), records, and only then makes the change by hand, so the
 * action snapshots the current values. Several tests check that a record with nothing to capture
 * or an index out of range leaves the step count as it was. The last test stores broken records
 * through replaced writers, so undo and redo fail in the reader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/background_records.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "files/surface_record.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/string_table.h"
#include "compat/automation.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "platform/offscreen_class.h"
#include "scene/light_class.h"
#include "scene/mapping_class.h"
#include "scene/line_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "scene/undo/settings_actions.h"
#include "scene/undo/undo_manager_class.h"
#include "support/expect_zolve_error.h"
#include "support/part_tree.h"

namespace {

// Fixture joining gtest with part_tree_builder; SetUp points the builder's owner at this test's
// figure, so the builder's add_line, add_part and add_sphere make shapes of it.
struct settings_undo_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    // Bound to the figure's own undo manager; it must stay declared after figure, since members
    // are initialized in declaration order.
    undo_manager_class& undo = figure.undo_manager;
    void SetUp() override { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }
    // Puts a shape made with new at position -1 of the root's children and hands it back with its
    // own type, so case lambdas can build and return it in one expression.
    template <typename T> T* add(T* shape)
    {
        root()->insert_child(shape, -1);
        return shape;
    }
};

// A shape, what its dialog changes, and the fields the action trades shown as text.
struct setting_case {
    const char* name;
    // make must leave the shape in the figure's tree, because the loop selects it and the undo
    // step finds it there.
    std::function<shape_class*(settings_undo_test&)> make;
    std::function<void(undo_manager_class&, shape_class*)> record;
    std::function<void(shape_class*)> change;
    std::function<std::string(shape_class*)> fields;
};

// Gives "none" when the shape has no sweep record, else the record's kind and first shape_block
// value, the two members the sweep cases change.
std::string sweep_text(const shape_class* shape)
{
    if (!shape->sweep)
        return "none";
    return std::to_string(shape->sweep->kind) + " " + std::to_string(shape->sweep->shape_block[0]);
}

// Walks the 16 entries from m[0][0] as one contiguous array, so two matrices compare as strings;
// std::to_string keeps six decimals, so differences below 1e-6 do not show.
std::string matrix_text(const mat4& m)
{
    std::string out;
    for (int32_t i = 0; i < 16; ++i)
        out += std::to_string((&m.m[0][0])[i]) + " ";
    return out;
}

// Runs every case in the same figure, so shapes from earlier cases stay under the root while later
// ones run.
TEST_F(settings_undo_test, undo_gives_the_values_before_the_dialog_and_redo_the_dialogs)
{
    const setting_case cases[] = {
        {"line",
         [](settings_undo_test& t) { return t.add_line(t.root(), {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0)}); },
         [](undo_manager_class& u, shape_class* s) { u.record_replace_line_object_info(s); },
         [](shape_class* s) {
             // Both the closed flag and hole change, so the line action must carry both back.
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
             // A line with a sweep record goes through the modified-polygon action, which must
             // restore the line's flag and the record's values together.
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
             // Starts translated by (1, 2, 3) and the change makes it a scale by 3, so every
             // matrix entry text differs.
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
             // fields also prints threshold_cosine, so undo has to give that member back along
             // with threshold.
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
             // Every member the fields text prints is changed, so one member left out of the
             // action fails the case.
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
             // Scale 50 before and 80 after: the sphere action trades the whole transformation.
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
             // The disk action must bring back the transformation as well as closed, from and to.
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
             // Disk with a sweep record of kind 2, recorded by the modified-disk action instead of
             // the plain disk one.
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
        // Taken after the selection is set and before recording, so it is what undo must give
        // back.
        const std::string before = c.fields(shape);
        // Recorded before the change, as a dialog would: the action copies the values the shape
        // has now.
        c.record(undo.start_new_step(true), shape);
        c.change(shape);
        const std::string after = c.fields(shape);
        // Stops the case if change left the text equal, since the undo and redo checks would then
        // prove nothing.
        ASSERT_NE(before, after);
        // Kept to check that undo writes into the existing sweep record rather than putting a new
        // one in its place.
        const shape_modification_class* sweep = shape->sweep.get();
        undo.undo();
        EXPECT_EQ(c.fields(shape), before);
        // After undo the step leaves exactly the recorded shape selected.
        EXPECT_EQ(figure.selection.count, 1);
        EXPECT_EQ(figure.first_selected(), shape);
        EXPECT_EQ(shape->sweep.get(), sweep);  // the record stays the shape's
        undo.redo();
        EXPECT_EQ(c.fields(shape), after);
        // A second undo after redo shows the step can be played more than once.
        undo.undo();
        EXPECT_EQ(c.fields(shape), before);
    }
}

TEST_F(settings_undo_test, a_name_goes_back_and_forth)
{
    sphere_class* sphere = add_sphere(root(), "old");
    // Both names are passed to the action, which holds them itself instead of reading the shape.
    undo.start_new_step(true).record_replace_name(sphere, "old", "new");
    sphere->rename("new");
    undo.undo();
    EXPECT_STREQ(sphere->name.c_str(), "old");
    // Undoing a rename also selects the renamed shape.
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
    // The shape now has no surface; undo must make one, since the old object is not kept.
    sphere->surface.release();
    undo.undo();
    ASSERT_NE(sphere->surface.get(), nullptr);
    // Undo gives a new object equal in refraction, not the released one.
    EXPECT_NE(sphere->surface.get(), old);
    EXPECT_FLOAT_EQ(sphere->surface->refraction, 1.5f);
    undo.redo();
    EXPECT_EQ(sphere->surface.get(), nullptr);

    // Nothing to delete: no step that undo could not read back.
    const int32_t steps = undo.step_count();
    // After redo the shape has no surface, so the record has nothing to capture and adds no step.
    undo.start_new_step(true).record_delete_texture(sphere);
    EXPECT_EQ(undo.step_count(), steps);
    // With no new step, this undoes the deletion step again, so the surface comes back.
    undo.undo();
    EXPECT_NE(sphere->surface.get(), nullptr);
}

TEST_F(settings_undo_test, an_unlinked_master_surface_is_shared_again_and_a_shape_without_a_link_records_nothing)
{
    // Sets up the string table and automation state before the master surface is made; automation
    // is reset again at the end of the test.
    load_string_table();
    reset_automation();
    master_surface_class* master = make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, "M");
    ASSERT_NE(master, nullptr);
    sphere_class* linked = add_sphere(root());
    // The shape shares the master's surface object, so undo must put back that same pointer, not
    // an equal copy.
    linked->surface.assign(master->surface.get());
    undo.start_new_step(true).record_unlink_master_surface(linked);
    linked->surface.release();
    undo.undo();
    EXPECT_EQ(linked->surface.get(), master->surface.get());
    undo.redo();
    EXPECT_EQ(linked->surface.get(), nullptr);

    // A surface of its own is no link to a master, so unlinking records nothing.
    sphere_class* own = add_sphere(root());
    own->surface.assign(new texture_class);
    const int32_t steps = undo.step_count();
    undo.start_new_step(true).record_unlink_master_surface(own);
    EXPECT_EQ(undo.step_count(), steps);
    reset_automation();
}

// A picture of the size, held by the test.
shared_pointer_template<offscreen_class> picture(int32_t width, int32_t height)
{
    return shared_pointer_template<offscreen_class>(new offscreen_class(width, height));
}

// Prints left, top, right and bottom in that order, matching rectangle's initializer order in the
// tests.
std::string area_text(const rectangle& r)
{
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

// "none" for no picture, else width x height, e.g. "64x32" for a 64 by 32 picture.
std::string size_text(const offscreen_class* p)
{
    return p ? std::to_string(p->width) + "x" + std::to_string(p->height) : "none";
}

TEST_F(settings_undo_test, a_mapping_picture_goes_back_as_a_copy_and_redo_shows_the_new_one_whole)
{
    sphere_class* sphere = add_sphere(root());
    sphere->surface.assign(new texture_class);
    texture_class* surface = sphere->surface.get();
    surface->layers[1].assign_picture(picture(64, 32).get());
    surface->layers[1].area = rectangle{2, 3, 10, 12};
    surface->layers[1].phase = 0.25f;
    const offscreen_class* old = surface->layers[1].mapping_image.get();
    auto replacement = picture(16, 8);

    add_sphere(root());
    // The other sphere is selected before the step; undo must select the recorded shape instead.
    figure.selection.assign_single(root()->child_at(-1));
    // Given the layer index, the picture that will come and the shape, before the layer is
    // changed.
    undo.start_new_step(true).record_replace_mapping_picture(1, replacement.get(), sphere);
    surface->layers[1].assign_picture(replacement.get());
    surface->layers[1].phase = 0.5f;  // the window's other changes go back with the surface

    undo.undo();
    ASSERT_EQ(sphere->surface.get(), surface);  // read into the shape's own surface
    EXPECT_EQ(figure.first_selected(), sphere);
    const mapping_class& layer = surface->layers[1];
    // The restored picture is a third object, a copy of the old one with its size.
    EXPECT_NE(layer.mapping_image.get(), old);
    EXPECT_NE(layer.mapping_image.get(), replacement.get());
    EXPECT_EQ(size_text(layer.mapping_image.get()), "64x32");
    EXPECT_EQ(area_text(layer.area), "2 3 10 12");
    EXPECT_EQ(layer.phase, 0.25f);

    undo.redo();
    EXPECT_EQ(surface->layers[1].mapping_image.get(), replacement.get());
    // On redo the area becomes the whole replacement picture, 0 0 16 8 from its 16 by 8 size.
    EXPECT_EQ(area_text(surface->layers[1].area), "0 0 16 8");
    EXPECT_EQ(surface->layers[1].phase, 0.25f);  // only the picture is the step's

    undo.undo();
    EXPECT_EQ(size_text(surface->layers[1].mapping_image.get()), "64x32");
    EXPECT_EQ(area_text(surface->layers[1].area), "2 3 10 12");
}

TEST_F(settings_undo_test, a_mapping_picture_taken_away_leaves_the_area_and_a_shape_without_surface_gets_one)
{
    sphere_class* sphere = add_sphere(root());
    sphere->surface.assign(new texture_class);
    sphere->surface->layers[0].assign_picture(picture(20, 10).get());
    sphere->surface->layers[0].area = rectangle{1, 1, 5, 5};
    // A null picture records taking the layer's picture away.
    undo.start_new_step(true).record_replace_mapping_picture(0, nullptr, sphere);
    sphere->surface->layers[0].release_picture();
    undo.undo();
    EXPECT_EQ(size_text(sphere->surface->layers[0].mapping_image.get()), "20x10");
    undo.redo();
    EXPECT_EQ(sphere->surface->layers[0].mapping_image.get(), nullptr);
    // Taking the picture away on redo keeps the area the layer had, 1 1 5 5.
    EXPECT_EQ(area_text(sphere->surface->layers[0].area), "1 1 5 5");

    sphere_class* bare = add_sphere(root());
    auto replacement = picture(4, 2);
    // The shape has no surface when recorded; the surface is only made afterwards.
    undo.start_new_step(true).record_replace_mapping_picture(3, replacement.get(), bare);
    bare->surface.assign(new texture_class);
    bare->surface->layers[3].assign_picture(replacement.get());
    undo.undo();
    ASSERT_NE(bare->surface.get(), nullptr);
    // Undo leaves a surface with the default layer count and an empty layer 3, not a null surface.
    EXPECT_EQ(bare->surface->layers.count, texture_class::default_layer_count);
    EXPECT_EQ(bare->surface->layers[3].mapping_image.get(), nullptr);
    undo.redo();
    EXPECT_EQ(bare->surface->layers[3].mapping_image.get(), replacement.get());
}

TEST_F(settings_undo_test, picture_indices_outside_the_layers_and_halves_are_refused_unrecorded)
{
    sphere_class* sphere = add_sphere(root());
    sphere->surface.assign(new texture_class);
    // With two layers only indices 0 and 1 are inside, so -1 and 2 are both refused.
    sphere->surface->set_layer_count(2);
    struct index_case {
        const char* name;
        std::function<void(undo_manager_class&)> record;
    };
    const index_case cases[] = {
        {"layer -1", [&](undo_manager_class& u) { u.record_replace_mapping_picture(-1, nullptr, sphere); }},
        {"layer 2 of 2", [&](undo_manager_class& u) { u.record_replace_mapping_picture(2, nullptr, sphere); }},
        {"group 2", [](undo_manager_class& u) { u.record_replace_background_picture(2, 0, nullptr); }},
        {"group -1", [](undo_manager_class& u) { u.record_replace_background_picture(-1, 0, nullptr); }},
        {"entry 5", [](undo_manager_class& u) { u.record_replace_background_picture(0, 5, nullptr); }},
        {"entry -1", [](undo_manager_class& u) { u.record_replace_background_picture(1, -1, nullptr); }},
    };
    for (const index_case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t steps = undo.step_count();
        // Each index must raise the expected error from undo_manager_class and leave the step
        // count as it was.
        expect_zolve_error_in(414, "undo_manager_class", [&] { c.record(undo.start_new_step(true)); });
        EXPECT_EQ(undo.step_count(), steps);
    }
}

TEST_F(settings_undo_test, the_backdrop_picture_goes_back_and_forth)
{
    figure.backdrop_on = 1;
    figure.backdrop_picture.assign(picture(8, 4).get());
    const offscreen_class* old = figure.backdrop_picture.get();
    auto replacement = picture(30, 20);
    undo.start_new_step(true).record_replace_backdrop_picture(replacement.get());
    figure.backdrop_picture.assign(replacement.get());
    // backdrop_on changes after recording, so undo restores it with the picture.
    figure.backdrop_on = 0;

    undo.undo();
    EXPECT_EQ(figure.backdrop_on, 1);
    EXPECT_NE(figure.backdrop_picture.get(), old);
    EXPECT_EQ(size_text(figure.backdrop_picture.get()), "8x4");
    undo.redo();
    EXPECT_EQ(figure.backdrop_picture.get(), replacement.get());
    // Redo keeps backdrop_on at 1: only the picture is redone.
    EXPECT_EQ(figure.backdrop_on, 1);
    undo.undo();
    EXPECT_EQ(size_text(figure.backdrop_picture.get()), "8x4");

    // From no picture to one, and back to none.
    figure.backdrop_picture.release();
    undo.start_new_step(true).record_replace_backdrop_picture(replacement.get());
    figure.backdrop_picture.assign(replacement.get());
    undo.undo();
    EXPECT_EQ(figure.backdrop_picture.get(), nullptr);
    undo.redo();
    EXPECT_EQ(figure.backdrop_picture.get(), replacement.get());
}

TEST_F(settings_undo_test, a_background_picture_goes_back_and_forth_in_its_own_entry)
{
    background_layer& entry = figure.backgrounds[1].layers[2];
    // texture, area and phase of this entry must all come back on undo.
    entry.texture = 7;
    entry.image.assign(picture(12, 6).get());
    entry.area = rectangle{1, 2, 7, 5};
    entry.phase = 0.75f;
    // Phase of a neighbouring entry is set to show undo leaves it alone.
    figure.backgrounds[1].layers[3].phase = 0.5f;
    auto replacement = picture(40, 10);
    undo.start_new_step(true).record_replace_background_picture(1, 2, replacement.get());
    entry.image.assign(replacement.get());
    entry.area = rectangle{0, 0, 40, 10};
    figure.backgrounds[1].layers[3].phase = 0.125f;  // another entry: not this step's

    undo.undo();
    EXPECT_EQ(entry.texture, 7);
    EXPECT_EQ(size_text(entry.image.get()), "12x6");
    EXPECT_EQ(area_text(entry.area), "1 2 7 5");
    EXPECT_EQ(entry.phase, 0.75f);
    // The other entry keeps the value set after recording.
    EXPECT_EQ(figure.backgrounds[1].layers[3].phase, 0.125f);
    undo.redo();
    EXPECT_EQ(entry.image.get(), replacement.get());
    // Redo gives the replacement and the area 0 0 40 10 it had when taken.
    EXPECT_EQ(area_text(entry.area), "0 0 40 10");

    // Taken away: redo leaves the area the record had.
    undo.start_new_step(true).record_replace_background_picture(1, 2, nullptr);
    entry.image.release();
    undo.undo();
    EXPECT_EQ(size_text(entry.image.get()), "40x10");
    undo.redo();
    EXPECT_EQ(entry.image.get(), nullptr);
    // Redo of the removal keeps the area from the entry as recorded, 0 0 40 10.
    EXPECT_EQ(area_text(entry.area), "0 0 40 10");
}

// Stored records that break the chunk structure: a foreign end chunk where
// the record's members or its end are expected.
void write_broken_surface(stream_class& stream, const texture_class&)
{
    // No members are written: the foreign end chunk follows the begin chunk at once.
    write_begin_record(stream, record_surface, 0);
    write_end_record(stream, record_backdrop, 0);
}

void write_broken_backdrop(stream_class& stream, const figure_class&)
{
    write_begin_record(stream, record_backdrop, 0);
    write_end_record(stream, record_surface, 0);
}

void write_broken_entry(stream_class& stream, const background_layer&, int32_t)
{
    write_begin_record(stream, record_background_layer, 0);
    write_end_record(stream, record_backdrop, 0);
}

// The same records cut off before their end chunk.
void write_short_surface(stream_class& stream, const texture_class& surface)
{
    write_surface_record(stream, surface, nullptr, 0.0f, 0);
    // Dropping the last 4 bytes leaves the reader short of data, which the test expects as
    // eof_error.
    stream.set_length(stream.length() - 4);
}

void write_short_backdrop(stream_class& stream, const figure_class& figure)
{
    write_backdrop(stream, figure, 0);
    stream.set_length(stream.length() - 4);
}

void write_short_entry(stream_class& stream, const background_layer& entry, int32_t index)
{
    write_background_layer(stream, entry, index, 0);
    stream.set_length(stream.length() - 4);
}

TEST_F(settings_undo_test, a_broken_stored_picture_record_meets_the_readers_error)
{
    sphere_class* sphere = add_sphere(root());
    sphere->surface.assign(new texture_class);
    auto replacement = picture(4, 4);
    struct writers {
        const char* name;
        surface_write_function surface;
        backdrop_write_function backdrop;
        background_entry_write_function entry;
        bool cut_short;
    };
    const writers cases[] = {
        {"foreign end chunk", write_broken_surface, write_broken_backdrop, write_broken_entry, false},
        {"cut short", write_short_surface, write_short_backdrop, write_short_entry, true},
    };
    const std::function<void(undo_manager_class&)> records[] = {
        [&](undo_manager_class& u) { u.record_replace_mapping_picture(0, replacement.get(), sphere); },
        [&](undo_manager_class& u) { u.record_replace_backdrop_picture(replacement.get()); },
        [&](undo_manager_class& u) { u.record_replace_background_picture(0, 0, replacement.get()); },
    };
    for (const writers& c : cases) {
        for (const auto& record : records) {
            // The trace names the case and the index of the record lambda, got by pointer
            // difference within records.
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(&record - records));
            // The broken writers are in place while recording, so the step stores the broken
            // record.
            surface_record_writer.install(c.surface);
            backdrop_record_writer.install(c.backdrop);
            background_entry_record_writer.install(c.entry);
            record(undo.start_new_step(true));
            // Called once the record is already stored, so only the stored data is broken when
            // undo and redo read it.
            install_surface_record_hooks();
            install_background_record_hooks();
            // Both undo and redo must read the stored record and fail the same way.
            for (bool redo : {false, true}) {
                auto run = [&] { redo ? undo.redo() : undo.undo(); };
                if (c.cut_short) {
                    // A record cut short ends in eof_error; a foreign end chunk in the reader's
                    // own error.
                    EXPECT_THROW(run(), eof_error);
                }
                else
                    expect_zolve_error_in(417, "source/Fileio_r", run);
            }
        }
    }
}

}  // namespace
