// The quick rendering of the panes as a person switches it on and looks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compat/automation.h"
#include "compat/headless_message_box_sink.h"
#include "foundation/errors.h"
#include "foundation/progress_monitor_class.h"
#include "foundation/string_table.h"
#include "geometry/polygon_mesh_data.h"
#include "scene/disk_class.h"
#include "scene/shape_modification_class.h"
#include "foundation/matrix_builders.h"
#include "foundation/preference_values.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "shell/dispatch_command.h"
#include "views/modelling_window_fixture.h"
#include "views/quickrendering_object_opengl_class.h"
#include "views/quickrendering_scene_class.h"
#include "views/view_commands.h"

namespace {

// Masks off the top byte so that pixel checks compare colour only.
constexpr uint32_t rgb_mask = 0x00FFFFFFu;

// Fixture over the figure window with helpers to size the rendering, repaint, count shaded pixels
// and add coloured spheres.
class quickrendering_test : public figure_window_fixture {
protected:
    // Assumes the figure already has a scene; some tests first replace it with a subclass.
    quickrendering_scene_class& scene() { return *quickrendering_scene_of_figure(figure_); }
    void show()
    {
        // An image of the perspective pane's shape: no camera frame bands.
        const rectangle& pane = figure_->panes.perspective_pixels;  // last column and row included
        // The pixel rectangle includes both edges, hence the +1: left 0 and right 9 give a width
        // of 10.
        figure_->current_rendering_settings().width = pane.right + 1 - pane.left;
        figure_->current_rendering_settings().height = pane.bottom + 1 - pane.top;
        // Running until idle after the redraw lets the paint finish before any pixels are read.
        window_->redraw();
        run_until_idle();
    }
    // Pixels of the pane neither background nor wireframe grey.
    int shaded_pixels(int32_t pane)
    {
        const pixel_buffer p = window_pixels(window_->host_window());
        // Pane 3 is measured by the perspective rectangle, the other panes by their own entries.
        const rectangle r = pane == 3 ? figure_->panes.perspective_pixels : figure_->panes.panes[pane].pixels;
        int n = 0;
        // The loops skip one edge row and column at the top and left and two at the bottom and
        // right, so lines on the pane border are not counted.
        for (int32_t y = r.top + 1; y < r.bottom - 1; ++y)
            for (int32_t x = r.left + 1; x < r.right - 1; ++x) {
                const uint32_t v = p.at(x, y) & rgb_mask;
                // Black is excluded as well, so black pixels never count as shading.
                n += v != 0xFFFFFFu && v != 0xD9D9D9u && v != 0x000000u;
            }
        return n;
    }
    sphere_class* add_sphere(float radius, const vec3& at, part_class* part = nullptr)
    {
        auto* sphere = add(new sphere_class(figure_), part);
        sphere->transformation = scaling_matrix({radius, radius, radius}) * translation_matrix(at);
        // A colour unlike white, the grey and black, so that shaded surfaces register in
        // shaded_pixels.
        sphere->base_color = {0.9f, 0.3f, 0.2f};
        return sphere;
    }
};

TEST_F(quickrendering_test, ctrl_q_shades_the_pane_under_the_pointer_and_brings_the_wireframe_back)
{
    add_sphere(800.0f, {0, 0, 0});
    show();
    EXPECT_EQ(shaded_pixels(1), 0) << "wireframes only";
    window_->pane_under_pointer = 1;
    // Toggles quick rendering for the pane under the pointer, here pane 1; the same command below
    // switches it off again.
    dispatch_command(32887, 4);
    EXPECT_TRUE(scene().is_view_enabled(1));
    EXPECT_FALSE(scene().is_view_enabled(3));
    show();
    save("quick_sphere_top");
    // The radius-800 sphere shades well over 5000 pixels in the top pane, while the perspective
    // pane stays unshaded.
    EXPECT_GT(shaded_pixels(1), 5000);
    EXPECT_EQ(shaded_pixels(3), 0);
    dispatch_command(32887, 4);
    show();
    EXPECT_FALSE(scene().is_view_enabled(1));
    EXPECT_EQ(shaded_pixels(1), 0);
}

TEST_F(quickrendering_test, a_pane_switched_on_while_unavailable_stays_off_and_clear_cache_switches_all_off)
{
    auto* sphere = add_sphere(500.0f, {0, 0, 0});
    // While the scene is unavailable, set_view leaves the pane off; the same call works once
    // available is 1 again.
    scene().available = 0;
    scene().set_view(3, true);
    EXPECT_FALSE(scene().is_view_enabled(3));
    scene().available = 1;
    scene().set_view(3, true);
    scene().set_view(0, true);
    show();
    ASSERT_NE(sphere->quickrendering_object.get(), nullptr);
    // Showing built objects for the root part as well as the sphere, and clear_cache drops both.
    EXPECT_NE(figure_->root_part->quickrendering_object.get(), nullptr);
    quickrendering.clear_cache(&scene());
    EXPECT_EQ(scene().pane_mask, 0);
    EXPECT_EQ(sphere->quickrendering_object.get(), nullptr);
    EXPECT_EQ(figure_->root_part->quickrendering_object.get(), nullptr);
}

TEST_F(quickrendering_test, a_shape_marked_not_rendered_is_neither_converted_nor_drawn_but_its_children_are)
{
    auto* part = add(new part_class(figure_));
    part->rename("#hidden");
    part->render_flags = 0;  // what a rendering may have left
    auto* inside = add_sphere(500.0f, {0, 0, 0}, part);
    // Only the perspective pane is on, so show() drives the conversion through drawing it.
    scene().set_view(3, true);
    show();
    EXPECT_EQ(part->quickrendering_object.get(), nullptr);
    EXPECT_EQ(inside->quickrendering_object.get(), nullptr) << "the mark is handed down";
    inside->switch2 = 1;  // its own switch renders it again
    show();
    EXPECT_NE(inside->quickrendering_object.get(), nullptr);
    EXPECT_GT(shaded_pixels(3), 1000);
    EXPECT_EQ(part->render_flags, 0u) << "the walk writes no render flags";
}

// A flat square seen by the perspective pane with back faces culled: which
// side faces the camera decides whether it shows.
TEST_F(quickrendering_test, flipped_parts_reverse_the_winding_and_two_of_them_cancel)
{
    struct row {
        const char* name;
        int flipped_parts;
        bool mirrored;
    };
    const row rows[] = {{"plain", 0, false}, {"one flipped part", 1, false}, {"two flipped parts", 2, false},
                        {"mirroring matrix", 0, true}};
    // The perspective pane's shaded count for each row; more than 100 counts as the square
    // showing.
    int shown[4] = {};
    int index = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from an empty cache, so no object from the last row's shapes is reused.
        scene().clear_cache();
        part_class* holder = nullptr;
        // Nests the flipped parts one inside another, so the square ends up under all of them.
        for (int i = 0; i < r.flipped_parts; ++i) {
            auto* part = add(new part_class(figure_), holder);
            part->flipped = 1;
            holder = part;
        }
        if (r.mirrored) {
            holder = add(new part_class(figure_), holder);
            // A scale of -1 on x mirrors the geometry, which reverses the winding.
            holder->transformation = scaling_matrix({-1, 1, 1});
        }
        auto* square = add(new line_class(figure_), holder);
        // The four corners of a 1200-unit square in the z = 0 plane, closed so that the scene
        // shades it as a surface.
        for (const vec3& p : {vec3(-600, -600, 0), vec3(600, -600, 0), vec3(600, 600, 0), vec3(-600, 600, 0)})
            square->append_control_point(p);
        square->control_points.set_closed(true);
        // Back faces are culled, so only one winding shows.
        scene().single_sided = 1;
        scene().set_view(3, true);
        show();
        shown[index++] = shaded_pixels(3);
        // Walks up to the root's child that holds the square and unlinks it, leaving the figure
        // empty for the next row.
        shape_class* top = square;
        while (top->parent() != figure_->root_part.get())
            top = top->parent();
        top->unlink();
    }
    // One flip or a mirror changes whether the square shows, and two flips match the plain square.
    EXPECT_NE(shown[0] > 100, shown[1] > 100);
    EXPECT_EQ(shown[0] > 100, shown[2] > 100);
    EXPECT_NE(shown[0] > 100, shown[3] > 100);
}

TEST_F(quickrendering_test, smooth_all_lights_and_show_wireframe_change_what_the_pane_shows)
{
    // Left of the quad mesh, which spans x 300 to 1300.
    add_sphere(700.0f, {-900, 0, 0});
    // A mesh of one big quad face.
    polygon_mesh_data data;
    for (const vec3& p : {vec3(300, -500, 0), vec3(1300, -500, 0), vec3(1300, 500, 0), vec3(300, 500, 0)})
        data.add_vertex(mesh_vertex(p, 1.0f));
    polygon_mesh_face face;
    for (int v : {0, 1, 2, 3})
        face.vertex_number.push_back(v);
    data.add_face(face);
    data.rebuild_edges();
    add(new polygon_mesh_class(figure_, data));
    scene().set_view(3, true);
    show();
    save("quick_smooth");
    const pixel_buffer smooth = window_pixels(window_->host_window());
    quickrendering.set_smooth(&scene(), false);
    show();
    save("quick_flat");
    // Flat shading must change at least one pixel of the smooth image.
    EXPECT_NE(window_pixels(window_->host_window()).pixels(), smooth.pixels());
    quickrendering.set_all_lights(&scene(), true);
    show();
    save("quick_all_lights");
    const int before_wireframe = shaded_pixels(3);
    quickrendering.set_show_wireframe(&scene(), true);
    show();
    save("quick_show_wireframe");
    EXPECT_LT(shaded_pixels(3), before_wireframe) << "wireframe lines over the shading";
}

TEST_F(quickrendering_test, update_texture_bakes_the_selected_shapes_and_each_repaint_counts_their_bytes)
{
    auto* sphere = add_sphere(800.0f, {0, 0, 0});
    sphere->surface.assign(new texture_class);
    scene().set_view(3, true);
    show();
    // Nothing has been uploaded yet, because no texture has been baked.
    EXPECT_EQ(scene().texture_bytes_uploaded, 0);
    select(sphere);
    scene().texture_mode_flag = 1;
    // Bakes textures for the selected sphere.
    quickrendering.update_textures(&scene());
    ASSERT_NE(sphere->quickrendering_object.get(), nullptr);
    const quickrendering_texture_record& texture = sphere->quickrendering_object->texture;
    EXPECT_GT(texture.triangles, 0);
    show();
    save("quick_textured");
    // Four bytes a texel, so a 256 by 256 texture would count 262144 bytes.
    EXPECT_EQ(scene().texture_bytes_uploaded, texture.width * texture.height * 4);
    quickrendering.clear_textures(&scene());
    show();
    // After clear_textures the next paint uploads nothing, so the byte count is for the latest
    // repaint only.
    EXPECT_EQ(sphere->quickrendering_object->texture.triangles, 0);
    EXPECT_EQ(scene().texture_bytes_uploaded, 0);
}

TEST_F(quickrendering_test, every_kind_of_shape_is_shaded)
{
    add_sphere(500.0f, {-1400, 0, 0});
    auto* pie = add(new disk_class(figure_));
    // Scaled to 500 and set back 1200 along z; the from and to values make it a pie rather than a
    // whole disk.
    pie->transformation = scaling_matrix({500, 500, 500}) * translation_matrix({0, 0, -1200});
    pie->from = 0.5f;
    pie->to = 5.0f;
    auto* revolved = add(new line_class(figure_));
    revolved->append_control_point({1000, -400, 0});
    revolved->append_control_point({1300, 0, 0});
    revolved->append_control_point({1000, 400, 0});
    auto* revolve = new shape_modification_class;
    revolve->kind = 2;
    // 0 to 2π is a full turn.
    revolve->start_angle = 0.0f;
    revolve->end_angle = 6.2831853f;
    // A quarter turn about x combined with a move of 700 along x. The block takes its 16 elements
    // and inverse_block takes its inverse.
    const mat4 frame = mat4(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1) * translation_matrix({700, 0, 0});
    for (int i = 0; i < 16; ++i)
        revolve->shape_block[i] = frame.element(i);
    revolve->inverse_block = frame.inverse();
    revolved->sweep.assign(revolve);
    polygon_mesh_data data;
    // A 4 by 4 grid, 200 apart in x and z, with y alternating between 0 and 300 along x so that
    // the faces are not flat.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            data.add_vertex(mesh_vertex(vec3(-300.0f + 200.0f * i, 300.0f * (i % 2), 900.0f + 200.0f * j), 1.0f));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            polygon_mesh_face face;
            // The corners of quad (i, j) in grid order: for i = 0 and j = 0 they are 0, 1, 5 and
            // 4.
            for (int v : {j * 4 + i, j * 4 + i + 1, j * 4 + i + 5, j * 4 + i + 4})
                face.vertex_number.push_back(v);
            data.add_face(face);
        }
    auto* mesh = add(new polygon_mesh_class(figure_, data));
    for (int32_t pane = 0; pane < 4; ++pane)
        scene().set_view(pane, true);
    show();
    save("quick_every_kind");
    // Each kind besides the sphere must build an object that has triangles.
    for (shape_class* shape : {static_cast<shape_class*>(pie), static_cast<shape_class*>(revolved),
                               static_cast<shape_class*>(mesh)}) {
        ASSERT_NE(shape->quickrendering_object.get(), nullptr);
        EXPECT_GT(shape->quickrendering_object->triangle_count(), 0);
    }
    EXPECT_GT(shaded_pixels(3), 5000);
}

// Objects that look at the progress dialog while they bake.
class watched_object : public quickrendering_object_opengl_class {
public:
    using quickrendering_object_opengl_class::quickrendering_object_opengl_class;
    // Looks at the monitor on the first bake call made without a counter while a monitor exists,
    // then bakes as usual.
    void bake_texture(int64_t* counter) override
    {
        quickrendering_scene_class* scene = quickrendering_scene_of_figure(shape->figure);
        if (!counter && scene->progress_monitor && !seen_dialog) {
            seen_dialog = scene->progress_monitor->is_open();
            status = scene->progress_monitor->status();
            // When ZOLVE_PNG_DIR is set, the open dialog is painted and saved as a picture in that
            // directory.
            if (seen_dialog && std::getenv("ZOLVE_PNG_DIR")) {
                run_until_idle();  // the dialog paints
                save_png((std::string(std::getenv("ZOLVE_PNG_DIR")) + "/quick_texture_progress.png").c_str(),
                         window_pixels(scene->progress_monitor->m_hWnd, true));
            }
        }
        quickrendering_object_opengl_class::bake_texture(counter);
    }
    // Static, so the test can read the observation whichever object made it.
    static inline bool seen_dialog = false;
    static inline std::string status;
};

class watching_scene : public quickrendering_scene_class {
public:
    using quickrendering_scene_class::quickrendering_scene_class;
    // Every object this scene creates is a watched_object.
    quickrendering_object_class* make_object(shape_class* shape) override { return new watched_object(shape); }
};

// Objects whose conversion fails.
class failing_object : public quickrendering_object_class {
public:
    using quickrendering_object_class::quickrendering_object_class;
    void build() override { throw zolve_error(414, "failing_object", 1); }
};

class failing_scene : public quickrendering_scene_class {
public:
    using quickrendering_scene_class::quickrendering_scene_class;
    // Every object this scene makes throws from build, so every conversion fails.
    quickrendering_object_class* make_object(shape_class* shape) override { return new failing_object(shape); }
};

TEST_F(quickrendering_test, a_conversion_that_fails_is_told_and_switches_every_pane_back_to_wireframes)
{
    // The sink starts empty with echo off, and both are restored at the end.
    headless_message_box_sink& boxes = headless_message_box_sink::instance();
    boxes.clear();
    boxes.set_echo(false);
    // Swaps in the failing scene before any shape is converted.
    figure_->quickrendering_scene.owned_pointer_reset(new failing_scene(figure_));
    add_sphere(800.0f, {0, 0, 0});
    scene().set_view(3, true);
    scene().set_view(1, true);
    show();
    // One failure switches off both panes that were on.
    EXPECT_EQ(scene().pane_mask, 0);
    EXPECT_EQ(boxes.shown().size(), 1u) << "told once, not as a failed paint too";
    EXPECT_EQ(shaded_pixels(3), 0);
    boxes.clear();
    boxes.set_echo(true);
}

TEST_F(quickrendering_test, a_texture_update_stopped_by_its_limit_keeps_the_textures_baked_before)
{
    // Loads the strings the progress dialog shows, among them its "Updating Texture" status.
    load_string_table();
    figure_->quickrendering_scene.owned_pointer_reset(new watching_scene(figure_));
    auto* first = add_sphere(500.0f, {-900, 0, 0});
    auto* second = add_sphere(500.0f, {900, 0, 0});
    // Both spheres get a texture and are selected, so update_textures bakes the two in turn.
    for (sphere_class* s : {first, second}) {
        s->surface.assign(new texture_class);
        select(s);
    }
    scene().set_view(3, true);
    show();
    scene().progress_limit = 0.75f;  // halfway through the second sphere
    // Reaching the limit throws abort_error out of update_textures.
    EXPECT_THROW(scene().update_textures(), abort_error);
    EXPECT_TRUE(watched_object::seen_dialog) << "the dialog shows while it bakes";
    EXPECT_EQ(watched_object::status, "Updating Texture");
    // The first sphere's finished texture survives the abort.
    EXPECT_GT(first->quickrendering_object->texture.triangles, 0);
    EXPECT_EQ(second->quickrendering_object->texture.triangles, 0) << "no part of a texture";
    // The monitor is gone after the abort.
    EXPECT_EQ(scene().progress_monitor, nullptr);
}

}  // namespace

namespace {

// A light along +z with the given intensity and ambient share.
distant_light_record light_of(float intensity, float ambient = 0.0f)
{
    distant_light_record light;
    light.intensity = intensity;
    light.ambient = ambient;
    light.direction = {0, 0, 1};
    return light;
}

TEST(quickrendering_lights, all_lights_takes_the_first_eight_that_are_on_else_one_head_light)
{
    struct row {
        const char* name;
        std::vector<float> intensities;
        bool all;
        int32_t count;
    };
    // An intensity of 0.0001 counts as off here, and ten lights on are capped at eight. Without
    // all lights, one head light with diffuse 0.8 is used, whatever the list holds.
    const row rows[] = {
        {"two of three on", {0.0001f, 1.0f, 1.0f}, true, 2},
        {"ten on", std::vector<float>(10, 1.0f), true, 8},
        {"head light whatever the first light's intensity", {0.0f, 1.0f}, false, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        list_template<distant_light_record> lights;
        for (float intensity : r.intensities)
            lights.append(light_of(intensity));
        const quickrendering_light_setup setup = quickrendering_lights(lights, r.all);
        EXPECT_EQ(setup.count, r.count);
        EXPECT_FALSE(setup.with_ambient);
        // A w of 0 in an OpenGL light position makes the light directional.
        EXPECT_FLOAT_EQ(setup.position[0][3], 0.0f) << "directional";
        if (!r.all) {
            EXPECT_FLOAT_EQ(setup.diffuse[0][0], 0.8f);
        }
    }
    list_template<distant_light_record> shared;
    shared.append(light_of(1.0f, 0.25f));
    const quickrendering_light_setup setup = quickrendering_lights(shared, true);
    // Intensity 1 with ambient 0.25 gives diffuse 0.75 × 0.8 = 0.6 and ambient 0.25 × 0.8 = 0.2.
    EXPECT_FLOAT_EQ(setup.diffuse[0][0], 0.75f * 0.8f);
    EXPECT_TRUE(setup.with_ambient);
    EXPECT_FLOAT_EQ(setup.ambient[0], 0.25f * 0.8f);
}

}  // namespace
