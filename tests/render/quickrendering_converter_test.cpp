// The quick renderer's converter and its texture baking.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "render/quickrendering_converter_opengl_class.h"
#include "render/quickrendering_texture_baking.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/expect_zolve_error.h"

namespace {

// Lays the texture coordinates out as x, y pairs in order, so a row's expected floats compare with
// one vector equality.
std::vector<float> flat_coordinates(const quickrendering_object_class& object)
{
    std::vector<float> out;
    for (const vec2& t : object.texture_coordinates) {
        out.push_back(t.x);
        out.push_back(t.y);
    }
    return out;
}

// Each row emits a regular polygon whose corners run counter-clockwise round the unit circle. A
// quad becomes the triangles 0 1 2 and 2 3 0, each corner with a coordinate on the unit square;
// flip reverses each triangle's corner order and its coordinates with it. The pentagon's empty
// lists mean its indices go unchecked and it gets no coordinates at all.
TEST(quickrendering_converter, a_quad_gives_two_triangles_over_the_unit_square_and_a_pentagon_three_without)
{
    struct row {
        const char* name;
        int32_t corners;
        bool reverse;
        std::vector<int32_t> indices;
        std::vector<float> coordinates;
    };
    const row rows[] = {
        {"quad", 4, false, {0, 1, 2, 2, 3, 0}, {0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 1}},
        {"quad reversed", 4, true, {2, 1, 0, 0, 3, 2}, {1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0}},
        {"pentagon", 5, false, {}, {}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        quickrendering_object_class object;
        // Cleared first, so the check after emitting shows that emit_polygon sets it.
        object.has_triangles = 0;
        quickrendering_converter_opengl_class converter(nullptr, &object);
        converter.flip = r.reverse;
        std::vector<vec3> corners;
        for (int32_t i = 0; i < r.corners; ++i) {
            // The angle is 2π·i/n, so a quad's corners come out near (1,0), (0,1), (-1,0) and
            // (0,-1).
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(r.corners);
            corners.push_back({std::cos(a), std::sin(a), 0});
        }
        converter.emit_polygon(corners.data(), r.corners);
        EXPECT_EQ(object.has_triangles, 1);
        // n corners give n - 2 triangles: two for the quad, three for the pentagon.
        EXPECT_EQ(object.triangle_count(), r.corners - 2);
        if (!r.indices.empty()) {
            EXPECT_EQ(object.indices, r.indices);
        }
        EXPECT_EQ(flat_coordinates(object), r.coordinates);
        ASSERT_EQ(object.face_normals.size(), static_cast<size_t>(r.corners - 2));
        // Counter-clockwise in the plane faces +z; the reverse byte turns it.
        EXPECT_FLOAT_EQ(object.face_normals[0].z, r.reverse ? -1.0f : 1.0f);
        ASSERT_EQ(object.vertex_normals.size(), static_cast<size_t>(r.corners));
        // One vertex normal per corner, not per index; in both orders it points the other way from
        // the face normal.
        EXPECT_FLOAT_EQ(object.vertex_normals[0].z, r.reverse ? 1.0f : -1.0f);
    }
}

// texture_start is the corner index where the first quad begins, 3 here after the triangle's three
// corners; the triangle adds no coordinates, so all six belong to the quad's two triangles.
TEST(quickrendering_converter, coordinates_start_at_the_first_quad_after_earlier_corners)
{
    quickrendering_object_class object;
    quickrendering_converter_opengl_class converter(nullptr, &object);
    const vec3 triangle[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const vec3 quad[4] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    converter.emit_polygon(triangle, 3);
    converter.emit_polygon(quad, 4);
    EXPECT_EQ(object.texture_start, 3);
    EXPECT_EQ(object.texture_coordinates.size(), 6u);
}

TEST(quickrendering_converter, indexed_faces_of_more_than_three_corners_are_an_internal_error)
{
    quickrendering_object_class object;
    quickrendering_converter_opengl_class converter(nullptr, &object);
    // Face corners refer by index to the points set here; four exist, 0 to 3.
    converter.begin_polygon_mesh();
    for (int32_t i = 0; i < 4; ++i)
        converter.set_point(i, vec3(static_cast<float>(i), 0, 0));
    list_template<int32_t> corners;
    list_template<vec3> normals;
    corners.append(0);
    corners.append(1);
    converter.face(false, corners, normals, nullptr, nullptr);
    EXPECT_TRUE(object.indices.empty()) << "fewer than three corners are ignored";
    corners.append(2);
    converter.face(false, corners, normals, nullptr, nullptr);
    EXPECT_EQ(object.indices.size(), 3u);
    EXPECT_TRUE(std::isnan(object.texture_coordinates[0].x)) << "no coordinates given: undefined ones";
    // A face of four corners raises error 414, as does a face naming corner 9 of this four-point
    // mesh.
    corners.append(3);
    expect_zolve_error_in(414, "quickrendering_converter", [&] { converter.face(false, corners, normals, nullptr, nullptr); });
    // A corner beyond the mesh's points would be read when drawing.
    list_template<int32_t> beyond;
    for (int32_t c : {0, 1, 9})
        beyond.append(c);
    expect_zolve_error_in(414, "quickrendering_converter", [&] { converter.face(false, beyond, normals, nullptr, nullptr); });
}

// Each row converts one shape of the same figure: a line through four control points on a 100 by
// 100 square that is open, closed or given a sweep modification, plus a sphere and an empty part.
TEST(quickrendering_converter, open_lines_and_plain_parts_give_nothing_closed_lines_and_spheres_do)
{
    figure_class figure;
    auto* open = new line_class(&figure);
    auto* closed = new line_class(&figure);
    auto* swept = new line_class(&figure);
    for (line_class* line : {open, closed, swept}) {
        line->append_control_point({0, 0, 0});
        line->append_control_point({100, 0, 0});
        line->append_control_point({100, 100, 0});
        line->append_control_point({0, 100, 0});
        figure.root_part->insert_child(line, -1);
    }
    closed->control_points.set_closed(true);
    auto* extrusion = new shape_modification_class;
    extrusion->kind = 1;
    extrusion->shape_block[2] = 50.0f;
    swept->sweep.assign(extrusion);
    auto* sphere = new sphere_class(&figure);
    figure.root_part->insert_child(sphere, -1);
    auto* part = new part_class(&figure);
    figure.root_part->insert_child(part, -1);
    struct row {
        const char* name;
        shape_class* shape;
        bool geometry;
    };
    for (const row& r : {row{"open line", open, false}, row{"closed line", closed, true},
                         row{"extruded line", swept, true}, row{"sphere", sphere, true}, row{"part", part, false}}) {
        SCOPED_TRACE(r.name);
        quickrendering_object_class object(r.shape);
        build_quickrendering_arrays(&figure, &object);
        EXPECT_EQ(!object.indices.empty(), r.geometry);
        // Three indices and one face normal per triangle, which also holds when both are empty.
        EXPECT_EQ(object.face_normals.size() * 3, object.indices.size());
        // Every index must name an existing vertex.
        for (int32_t index : object.indices)
            ASSERT_LT(static_cast<size_t>(index), object.vertices.size());
    }
}

// ---- Baking

TEST(quickrendering_baking, five_triangles_take_four_by_two_cells_of_128)
{
    // Five triangles need two rows of four cells of 128 texels, filling 512 across and 256 down.
    const quickrendering_cell_layout cells = quickrendering_cells(5, 512);
    EXPECT_EQ(cells.across, 4);
    EXPECT_EQ(cells.down, 2);
    EXPECT_EQ(cells.size, 128);
    // The expected values are x = 0.5 / 512 and y = (128 + 0.5) / 256: half a texel into column 0
    // of a 512-wide image and half a texel into the second row of cells, where index 4 falls with
    // four cells across.
    const vec2 corner = quickrendering_corner_coordinate(4, 0, cells);
    EXPECT_FLOAT_EQ(corner.x, 0.0009765625f);
    EXPECT_FLOAT_EQ(corner.y, 0.501953125f);
    // Beyond 512 x 512 triangles a cell is still one texel.
    EXPECT_EQ(quickrendering_cells(600000, 512).size, 1);
}

// Gives the object five separate right triangles (0,0), (1,0), (0,1) at z = t, each with three
// fresh vertices, owned by a sphere in the figure.
class quickrendering_baking_test : public testing::Test {
protected:
    void SetUp() override
    {
        sphere_ = new sphere_class(&figure_);
        figure_.root_part->insert_child(sphere_, -1);
        object_.shape = sphere_;
        for (int32_t t = 0; t < 5; ++t) {
            const int32_t first = static_cast<int32_t>(object_.vertices.size());
            object_.vertices.push_back({0, 0, static_cast<float>(t)});
            object_.vertices.push_back({1, 0, static_cast<float>(t)});
            object_.vertices.push_back({0, 1, static_cast<float>(t)});
            for (int32_t k = 0; k < 3; ++k)
                object_.indices.push_back(first + k);
        }
    }
    // Without a surface on the shape nothing is baked, so the cases that bake call this first.
    void give_surface() { sphere_->surface.assign(new texture_class); }

    figure_class figure_;
    sphere_class* sphere_ = nullptr;
    quickrendering_object_class object_;
};

TEST_F(quickrendering_baking_test, without_a_surface_anywhere_nothing_is_baked_or_counted)
{
    // A non-null counter asks only for a count, a null one bakes; here neither may do anything.
    int64_t counter = 0;
    bake_quickrendering_texture(&figure_, object_, &counter, 0, false, nullptr);
    bake_quickrendering_texture(&figure_, object_, nullptr, 0, false, nullptr);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(object_.texture.triangles, 0);
}

TEST_F(quickrendering_baking_test, the_counting_pass_adds_the_half_cells_and_the_baking_pass_fills_a_512_by_256_image)
{
    give_surface();
    // Starting at 7 shows the count is added to, not overwritten. Each triangle adds 128 · 129 / 2
    // = 8256 texels, half its 128 cell counting the diagonal, and 5 · 8256 = 41280.
    int64_t counter = 7;
    bake_quickrendering_texture(&figure_, object_, &counter, 3, false, nullptr);
    EXPECT_EQ(counter, 7 + 41280);
    EXPECT_EQ(object_.texture.triangles, 0) << "counting bakes nothing";
    bake_quickrendering_texture(&figure_, object_, nullptr, 3, false, nullptr);
    EXPECT_EQ(object_.texture.triangles, 5);
    EXPECT_EQ(object_.texture.width, 512);
    EXPECT_EQ(object_.texture.height, 256);
    // Format 3 stores four bytes per texel.
    EXPECT_EQ(object_.texture.texels.size(), 512u * 256u * 4u);
    EXPECT_EQ(object_.texture.texels[3], 255) << "alpha of a baked texel";
    EXPECT_EQ(object_.texture.texels[(0 * 512 + 127) * 4 + 3], 255) << "end of the cell's first row";
    EXPECT_EQ(object_.texture.texels[(1 * 512 + 0) * 4 + 3], 0) << "below the diagonal stays empty";
}

TEST_F(quickrendering_baking_test, noise_texels_are_the_generator_words_lowest_byte_first)
{
    give_surface();
    struct row {
        const char* name;
        int32_t format;
        std::vector<uint8_t> first_two;
    };
    const row rows[] = {
        {"RGB", 0, {0x88, 0xC2, 0x71, 0x35, 0xD3, 0x07}},
        {"BGRA", 3, {0x88, 0xC2, 0x71, 0x34, 0x35, 0xD3, 0x07, 0x18}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The generator is reset before each row so both formats start from the same words.
        reset_quickrendering_noise();
        bake_quickrendering_texture(&figure_, object_, nullptr, r.format, true, nullptr);
        const std::vector<uint8_t> first(object_.texture.texels.begin(),
                                         object_.texture.texels.begin() + static_cast<long>(r.first_two.size()));
        // The three-byte texels match the four-byte ones with each fourth byte left out.
        EXPECT_EQ(first, r.first_two);
    }
}

}  // namespace
