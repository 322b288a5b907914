// The wireframes transformed on the CPU and drawn in batches look as they do
// through OpenGL's own transform one shape at a time: on reference scenes of
// the modelling window at most one level apart in at most 0.1% of the
// pixels, and never more than one pixel out of place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "foundation/matrix_builders.h"
#include "platform/gl_batches.h"
#include "scene/disk_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/wireframe_drawing.h"
#include "support/picture_comparison.h"
#include "views/modelling_window_fixture.h"

namespace {

// A named scene: the name labels failures and PNG file names, and build adds the scene's shapes
// after the figure has been emptied.
struct reference_scene {
    const char* name;
    std::function<void()> build;
};

class batched_wireframes_test : public modelling_window_test {
protected:
    // Puts batched_wireframes and drop_repeated_wireframe_segments back to true and
    // raster_least_primitives to the value read when the fixture was made, before the base fixture
    // tears down, since tests change all three.
    void TearDown() override
    {
        batched_wireframes = true;
        drop_repeated_wireframe_segments = true;
        raster_least_primitives = kept_least_;
        modelling_window_test::TearDown();
    }
    // Draws the current figure by the chosen path: sets batched_wireframes, redraws, waits for
    // idle and reads the host window's pixels, so two calls on one scene give pictures to compare.
    pixel_buffer painted(bool batched)
    {
        batched_wireframes = batched;
        window_->redraw();
        run_until_idle();
        return window_pixels(window_->host_window());
    }
    sphere_class* sphere(const vec3& at, float radius, bool selected = false)
    {
        // Adds a sphere with the given centre and radius, optionally selected, and returns it so
        // scenes can set more fields.
        auto* s = add(new sphere_class(figure_));
        s->set_sphere_geometry(at, radius);
        if (selected)
            select(s);
        return s;
    }
    line_class* line(std::initializer_list<vec3> points, bool closed, bool selected)
    {
        // Control points are appended in the given order, then the closed flag is set.
        auto* l = add(new line_class(figure_));
        for (const vec3& p : points)
            l->append_control_point(p);
        l->control_points.set_closed(closed);
        if (selected)
            select(l);
        return l;
    }
    // Builds (side + 1) squared vertices spaced step apart in x and z, each row j rising 0.2 *
    // step in y so the mesh slopes; each quad takes corners j*(side+1)+k, the next, and the two
    // above, e.g. side 24, j = k = 0 gives 0, 1, 26, 25; side 24 makes 625 vertices and 576 faces.
    polygon_mesh_class* grid_mesh(const vec3& at, int32_t side, float step)
    {
        polygon_mesh_data data;
        for (int j = 0; j <= side; ++j)
            for (int k = 0; k <= side; ++k)
                data.add_vertex(mesh_vertex(at + vec3(step * k, step * 0.2f * j, step * j), 1.0f));
        for (int j = 0; j < side; ++j)
            for (int k = 0; k < side; ++k) {
                polygon_mesh_face face;
                for (int v : {j * (side + 1) + k, j * (side + 1) + k + 1, (j + 1) * (side + 1) + k + 1,
                              (j + 1) * (side + 1) + k})
                    face.vertex_number.push_back(v);
                data.add_face(face);
            }
        // Edges are rebuilt once every face has been added.
        data.rebuild_edges();
        return add(new polygon_mesh_class(figure_, data));
    }
    // A rotator joint from a to b under parent; scenes pass nullptr for the top of a chain.
    part_class* rotator(part_class* parent, const vec3& a, const vec3& b)
    {
        auto* part = add(new part_class(figure_), parent);
        part->joint.set_type(false, joint_rotator);
        part->joint.points[0] = a;
        part->joint.points[1] = b;
        return part;
    }
    std::vector<reference_scene> reference_scenes();
    // An empty figure with the scene's shapes and settings.
    void build(const reference_scene& scene);

    // Read when the fixture object is constructed, before any test changes
    // raster_least_primitives, so TearDown can restore it.
    const int32_t kept_least_ = raster_least_primitives;
};

// Each scene only holds a lambda over this fixture; nothing is built until build runs it, and
// every call makes the list anew.
std::vector<reference_scene> batched_wireframes_test::reference_scenes()
{
    return {
        {"empty", [] {}},
        {"one_sphere", [this] { sphere({100, 50, -80}, 900); }},
        {"many_spheres",
         [this] {
             // 300 spheres: 40 columns from i % 40, eight rows in z from i / 40, seven heights and
             // five radii from 50 to 130.
             for (int32_t i = 0; i < 300; ++i)
                 sphere({static_cast<float>(i % 40) * 120.0f - 2400.0f, static_cast<float>(i % 7) * 90.0f,
                           static_cast<float>(i / 40) * 120.0f - 1500.0f},
                          50.0f + static_cast<float>(i % 5) * 20.0f);
         }},
        {"selected_spheres_and_their_handles",
         [this] {
             // 40 large spheres, those with i % 3 not 0 selected, with point_selected alternating
             // 0 and 1.
             for (int32_t i = 0; i < 40; ++i) {
                 sphere_class* s = sphere({static_cast<float>(i % 8) * 400.0f - 1600.0f, 0,
                                             static_cast<float>(i / 8) * 400.0f - 1000.0f},
                                            260.0f, i % 3 != 0);
                 s->point_selected = static_cast<uint8_t>(i % 2);
             }
         }},
        {"large_handles",
         [this] {
             // build sets large_handles back to 0 for the scenes after this one.
             figure_->large_handles = 1;
             for (int32_t i = 0; i < 12; ++i)
                 sphere({static_cast<float>(i) * 300.0f - 1800.0f, 100, 0}, 250.0f, true)->point_selected =
                     static_cast<uint8_t>(i % 2);
             line_class* l = line({{-1500, 0, 800}, {0, 600, 900}, {1500, 0, 700}}, false, true);
             l->control_points[1].selected = 1;
         }},
        {"disks",
         [this] {
             // Six disks, each rotated 0.3 further about x and 500 apart in x; from grows 0.4 per
             // disk and to lies 1 + i beyond it, except the last at 6.3; odd disks are closed and
             // disks 0 and 3 selected.
             for (int32_t i = 0; i < 6; ++i) {
                 auto* disk = add(new disk_class(figure_));
                 disk->transformation = scaling_matrix({400, 300, 400}) * rotation_matrix({1, 0, 0}, 0.3f * i) *
                                        translation_matrix({static_cast<float>(i) * 500.0f - 1500.0f, 0, 200});
                 disk->from = 0.4f * static_cast<float>(i);
                 disk->to = i == 5 ? disk->from + 6.3f : disk->from + 1.0f + static_cast<float>(i);
                 disk->closed = static_cast<uint8_t>(i % 2);
                 if (i % 3 == 0)
                     select(disk);
             }
         }},
        {"swept_disk",
         [this] {
             auto* disk = add(new disk_class(figure_));
             disk->transformation = scaling_matrix({600, 600, 600});
             disk->sweep.assign(new shape_modification_class());
             disk->sweep->kind = 1;
             disk->sweep->shape_block[0] = 300;
             disk->sweep->shape_block[1] = 500;
             disk->sweep->shape_block[2] = 700;
             select(disk);
         }},
        {"lines_and_their_points",
         [this] {
             // Eight four-point lines, even ones closed and those with i % 3 not 2 selected; point
             // selection alternates along and across lines, and point 1 of each gets linked
             // handles 150 either side in x and 60 in z.
             for (int32_t i = 0; i < 8; ++i) {
                 const float x = static_cast<float>(i) * 400.0f - 1600.0f;
                 line_class* l =
                     line({{x, 0, -900}, {x + 200, 700, 0}, {x - 100, -300, 500}, {x + 300, 200, 1100}}, i % 2 == 0,
                            i % 3 != 2);
                 for (int32_t k = 0; k < l->control_points.count(); ++k) {
                     control_point_class& p = l->control_points[k];
                     p.selected = static_cast<uint8_t>((i + k) % 2);
                     if (k == 1) {
                         p.handle_kind = handle_kind_linked;
                         p.in_handle_point = p.anchor_point - vec3(150, 0, 60);
                         p.out_handle_point = p.anchor_point + vec3(150, 0, 60);
                     }
                 }
             }
         }},
        {"lines_in_a_part",
         [this] {
             // 300 three-point lines, 20 per row over 15 rows, all children of one part translated
             // by (100, 0, 100).
             auto* part = add(new part_class(figure_));
             part->transformation = translation_matrix({100, 0, 100});
             for (int32_t i = 0; i < 300; ++i) {
                 auto* l = add(new line_class(figure_), part);
                 const float x = static_cast<float>(i % 20) * 150.0f - 1500.0f;
                 const float z = static_cast<float>(i / 20) * 120.0f - 900.0f;
                 l->append_control_point({x, 0, z});
                 l->append_control_point({x + 80, 60, z + 40});
                 l->append_control_point({x + 120, 0, z - 20});
             }
         }},
        {"mesh_between_spheres",
         [this] {
             // A 24-side grid mesh, selected, between two spheres of which the first is selected.
             sphere({-200, 0, 0}, 900, true);
             select(grid_mesh({-1200, -200, -1000}, 24, 90));
             sphere({400, 100, 200}, 700);
         }},
        {"lights",
         [this] {
             // Six lights 500 apart in x; odd ones are spotlights and even ones selected.
             for (int32_t i = 0; i < 6; ++i) {
                 auto* light = add(new light_class(figure_));
                 light->position = {static_cast<float>(i) * 500.0f - 1300.0f, 300.0f, static_cast<float>(i % 3) * 400.0f};
                 light->spotlight = static_cast<uint8_t>(i % 2);
                 light->direction = {0.3f, -1.0f, 0.5f};
                 if (i % 2 == 0)
                     select(light);
             }
         }},
        {"joints_and_bones",
         [this] {
             // A chain of three rotators, each starting where its parent ends, plus a separate
             // ball joint; the middle rotator and the ball are selected.
             part_class* a = rotator(nullptr, {0, 0, 0}, {0, 800, 0});
             part_class* b = rotator(a, {0, 800, 0}, {600, 900, 0});
             rotator(b, {600, 900, 0}, {900, 300, 300});
             auto* ball = add(new part_class(figure_));
             ball->joint.set_type(false, joint_ball);
             ball->joint.points[0] = {-800, 200, 0};
             select(b);
             select(ball);
         }},
        {"camera_joint",
         [this] {
             // A selected camera joint with its eye at (1200, 600, 1000) looking at the origin.
             part_class* part = add(new part_class(figure_));
             part->make_camera_joint();
             part->camera.set_eye({1200, 600, 1000}, false);
             part->camera.look_at({0, 0, 0}, false);
             select(part);
         }},
        {"coloured_wireframes_crossing",
         [this] {
             // build sets colored_wireframe back to 0 for later scenes; colours vary with i % 3, i
             // % 5 and i % 7 so neighbouring spheres differ.
             preference_values.colored_wireframe = 2;
             for (int32_t i = 0; i < 60; ++i) {
                 sphere_class* s = sphere({static_cast<float>(i % 10) * 150.0f - 700.0f, static_cast<float>(i % 4) * 80.0f,
                                             static_cast<float>(i / 10) * 150.0f - 400.0f},
                                            240.0f, i % 4 == 0);
                 s->base_color = {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i % 5) * 0.25f,
                                  static_cast<float>(i % 7) / 6.0f};
             }
         }},
        {"straight_lines_at_every_angle",
         [this] {
             // Ends on pixel centres, edges and between, every slope.
             for (int32_t i = 0; i < 90; ++i) {
                 // Angles step by 0.0698, so the 90 lines cover a little under one full turn, and
                 // lengths run from 400 to 1900.
                 const float angle = static_cast<float>(i) * 0.0698f;
                 const vec3 from{static_cast<float>(i % 7) * 13.7f, static_cast<float>(i % 5) * 9.1f, 31.0f * (i % 3)};
                 const float length = 400.0f + static_cast<float>(i % 11) * 150.0f;
                 line({from, from + vec3(std::cos(angle), std::sin(angle), std::cos(angle * 3.0f)) * length}, false,
                      i % 9 == 0);
             }
         }},
        {"tilted_mesh",
         [this] {
             // A 60-side grid, 3721 vertices, tilted about x and z, with a selected sphere at the
             // origin.
             polygon_mesh_class* mesh = grid_mesh({-1500, -300, -1500}, 60, 50);
             mesh->transformation = rotation_matrix({1, 0, 0}, 0.5f) * rotation_matrix({0, 0, 1}, 0.4f);
             sphere({0, 0, 0}, 600, true);
         }},
    };
}

void batched_wireframes_test::build(const reference_scene& scene)
{
    // Scene settings are reset and every child of the root unlinked, child 0 each time until none
    // are left, so each scene starts the same whatever the previous one set.
    figure_->selection.count = 0;
    figure_->large_handles = 0;
    preference_values.colored_wireframe = 0;
    while (figure_->root_part->child_count() > 0)
        figure_->root_part->child_at(0)->unlink();
    scene.build();
}

TEST_F(batched_wireframes_test, reference_scenes_match_the_shape_by_shape_drawing)
{
    // At the maximum threshold no pane is rastered on the CPU, as the next test checks through its
    // counter, so both pictures come from OpenGL and differ only in batching.
    raster_least_primitives = std::numeric_limits<int32_t>::max();
    // 800 by 600 pixels; total / 1000 allows 480 changed pixels.
    const int32_t total = 800 * 600;
    for (const reference_scene& scene : reference_scenes()) {
        SCOPED_TRACE(scene.name);
        build(scene);
        const pixel_buffer before = painted(false);
        const pixel_buffer after = painted(true);
        // Setting ZOLVE_PNG_DIR to a folder writes both pictures there for inspection.
        if (const char* folder = std::getenv("ZOLVE_PNG_DIR")) {
            save_png((std::string(folder) + "/wireframes_" + scene.name + "_before.png").c_str(), before);
            save_png((std::string(folder) + "/wireframes_" + scene.name + "_after.png").c_str(), after);
        }
        ASSERT_EQ(before.width(), after.width());
        // unexplained counts changed pixels the comparison finds no match for, which must be none;
        // first_x and first_y locate the first of them.
        const picture_comparison c = compare_pictures(before, after);
        EXPECT_LE(c.changed, total / 1000);
        EXPECT_EQ(c.unexplained, 0) << "first at " << c.first_x << ", " << c.first_y;
    }
}

TEST_F(batched_wireframes_test, panes_drawn_on_the_cpu_light_the_pixels_opengl_lights_within_a_pixel)
{
    // Every pixel that either drawing lit has its colour within one pixel
    // in the other; where lines of different colours cross in a crowd, a
    // line one pixel off may show a colour that the other drawing covers
    // all around, so a few such pixels are allowed. The plain differences
    // are written out.
    const int32_t total = 800 * 600;
    // The counter is cumulative across scenes, so only its growth since here is checked at the
    // end.
    const int64_t rastered = batched_drawing_sink::panes_rastered;
    for (const reference_scene& scene : reference_scenes()) {
        SCOPED_TRACE(scene.name);
        // The empty scene is drawn first as the ground picture, so compare_lit_pixels can tell lit
        // pixels from background.
        build(reference_scenes().front());
        const pixel_buffer ground = painted(true);
        build(scene);
        // At the maximum threshold OpenGL draws every pane, shown by the counter not moving; a
        // threshold of 0 sends the panes to the CPU instead.
        raster_least_primitives = std::numeric_limits<int32_t>::max();
        const int64_t before = batched_drawing_sink::panes_rastered;
        const pixel_buffer by_opengl = painted(true);
        EXPECT_EQ(batched_drawing_sink::panes_rastered, before);
        raster_least_primitives = 0;
        const pixel_buffer on_the_cpu = painted(true);
        if (const char* folder = std::getenv("ZOLVE_PNG_DIR")) {
            save_png((std::string(folder) + "/raster_" + scene.name + "_opengl.png").c_str(), by_opengl);
            save_png((std::string(folder) + "/raster_" + scene.name + "_cpu.png").c_str(), on_the_cpu);
        }
        const picture_comparison c = compare_lit_pixels(by_opengl, on_the_cpu, ground);
        EXPECT_LE(c.changed, total / 1000);
        // total / 40000 allows 12 pixels with no same colour within a pixel in the other picture.
        EXPECT_LE(c.unexplained, total / 40000) << "first at " << c.first_x << ", " << c.first_y;
        std::printf("%-40s %5d pixels differ, %d without the same colour within a pixel\n", scene.name, c.changed,
                    c.unexplained);
    }
    // Across all scenes at least 40 panes must have gone through the CPU, so that path really ran.
    EXPECT_GE(batched_drawing_sink::panes_rastered - rastered, 40);
}

TEST_F(batched_wireframes_test, shapes_behind_one_another_in_the_flat_panes_draw_each_segment_once_with_the_same_pixels)
{
    // Rows of equal spheres along z (the front pane sees each row as one)
    // and along x (the side pane does), a selected one among them in its
    // own colour, and a coloured scene where runs alternate. Panes drawn by
    // OpenGL leave the repeats out.
    raster_least_primitives = std::numeric_limits<int32_t>::max();
    // 60 spheres, 6 across in x and 10 deep in z at one height; sphere 13 is the selected one.
    for (const bool coloured : {false, true}) {
        SCOPED_TRACE(coloured);
        preference_values.colored_wireframe = coloured ? 2 : 0;
        figure_->selection.count = 0;
        while (figure_->root_part->child_count() > 0)
            figure_->root_part->child_at(0)->unlink();
        for (int32_t i = 0; i < 60; ++i) {
            sphere_class* s = sphere({static_cast<float>(i % 6) * 300.0f - 900.0f, 100.0f,
                                      static_cast<float>(i / 6) * 150.0f - 700.0f},
                                     120.0f, i == 13);
            // Red alternates with i % 2 and blue cycles with i % 3, so in the coloured pass
            // neighbours differ.
            s->base_color = {static_cast<float>(i % 2), 0.5f, static_cast<float>(i % 3) / 2.0f};
        }
        // Without dropping, the repeat counter must not move; with it, the monochrome pass must
        // leave out over 1000 segments, and both pictures must match pixel for pixel.
        drop_repeated_wireframe_segments = false;
        const int64_t before = batched_drawing_sink::repeats_left_out;
        const pixel_buffer all = painted(true);
        EXPECT_EQ(batched_drawing_sink::repeats_left_out, before);
        drop_repeated_wireframe_segments = true;
        const pixel_buffer once = painted(true);
        // Coloured, each sphere is a run of its own: nothing repeats inside one.
        if (!coloured) {
            EXPECT_GT(batched_drawing_sink::repeats_left_out - before, 1000);
        }
        const picture_comparison c = compare_pictures(all, once);
        EXPECT_EQ(c.changed, 0) << "first at " << c.first_x << ", " << c.first_y;
    }
    // Restores the preference for later tests, since TearDown does not reset it.
    preference_values.colored_wireframe = 0;
}

}  // namespace
