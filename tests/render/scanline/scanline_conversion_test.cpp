/*
 * Checks the scanline converter: clipping rings against clip planes, rounding spans to rows, and
 * turning faces, outlines, grids and spheres into screen polygons kept in buckets by first row.
 * The fixture renders a 20 by 20 region with method 2, flat unless a test turns texture on, with
 * the eye at z = -10. With world_is_clip, a polygon's depth is its world z. Tests either walk the
 * whole figure with convert_figure, or set a shape current and call the converter's outputs
 * directly. polygons() collects the results bucket by bucket.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "compat/tick_count.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "foundation/mat4.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "geometry/polygon_mesh_data.h"
#include "geometry/sphere_mesh.h"
#include "render/area_light_emission.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_converter_class.h"
#include "render/shading/flat_preview_color.h"
#include "scene/shape_edits.h"
#include "scene/bump_mapping_info_class.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"
#include "support/line_through.h"
#include "support/sweep_test_support.h"

namespace {

// With this projection the converter's clip space is the world itself
// (w = 1, depth = z): it undoes the converter's depth shift.
const mat4 world_is_clip{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};

// Builds a single face through the points in the given order and computes its plane. The mesh is
// not yet in the figure; the caller inserts it.
polygon_mesh_class* mesh_of(figure_class* figure, std::initializer_list<vec3> points)
{
    polygon_mesh_data data;
    polygon_mesh_face face;
    int32_t i = 0;
    for (const vec3& p : points) {
        data.vertices.append(mesh_vertex(p, 1.0f));
        face.vertex_number.push_back(i++);
    }
    data.add_face(face);
    data.compute_face_planes();
    return new polygon_mesh_class(figure, data);
}

line_class* square_line(figure_class* figure, float z)
{
    // A closed square one unit wide at depth z, with its corners counter-clockwise in x and y.
    return line_through({vec3(-0.5f, -0.5f, z), vec3(0.5f, -0.5f, z), vec3(0.5f, 0.5f, z), vec3(-0.5f, 0.5f, z)},
                        true, figure);
}

struct scanline_conversion_test : ::testing::Test {
    scanline_conversion_test()
    {
        // The figure's copy and the renderer's copy of the settings are both set, so that they
        // agree.
        figure.current_rendering_settings().method = 2;
        figure.current_rendering_settings().show_texture = false;  // flat unless a test turns it on
        renderer.setting.method = 2;
        renderer.setting.show_texture = false;
        renderer.region = {0, 0, 20, 20};
        renderer.eye[0] = 0.0;
        renderer.eye[1] = 0.0;
        renderer.eye[2] = -10.0;  // in front of the world's z = 0 plane, looking towards +z
    }
    part_class* root() { return figure.root_part.get(); }
    // Walks the figure with the world as clip space.
    void convert_figure()
    {
        // set_up must come before convert_shapes, because it fixes the matrices that the walk
        // uses.
        converter.set_up(mat4_identity, world_is_clip, false);
        converter.convert_shapes();
    }
    // Sets the converter up for calling its outputs with the shape current.
    void convert_directly(shape_class* shape)
    {
        root()->insert_child(shape, -1);
        converter.set_up(mat4_identity, world_is_clip, false);
        // current_shape is set by hand, because face, polygon and meshes read it.
        converter.current_shape = shape;
    }
    std::vector<screen_polygon*> polygons() const
    {
        std::vector<screen_polygon*> out;
        // There is one list per first row, so polygons come out ordered by first row, and each
        // list keeps its insertion order.
        for (int32_t i = 0; i < converter.buckets.list_count(); ++i)
            for (screen_polygon* p = converter.buckets.first(i); p; p = p->next)
                out.push_back(p);
        return out;
    }

    figure_class figure;
    // The members are declared in the order they depend on each other: figure first, then the
    // renderer built from it, then the converter built from both.
    renderer_class renderer{&figure};
    scanline_converter_class converter{renderer, renderer.states};
};

clip_ring ring_of(std::initializer_list<clip_vertex> vertices)
{
    clip_ring ring;
    for (const clip_vertex& v : vertices)
        ring.push_back(v);
    return ring;
}

}  // namespace

TEST(scanline_clipping, only_the_half_in_front_of_z_0_survives_and_crossings_lie_on_the_planes)
{
    clip_ring out;
    // Plane 4 keeps z <= 0, so a triangle lying wholly at positive z is removed entirely.
    clip_ring_against(ring_of({{0, 0, 0.1, 1, {}}, {0.5, 0, 1, 1, {}}, {0, 0.5, 1, 1, {}}}), 4, false, out);
    EXPECT_EQ(out.count, 0);

    clip_ring_against(ring_of({{0, 0, -1, 1, {0, 0, 1}}, {0.5, 0, 1, 1, {0, 0, 1}}, {0, 0.5, 1, 1, {1, 0, 0}}}), 4,
                      true, out);
    ASSERT_EQ(out.count, 3);
    // The closing edge, from (0, 0.5, 1) to (0, 0, -1), crosses z = 0 halfway, at y = 0.25. There
    // the normals (1, 0, 0) and (0, 0, 1) blend to x = 0.5.
    EXPECT_EQ(out[0].z, 0.0);  // from the closing edge
    EXPECT_DOUBLE_EQ(out[0].y, 0.25);
    EXPECT_FLOAT_EQ(out[0].normal.x, 0.5f);
    EXPECT_EQ(out[1].z, -1.0);
    EXPECT_EQ(out[2].z, 0.0);
    EXPECT_DOUBLE_EQ(out[2].x, 0.25);

    // A crossing of x <= w lies exactly on it, whatever the rounding.
    clip_ring_against(ring_of({{0, 0, -1, 1, {}}, {3, 0.1, -1, 1, {}}, {0, 0.7, -1, 1, {}}}), 1, false, out);
    ASSERT_EQ(out.count, 4);
    EXPECT_EQ(out[1].x, out[1].w);
    EXPECT_EQ(out[2].x, out[2].w);
}

TEST(scanline_clipping, a_plane_outside_0_to_5_is_an_internal_error)
{
    clip_ring out;
    for (const int32_t plane : {-1, 6}) {
        SCOPED_TRACE(plane);
        const clip_ring ring = ring_of({{0, 0, 0, 1, {}}, {1, 0, 0, 1, {}}, {0, 1, 0, 1, {}}});
        // Only planes 0 to 5 exist, so -1 and 6 throw 414.
        expect_zolve_error(414, "scanline_clipping 16", [&] { clip_ring_against(ring, plane, false, out); });
    }
}

TEST(scanline_rows, a_vertex_on_a_whole_row_starts_below_it_and_an_edge_ending_there_includes_it)
{
    struct row {
        double y;
        int32_t first, last;
    };
    // A whole y starts on the next row but ends on its own row: 3.0 gives first row 4 and last row
    // 3. A half value such as 2.5 gives 3 and 2.
    for (const row& r : {row{3.0, 4, 3}, row{5.0, 6, 5}, row{2.5, 3, 2}, row{0.0, 1, 0}, row{-2.5, -2, -3},
                         row{-3.0, -3, -4}}) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(scanline_first_row(r.y), r.first);
        EXPECT_EQ(scanline_last_row(r.y), r.last);
    }
}

TEST_F(scanline_conversion_test, a_face_becomes_pixels_rows_and_a_depth_in_its_bucket)
{
    polygon_mesh_class* mesh =
        mesh_of(&figure, {{-0.5f, -0.5f, -0.25f}, {0.5f, -0.5f, -0.25f}, {0.0f, 0.5f, -0.25f}});
    set_shape_base_color(mesh, rgb(1.0f, 0.5f, 0.25f), 1.0f);
    root()->insert_child(mesh, -1);
    // Ambient on every distant light keeps the flat colour above zero.
    for (distant_light_record& light : figure.distant_lights)
        light.ambient = 0.5f;
    convert_figure();
    const std::vector<screen_polygon*> all = polygons();
    ASSERT_EQ(all.size(), 1u);
    const screen_polygon& p = *all[0];
    ASSERT_EQ(p.rings.count, 1);
    ASSERT_EQ(p.rings[0].count, 3);
    // Clip -1..1 covers the 20 pixels from -0.4995 to 19.4995; y grows down.
    const double half = 19.999 / 2.0, centre = 9.5;
    // x = -0.5 maps to 9.5 - 4.99975 = 4.50025. y = -0.5 maps below the centre, to 14.49975,
    // because y grows downwards.
    EXPECT_NEAR(p.rings[0][0].x, centre - 0.5 * half, 1e-4);
    EXPECT_NEAR(p.rings[0][0].y, centre + 0.5 * half, 1e-4);
    EXPECT_NEAR(p.rings[0][2].y, centre - 0.5 * half, 1e-4);
    EXPECT_DOUBLE_EQ(p.rings[0][0].depth, -0.25);
    EXPECT_EQ(p.first_row, scanline_first_row(centre - 0.5 * half));
    EXPECT_EQ(p.last_row, scanline_last_row(centre + 0.5 * half));
    // The polygon sits in the bucket of its first row. An unsplit polygon is its own head, and
    // without radiosity it has no radiosity face.
    EXPECT_EQ(converter.buckets.first(p.first_row), &p);
    EXPECT_EQ(p.head, &p);
    EXPECT_EQ(p.radiosity_face, -1);
    // Flat mode: faced to the eye and coloured.
    EXPECT_LT(p.plane[2], 0.0);
    const rgb expected = flat_preview_color(mesh, vec3(0, 0, -1));
    EXPECT_GT(expected.x, 0.0f);
    EXPECT_FLOAT_EQ(p.flat_color.x, expected.x);
    EXPECT_FLOAT_EQ(p.flat_color.y, expected.y);
}

TEST_F(scanline_conversion_test, a_polygon_behind_z_0_disappears_and_one_across_it_is_cut_there)
{
    root()->insert_child(mesh_of(&figure, {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.0f, 0.5f, 0.2f}}), -1);
    // The first triangle lies wholly behind z = 0 and vanishes. The second is cut into a quad
    // whose deepest point lies exactly on z = 0.
    root()->insert_child(mesh_of(&figure, {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.0f, 0.5f, 0.5f}}), -1);
    convert_figure();
    const std::vector<screen_polygon*> all = polygons();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->rings[0].count, 4);
    double deepest = -1.0;
    for (const scanline_vertex& v : all[0]->rings[0])
        deepest = std::max(deepest, v.depth);
    EXPECT_EQ(deepest, 0.0);
}

TEST_F(scanline_conversion_test, a_quad_face_not_marked_flat_becomes_two_triangles)
{
    convert_directly(square_line(&figure, -0.5f));
    converter.set_point_count(4);
    const vec3 corners[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}};
    for (int32_t i = 0; i < 4; ++i)
        converter.set_point(i, corners[i]);
    list_template<int32_t> indices;
    list_template<vec3> normals;
    for (int32_t i = 0; i < 4; ++i) {
        indices.append(i);
        normals.append(vec3(0, 0, 1));
    }
    const double plane[4] = {0, 0, 1, 0.5};
    // Marked flat, the quad stays one ring of four vertices.
    converter.face(true, indices, normals, nullptr, plane);
    ASSERT_EQ(polygons().size(), 1u);
    EXPECT_EQ(polygons()[0]->rings[0].count, 4);

    // Resetting with height + 1 lists clears the previous output before the second call.
    converter.buckets.reset(converter.height + 1);
    converter.face(false, indices, normals, nullptr, plane);
    std::vector<screen_polygon*> halves = polygons();
    ASSERT_EQ(halves.size(), 2u);
    // Both start on the top row, so they keep their order.
    screen_polygon* lower = halves[0];
    screen_polygon* upper = halves[1];
    ASSERT_EQ(upper->rings[0].count, 3);
    ASSERT_EQ(lower->rings[0].count, 3);
    const auto x_of = [](const screen_polygon* p, int32_t i) { return p->rings[0][i].x; };
    const auto y_of = [](const screen_polygon* p, int32_t i) { return p->rings[0][i].y; };
    // (0, 1, 2): bottom left, bottom right, top right.
    EXPECT_LT(x_of(lower, 0), x_of(lower, 1));
    EXPECT_EQ(y_of(lower, 0), y_of(lower, 1));
    EXPECT_EQ(x_of(lower, 1), x_of(lower, 2));
    // (2, 3, 0): top right, top left, bottom left.
    EXPECT_EQ(x_of(upper, 0), x_of(lower, 2));
    EXPECT_EQ(y_of(upper, 0), y_of(upper, 1));
    EXPECT_EQ(x_of(upper, 2), x_of(lower, 0));
    EXPECT_EQ(y_of(upper, 2), y_of(lower, 0));
}

TEST_F(scanline_conversion_test, with_single_face_a_mirrored_shape_keeps_its_facing)
{
    // With single-sided faces, a face turned away from the eye is dropped.
    renderer.setting.single_sided_face = true;
    part_class* mirror = new part_class(&figure);
    root()->insert_child(mirror, -1);
    // A mirror toggles the flipped flag, as transforming a shape does.
    mirror->transformation = mat4(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    mirror->flipped = 1;
    struct row {
        bool mirrored;
        double eye_z;
        size_t kept;
    };
    // Whether mirrored or not, the eye at -10 keeps the face and the eye at +10 drops it. The
    // flipped flag undoes the winding that the mirror reverses.
    for (const row& r : {row{false, -10, 1}, row{false, 10, 0}, row{true, -10, 1}, row{true, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << r.mirrored << " " << r.eye_z);
        // A fresh renderer and walk for each row keep the eye and the buckets from carrying over.
        renderer_class fresh(&figure);
        fresh.setting = renderer.setting;
        fresh.region = renderer.region;
        fresh.eye[2] = r.eye_z;
        // Counter-clockwise seen from -z: it faces the eye at z = -10.
        shared_pointer_template<polygon_mesh_class> face(
            mesh_of(&figure, {{-0.5f, -0.5f, -0.25f}, {0.0f, 0.5f, -0.25f}, {0.5f, -0.5f, -0.25f}}));
        (r.mirrored ? mirror : root())->insert_child(face.get(), -1);
        scanline_converter_class walk(fresh, fresh.states);
        walk.set_up(mat4_identity, world_is_clip, false);
        walk.convert_shapes();
        EXPECT_EQ(size_t(walk.buckets.polygon_count()), r.kept);
        // Takes the face out of its part so that the next row converts only its own face. The
        // shared pointer still owns it.
        face->unlink();
    }
}

TEST_F(scanline_conversion_test, smooth_polygons_face_the_eye_with_their_normals)
{
    figure.current_rendering_settings().show_texture = true;
    renderer.setting.show_texture = true;
    polygon_mesh_class* mesh =
        mesh_of(&figure, {{-0.5f, -0.5f, -0.25f}, {0.5f, -0.5f, -0.25f}, {0.0f, 0.5f, -0.25f}});
    root()->insert_child(mesh, -1);
    for (const double eye_z : {-10.0, 10.0}) {
        SCOPED_TRACE(eye_z);
        renderer.eye[2] = eye_z;
        convert_figure();
        const std::vector<screen_polygon*> all = polygons();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_TRUE(all[0]->smooth);
        // The plane and every vertex normal flip to face the eye: -1 from z = -10 and +1 from z =
        // +10.
        const float side = eye_z < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(all[0]->plane[2], side, 1e-6);
        for (const scanline_vertex& v : all[0]->rings[0])
            EXPECT_NEAR(v.normal.z, side, 1e-6);
    }
}

TEST_F(scanline_conversion_test, an_invisible_area_light_draws_nothing_and_a_visible_one_its_emitted_colour)
{
    line_class* line = square_line(&figure, -0.5f);
    line->set_area_light_intensity(2.0f);
    set_shape_base_color(line, rgb(1.0f, 1.0f, 1.0f), 1.0f);
    root()->insert_child(line, -1);
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        line->set_area_light_visible(visible);
        convert_figure();
        const std::vector<screen_polygon*> all = polygons();
        // An invisible area light gives no polygon. A visible one gives one, marked as a light.
        ASSERT_EQ(all.size(), visible ? 1u : 0u);
        if (!visible)
            continue;
        EXPECT_TRUE(all[0]->light);
        const rgb expected = area_light_emitted_color(line, 1.0f);
        // The emitted colour must match area_light_emitted_color at factor 1, within a relative
        // 1e-4.
        EXPECT_NEAR(all[0]->emitted.x, expected.x, 1e-4f * std::fabs(expected.x));
        EXPECT_GT(expected.x, 0.0f);
    }
}

TEST_F(scanline_conversion_test, a_stale_radiosity_solution_stops_the_rendering_with_973)
{
    renderer.setting.radiosity = true;
    line_class* line = square_line(&figure, -0.5f);
    root()->insert_child(line, -1);
    // The stored value becomes the polygon's radiosity face number.
    line->stored_values.append(7);
    convert_figure();
    ASSERT_EQ(polygons().size(), 1u);
    EXPECT_EQ(polygons()[0]->radiosity_face, 7);

    line->stored_values.append(8);
    // The string table is loaded so that the error text below comes from it.
    load_string_table();
    try {
        // With a second stored value on the one-face square, conversion throws 973.
        convert_figure();
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 973);
        EXPECT_STREQ(error.what(), "Radiosity solution is not up to date. Please recalculate the radiosity solution "
                                   "or turn off the radiosity rendering option.");
    }
}

TEST_F(scanline_conversion_test, a_face_out_of_view_still_takes_its_radiosity_face)
{
    renderer.setting.radiosity = true;
    // The first square lies behind z = 0 and is clipped away; the second shows.
    line_class* hidden = square_line(&figure, 0.5f);
    line_class* shown = square_line(&figure, -0.5f);
    root()->insert_child(hidden, -1);
    root()->insert_child(shown, -1);
    hidden->stored_values.append(3);
    shown->stored_values.append(7);
    convert_figure();  // an up-to-date solution: no 973
    ASSERT_EQ(polygons().size(), 1u);
    EXPECT_EQ(polygons()[0]->radiosity_face, 7);

    // A quad face split into two triangles, the first wholly out of view:
    // the second keeps the second entry.
    line_class* face_shape = square_line(&figure, -0.5f);
    convert_directly(face_shape);
    face_shape->stored_values.append(4);
    face_shape->stored_values.append(5);
    converter.shape_counter = 0;  // as the walk does before each shape
    converter.set_point_count(4);
    // The first three corners lie behind z = 0. Triangle (0, 1, 2) is clipped away, but it still
    // uses entry 4, so triangle (2, 3, 0) gets 5.
    const vec3 corners[4] = {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}};
    list_template<int32_t> indices;
    for (int32_t i = 0; i < 4; ++i) {
        converter.set_point(i, corners[i]);
        indices.append(i);
    }
    converter.face(false, indices, list_template<vec3>(), nullptr, nullptr);
    ASSERT_EQ(polygons().size(), 1u);
    EXPECT_EQ(polygons()[0]->radiosity_face, 5);
}

TEST_F(scanline_conversion_test, a_sphere_becomes_its_grid_and_the_matrices_come_back)
{
    auto* sphere = new sphere_class(&figure);
    sphere->transformation = mat4(0.25f);
    root()->insert_child(sphere, -1);
    figure.current_rendering_settings().show_texture = true;
    renderer.setting.show_texture = true;
    convert_figure();
    // Level 3 (the default setting less nothing): 32 columns by 16 rings of cells;
    // the cells at the poles keep three distinct corners.
    const int32_t n = 1 << converter.level();
    // At level 3, n = 8 gives 32 by 16 = 512 cells. Cells at the poles collapse to triangles, so
    // the count lies between half of that and all of it.
    EXPECT_GE(converter.buckets.polygon_count(), (4 * n) * (2 * n) / 2);
    EXPECT_LE(converter.buckets.polygon_count(), (4 * n) * (2 * n));
    for (screen_polygon* p : polygons())
        ASSERT_TRUE(p->smooth);

    const mat4 clip = converter.to_world, scene = converter.second_transformation, back = converter.from_world;
    // The stop flag, together with a last check 1000 ms ago, makes the next progress check throw
    // abort_error inside sphere().
    figure.stop_flag.set();
    renderer.last_check_time = GetTickCount() - 1000;
    EXPECT_THROW(converter.sphere(mat4(2.0f)), abort_error);
    // The three matrices are compared byte for byte, so they must be restored exactly even though
    // the call ended by throwing.
    EXPECT_EQ(std::memcmp(&clip, &converter.to_world, sizeof(mat4)), 0);
    EXPECT_EQ(std::memcmp(&scene, &converter.second_transformation, sizeof(mat4)), 0);
    EXPECT_EQ(std::memcmp(&back, &converter.from_world, sizeof(mat4)), 0);
}

TEST_F(scanline_conversion_test, an_abort_empties_the_buckets)
{
    root()->insert_child(mesh_of(&figure, {{-0.5f, -0.5f, -0.25f}, {0.5f, -0.5f, -0.25f}, {0.0f, 0.5f, -0.25f}}), -1);
    figure.stop_flag.set();
    renderer.last_check_time = GetTickCount() - 1000;
    EXPECT_THROW(converter.run(mat4_identity, world_is_clip, false), abort_error);
    // After an abort, no lists and no polygons remain.
    EXPECT_EQ(converter.buckets.list_count(), 0);
    EXPECT_EQ(converter.buckets.polygon_count(), 0);
}

TEST_F(scanline_conversion_test, a_triangle_with_a_vertex_at_the_eye_renders_without_a_fault)
{
    // A perspective with the eye at the origin: w = z, so the origin has
    // x = y = w = 0 and passes the side planes.
    const mat4 perspective{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    root()->insert_child(mesh_of(&figure, {{0, 0, 0}, {-1, -1, 4}, {1, -1, 4}}), -1);
    // This tip sits at z = 1e-30, which gives a w that is nearly zero. The rows must stay within
    // one of top and bottom, and the coordinates must stay finite.
    root()->insert_child(mesh_of(&figure, {{0, 0, 1e-30f}, {-1, 1, 4}, {1, 1, 4}}), -1);
    renderer.eye[2] = 0.0;
    converter.set_up(mat4_identity, perspective, false);
    converter.convert_shapes();
    for (screen_polygon* p : polygons()) {
        EXPECT_GE(p->first_row, converter.top);
        EXPECT_LE(p->first_row, converter.bottom + 1);
        EXPECT_GE(p->last_row, converter.top - 1);
        EXPECT_LE(p->last_row, converter.bottom);
        for (const scanline_vertex& v : p->rings[0]) {
            EXPECT_TRUE(std::isfinite(v.x));
            EXPECT_TRUE(std::isfinite(v.y));
        }
    }
}

TEST_F(scanline_conversion_test, a_triangulated_grid_under_radiosity_gives_two_triangles_a_cell)
{
    convert_directly(new sphere_class(&figure));
    shared_pointer_template<meshes_class> grid;
    // Wholly in front of z = 0.
    grid.adopt(sphere_mesh(1, mat4(0.5f) * mat4(vec3(0.0f, 0.0f, -0.6f)), true, false, false));
    converter.meshes(*grid);
    // Counts the untriangulated cells. With the grid tessellated and radiosity on, each cell
    // becomes two triangles, so the count grows.
    const int32_t quads = converter.buckets.polygon_count();
    ASSERT_GT(quads, 0);
    converter.buckets.reset(converter.height + 1);
    grid->tessellated = 1;
    renderer.setting.radiosity = true;
    converter.meshes(*grid);
    EXPECT_GT(converter.buckets.polygon_count(), quads);
}

TEST_F(scanline_conversion_test, grid_faces_carry_the_grids_parameters_only_when_the_surface_maps_by_them)
{
    renderer.setting.show_texture = true;
    convert_directly(new sphere_class(&figure));
    struct row {
        int32_t flags;
        bool grid_parameters, records;
    };
    // A mapping record appears only when the mesh flags are 1 and the grid carries its own
    // parameters.
    const row rows[] = {{1, true, true}, {1, false, false}, {0, true, false}, {0, false, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.flags * 10 + r.grid_parameters);
        shared_pointer_template<meshes_class> grid;
        grid.adopt(sphere_mesh(1, mat4(0.5f) * mat4(vec3(0.0f, 0.0f, -0.6f)), true, r.grid_parameters, false));
        // The options take the flags, plus grid_option_parameters when the grid was built with
        // parameters.
        grid->options = static_cast<uint8_t>(r.flags);
        if (r.grid_parameters)
            grid->options |= grid_option_parameters;
        converter.buckets.reset(converter.height + 1);
        converter.mesh_flags = r.flags;
        converter.meshes(*grid);
        const std::vector<screen_polygon*> all = polygons();
        ASSERT_FALSE(all.empty());
        int32_t with_record = 0;
        float largest = 0.0f;
        for (const screen_polygon* p : all) {
            if (!p->mapping)
                continue;
            ++with_record;
            for (int32_t i = 0; i < p->mapping->corner_count; ++i) {
                EXPECT_GE(p->mapping->parameters[i][0], 0.0f);
                EXPECT_LE(p->mapping->parameters[i][0], 1.0f);
                // The largest value tracks both coordinates, and shows whether real parameters
                // were copied.
                largest = std::max({largest, p->mapping->parameters[i][0], p->mapping->parameters[i][1]});
            }
        }
        EXPECT_EQ(with_record, r.records ? int32_t(all.size()) : 0);
        if (r.records) {
            EXPECT_GT(largest, 0.5f);  // the grid's own parameters, not zeros
        }
    }
}

namespace {

// Twice the signed area of a screen ring.
double ring_area(const scanline_ring& ring)
{
    double sum = 0.0;
    for (int32_t i = 0; i < ring.count; ++i) {
        const scanline_vertex& a = ring[i];
        const scanline_vertex& b = ring[(i + 1) % ring.count];
        // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) gives +2, and the reverse order
        // gives -2.
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

polyline square_polyline(float half, float z)
{
    // Corners counter-clockwise in x and y, like square_line.
    polyline line;
    for (const vec3& p : {vec3(-half, -half, z), vec3(half, -half, z), vec3(half, half, z), vec3(-half, half, z)})
        line.push_back(p);
    return line;
}

}  // namespace

TEST_F(scanline_conversion_test, a_hole_turning_like_its_outline_is_reversed)
{
    convert_directly(square_line(&figure, -0.5f));
    polyline_list outlines;
    outlines.append(square_polyline(0.5f, -0.5f));
    outlines.append(square_polyline(0.25f, -0.5f));
    // Both outlines turn the same way. Opposite signs of the rings' areas show that the hole was
    // reversed.
    converter.polygon(outlines, &outlines[0]);
    const std::vector<screen_polygon*> all = polygons();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->rings.count, 2);
    EXPECT_LT(ring_area(all[0]->rings[0]) * ring_area(all[0]->rings[1]), 0.0);
    EXPECT_EQ(all[0]->mapping, nullptr);  // flat mode keeps no texture record
}

TEST_F(scanline_conversion_test, a_smooth_quad_face_keeps_its_corners_coordinates_and_bump_frame)
{
    renderer.setting.show_texture = true;
    convert_directly(square_line(&figure, -0.5f));
    polyline_list outlines;
    outlines.append(square_polyline(0.5f, -0.5f));
    // Flags 0 give no record, 1 give corners and coordinates, and 3 also give edge tangents.
    for (const int32_t flags : {0, 1, 3}) {
        SCOPED_TRACE(flags);
        converter.buckets.reset(converter.height + 1);
        converter.mesh_flags = flags;
        converter.polygon(outlines, &outlines[0]);
        ASSERT_EQ(polygons().size(), 1u);
        const mapping_info_class* mapping = polygons()[0]->mapping;
        if (flags == 0) {  // no layer mapped by the parameters: no record
            EXPECT_EQ(mapping, nullptr);
            continue;
        }
        ASSERT_NE(mapping, nullptr);
        EXPECT_EQ(mapping->corner_count, 4);
        EXPECT_EQ(mapping->corners[2], vec3(0.5f, 0.5f, -0.5f));
        const float expected[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(mapping->parameters[i][0], expected[i][0]);
            EXPECT_EQ(mapping->parameters[i][1], expected[i][1]);
            EXPECT_FLOAT_EQ(mapping->edge_lengths[i], 1.0f);
        }
        EXPECT_EQ(mapping->has_edge_tangents, flags == 3 ? 1 : 0);
        if (flags == 3) {
            // The first edge tangent runs from the corner (0.5, 0.5) down to (0.5, -0.5).
            EXPECT_EQ(static_cast<const bump_mapping_info_class*>(mapping)->edges[0], vec3(0, -1, 0));
        }
    }
}

TEST_F(scanline_conversion_test, a_smooth_face_of_more_than_four_corners_gets_no_mapping_corners)
{
    renderer.setting.show_texture = true;
    convert_directly(square_line(&figure, -0.5f));
    polyline_list outlines;
    polyline pentagon;
    for (int32_t i = 0; i < 5; ++i) {
        // Five corners spaced evenly on a circle of radius 0.5.
        const float a = 6.2831853f * float(i) / 5.0f;
        pentagon.push_back(vec3(0.5f * std::cos(a), 0.5f * std::sin(a), -0.5f));
    }
    outlines.append(pentagon);
    converter.mesh_flags = 1;
    converter.polygon(outlines, &outlines[0]);
    ASSERT_EQ(polygons().size(), 1u);
    // A face with five corners gets no mapping record, even though the flags ask for one.
    EXPECT_EQ(polygons()[0]->mapping, nullptr);
}

TEST_F(scanline_conversion_test, smooth_grids_keep_their_normals_on_the_side_of_their_planes)
{
    renderer.setting.show_texture = true;
    auto* sphere = new sphere_class(&figure);
    sphere->transformation = mat4(0.4f) * mat4(vec3(0.0f, 0.0f, -0.5f));
    auto* cylinder = new disk_class(&figure);
    cylinder->transformation = mat4(0.3f) * mat4(vec3(0.0f, 0.0f, -0.8f));
    // Extruding the disk by 2 along z makes a cylinder, with smooth sides and flat caps.
    extrude(cylinder, vec3(0.0f, 0.0f, 2.0f));
    for (shape_class* shape : std::initializer_list<shape_class*>{sphere, cylinder}) {
        SCOPED_TRACE(shape->kind());
        root()->insert_child(shape, -1);
        convert_figure();
        ASSERT_GT(converter.buckets.polygon_count(), 0);
        int32_t smooth = 0;
        for (screen_polygon* p : polygons()) {
            if (!p->smooth)
                continue;  // a cap
            ++smooth;
            for (const scanline_vertex& v : p->rings[0])
                EXPECT_GT(v.normal.x * p->plane[0] + v.normal.y * p->plane[1] + v.normal.z * p->plane[2], 0.0);
        }
        EXPECT_GT(smooth, 0);
        // The shape is taken out so that the next one is converted alone.
        shape->unlink();
    }
}
