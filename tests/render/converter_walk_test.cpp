#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "geometry/polygon_mesh_data.h"
#include "render/converter_class.h"
#include "scene/disk_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/line_through.h"
#include "support/math_test_support.h"

namespace {

// A flat mesh of a square (vertices 0-3) and a convex pentagon (4-8).
polygon_mesh_class* square_and_pentagon()
{
    polygon_mesh_data data;
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0), vec3(3, 0, 0), vec3(4, 0, 0),
                          vec3(4.5f, 1, 0), vec3(3.5f, 2, 0), vec3(2.5f, 1, 0)})
        data.vertices.append(mesh_vertex(p, 1.0f));
    polygon_mesh_face square, pentagon;
    for (int32_t i = 0; i < 4; ++i)
        square.vertex_number.push_back(i);
    for (int32_t i = 4; i < 9; ++i)
        pentagon.vertex_number.push_back(i);
    data.add_face(square);
    data.add_face(pentagon);
    return new polygon_mesh_class(nullptr, data);
}

// Records the faces (or, without polygon meshes, the polygons) a mesh becomes.
class face_recorder : public converter_class {
public:
    face_recorder(shape_class* start, bool meshes, bool triangles, int32_t sides)
        : converter_class(nullptr), meshes_wanted(meshes), triangles_wanted(triangles), sides(sides)
    {
        start_shape = start;
    }
    bool wants_polygon_meshes() override { return meshes_wanted; }
    bool wants_triangles() override { return triangles_wanted; }
    int32_t max_polygon_sides() override { return sides; }
    void begin_faces(int32_t n) override { announced = n; }
    void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>& normals,
              const list_template<vec2>*, const double[4]) override
    {
        EXPECT_FALSE(flat);
        EXPECT_EQ(normals.size(), corners.size());
        faces.emplace_back(corners.begin(), corners.end());
    }
    void polygon(const polyline_list& outlines, const polyline* quad) override
    {
        EXPECT_EQ(quad, nullptr);
        polygon_sizes.push_back(outlines[0].count);
    }

    bool meshes_wanted, triangles_wanted;
    int32_t sides;
    int32_t announced = -1;
    std::vector<std::vector<int32_t>> faces;
    std::vector<int32_t> polygon_sizes;
};

// The corner counts of the faces made from the vertices first .. last.
std::vector<size_t> sizes_within(const std::vector<std::vector<int32_t>>& faces, int32_t first, int32_t last)
{
    std::vector<size_t> sizes;
    for (const auto& f : faces)
        if (std::all_of(f.begin(), f.end(), [&](int32_t i) { return i >= first && i <= last; }))
            sizes.push_back(f.size());
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

}  // namespace

// A quadrilateral face with triangles required becomes two triangles; a
// pentagon always becomes pieces; with no limit (-1) faces go out whole.
TEST(converter_walk, polygon_mesh_faces_are_divided_by_what_the_subclass_wants)
{
    struct row {
        const char* name;
        bool triangles;
        int32_t sides;
        std::vector<size_t> square, pentagon;
    };
    const row rows[] = {
        {"triangles wanted", true, 4, {3, 3}, {3, 3, 3}},
        {"three sides", false, 3, {3, 3}, {3, 3, 3}},
        {"four sides", false, 4, {4}, {3, 4}},
        {"undivided", false, -1, {4}, {5}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shared_pointer_template<polygon_mesh_class> mesh(square_and_pentagon());
        face_recorder converter(mesh.get(), true, r.triangles, r.sides);
        converter.convert();
        EXPECT_EQ(converter.announced, static_cast<int32_t>(converter.faces.size()));
        EXPECT_EQ(sizes_within(converter.faces, 0, 3), r.square);
        EXPECT_EQ(sizes_within(converter.faces, 4, 8), r.pentagon);
        EXPECT_EQ(r.square.size() + r.pentagon.size(), converter.faces.size());
    }
}

// Without polygon meshes every face goes out as triangles, one polygon each.
TEST(converter_walk, without_polygon_meshes_faces_go_out_as_triangle_polygons)
{
    shared_pointer_template<polygon_mesh_class> mesh(square_and_pentagon());
    face_recorder converter(mesh.get(), false, false, 4);
    converter.convert();
    EXPECT_TRUE(converter.faces.empty());
    EXPECT_EQ(converter.polygon_sizes, (std::vector<int32_t>{3, 3, 3, 3, 3}));
}

namespace {

// Counts the calls around the shapes of a walk that is asked to stop.
class stopping_recorder : public converter_class {
public:
    stopping_recorder(shape_class* start, bool stopping) : converter_class(nullptr), stopping(stopping)
    {
        start_shape = start;
    }
    bool stop() override { return stopping; }
    void tick() override { ++ticks; }
    void begin_shape() override { ++begun; }
    void end_shape() override { ++ended; }
    void before_convert() override { ++before; }
    void after_convert() override { ++after; }
    void polygon(const polyline_list&, const polyline*) override { ++polygons; }

    bool stopping;
    int32_t ticks = 0, begun = 0, ended = 0, before = 0, after = 0, polygons = 0;
};

}  // namespace

// A stop answers each shape at once: begun and ended, nothing converted, the
// walk still going through every shape. Each line conversion ticks first,
// also for a line too short to produce anything.
TEST(converter_walk, a_stop_passes_every_shape_over_and_lines_tick)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* inner = new part_class(nullptr);
    root->insert_child(inner, -1);
    inner->insert_child(square_and_pentagon(), -1);
    for (int32_t points : {1, 4}) {
        auto* line = new line_class(nullptr);
        for (int32_t i = 0; i < points; ++i)
            line->control_points.append(control_point_class(vec3(i & 1, i >> 1, 0)));
        line->control_points.set_closed(true);
        inner->insert_child(line, -1);
    }
    for (bool stopping : {false, true}) {
        SCOPED_TRACE(stopping ? "stopping" : "going");
        stopping_recorder converter(root.get(), stopping);
        converter.convert();
        EXPECT_EQ(converter.begun, 5);
        EXPECT_EQ(converter.ended, 5);
        EXPECT_EQ(converter.before, stopping ? 0 : 5);
        EXPECT_EQ(converter.after, stopping ? 0 : 5);
        EXPECT_EQ(converter.ticks, stopping ? 0 : 2);
        EXPECT_EQ(converter.polygons, stopping ? 0 : 1);
    }
}

namespace {

// Records the flat pieces of closed outlines (with their texture
// coordinates), the open lines, and the mesh flags seen by each output.
class piece_recorder : public converter_class {
public:
    explicit piece_recorder(shape_class* start) : converter_class(nullptr) { start_shape = start; }
    bool wants_outlines() override { return outlines; }
    void polygon(const polyline_list& list, const polyline*) override
    {
        polygon_flags.push_back(mesh_flags);
        polygon_sizes.push_back(list[0].count);
    }
    void open_line(const polyline& line) override
    {
        open_sizes.push_back(line.count);
        open_closes.push_back(line.count > 1 && line.data()[0] == line.data()[line.count - 1]);
    }
    void face(bool, const list_template<int32_t>&, const list_template<vec3>&, const list_template<vec2>* uv,
              const double[4]) override
    {
        if (uv)
            for (const vec2& t : *uv)
                texture.push_back(t);
    }

    bool outlines = true;
    std::vector<int32_t> polygon_flags, polygon_sizes, open_sizes;
    std::vector<bool> open_closes;
    std::vector<vec2> texture;
};

}  // namespace

// A flat piece of four points given no texture coordinates gets the unit
// square's, (0, 0), (0, 1), (1, 1), (1, 0) in point order.
TEST(converter_walk, a_four_point_piece_without_texture_coordinates_gets_the_unit_squares)
{
    list_template<vec3> points;
    for (const vec3& p : {vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)})
        points.append(p);
    struct piece_out : piece_recorder {
        using piece_recorder::piece_recorder;
        using piece_recorder::emit_piece;
        bool wants_triangles() override { return false; }
    } quad(nullptr);
    quad.emit_piece(points, nullptr);
    EXPECT_EQ(quad.texture, (std::vector<vec2>{vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)}));
}

// A full-turn disk that is not closed goes out as one open line that comes
// back to its first point; a closed one as a polygon.
TEST(converter_walk, an_open_full_disk_ends_where_it_starts)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        shared_pointer_template<disk_class> disk(new disk_class(nullptr));
        disk->closed = closed ? 1 : 0;
        piece_recorder converter(disk.get());
        converter.convert();
        if (closed) {
            EXPECT_TRUE(converter.open_sizes.empty());
            ASSERT_EQ(converter.polygon_sizes.size(), 1u);
        } else {
            ASSERT_EQ(converter.open_sizes.size(), 1u);
            EXPECT_TRUE(converter.open_closes[0]);
            EXPECT_TRUE(converter.polygon_sizes.empty());
        }
    }
}

// An extruded line keeps the mesh flags for its caps only when it is a plain
// quadrilateral (four control points, straight segments).
TEST(converter_walk, extruded_caps_keep_the_mesh_flags_only_for_a_plain_quadrilateral)
{
    struct flagged : piece_recorder {
        using piece_recorder::piece_recorder;
        void begin_shape() override { mesh_flags = 1; }
    };
    for (bool curved : {false, true}) {
        SCOPED_TRACE(curved ? "curved" : "straight");
        shared_pointer_template<line_class> line(
            line_through({vec3(0, 0, 0), vec3(1, 0, 0), vec3(1, 1, 0), vec3(0, 1, 0)}, true));
        if (curved) {
            control_point_class& p = line->control_points[1];
            p.handle_kind = handle_kind_independent;
            p.in_handle_point = vec3(0.8f, -0.3f, 0);
            p.out_handle_point = vec3(1.2f, 0.3f, 0);
        }
        line->sweep.assign(new shape_modification_class());
        line->sweep->kind = 1;
        line->sweep->shape_block[2] = 1.0f;
        flagged converter(line.get());
        converter.surface_update = false;
        converter.convert();
        ASSERT_EQ(converter.polygon_flags.size(), 2u);
        EXPECT_EQ(converter.polygon_flags[0], curved ? 0 : 1);
        EXPECT_EQ(converter.polygon_flags[1], curved ? 0 : 1);
    }
}

// A grid's parameters follow the chord lengths, or go in even steps when the
// surface maps by parameter.
TEST(converter_walk, grid_parameters_by_chord_length_or_in_even_steps)
{
    for (bool by_parameter : {false, true}) {
        SCOPED_TRACE(by_parameter ? "by parameter" : "by chord length");
        shared_pointer_template<sphere_class> shape(new sphere_class(nullptr));
        shape->surface.assign(new texture_class());
        if (by_parameter)
            shape->surface->switches_2 |= 1;
        converter_class converter(nullptr);
        converter.current_shape = shape.get();
        converter.surface_information_wanted = true;
        shared_pointer_template<meshes_class> grid(new meshes_class);
        grid->options = grid_option_parameters;
        grid->set_size(2, 3);
        const float along[3] = {0, 1, 4};
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < 3; ++c)
                grid->node(r, c).position = vec3(along[c], static_cast<float>(r), 0);
        converter.compute_mesh_parameters(*grid);
        ASSERT_TRUE(grid->has_parameters());
        const vec2 middle = grid->parameter(0, 1);
        EXPECT_NEAR(middle.x + middle.y, by_parameter ? 0.5f : 0.25f, 1e-5f);
    }
}

namespace {

// Records the first corner of each polygon and the sphere matrices.
class morph_recorder : public converter_class {
public:
    explicit morph_recorder(shape_class* start) : converter_class(nullptr) { start_shape = start; }
    void polygon(const polyline_list& list, const polyline*) override { corners.push_back(list[0].data()[1]); }
    void sphere(const mat4& m) override { spheres.push_back(m); }
    std::vector<vec3> corners;
    std::vector<mat4> spheres;
};

line_class* square_of(float size)
{
    return line_through({vec3(0, 0, 0), vec3(size, 0, 0), vec3(size, size, 0), vec3(0, size, 0)}, true);
}

}  // namespace

// Inside a morph part the first child goes out blended toward the next by
// the part's value, and is itself again afterwards.
TEST(converter_walk, the_first_child_of_a_morph_part_goes_out_blended)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* lines = new part_class(nullptr);
    lines->joint.set_type(false, joint_morph);
    lines->joint.set_scalar(0.5f);
    root->insert_child(lines, -1);
    line_class* first = square_of(1);
    lines->insert_child(first, -1);
    lines->insert_child(square_of(3), -1);
    auto* balls = new part_class(nullptr);
    balls->joint.set_type(false, joint_morph);
    balls->joint.set_scalar(0.25f);
    root->insert_child(balls, -1);
    auto* small = new sphere_class(nullptr);
    auto* large = new sphere_class(nullptr);
    large->transformation = mat4(5.0f);
    balls->insert_child(small, -1);
    balls->insert_child(large, -1);

    morph_recorder converter(root.get());
    converter.convert();
    ASSERT_EQ(converter.corners.size(), 1u);
    expect_near(converter.corners[0], vec3(2, 0, 0), 1e-5f);
    EXPECT_EQ(first->control_points[1].position(), vec3(1, 0, 0));
    ASSERT_EQ(converter.spheres.size(), 1u);
    EXPECT_NEAR(converter.spheres[0].m[0][0], 2.0f, 1e-5f);
    EXPECT_EQ(small->transformation.m[0][0], 1.0f);
}

// A sphere made into a grid goes out flipped, its grid taking the mesh flags.
TEST(converter_walk, a_sphere_grid_goes_out_flipped_with_the_mesh_flags)
{
    struct grid_recorder : converter_class {
        explicit grid_recorder(shape_class* start) : converter_class(nullptr) { start_shape = start; }
        void begin_shape() override { mesh_flags = 1; }
        bool wants_spheres() override { return false; }
        void meshes(meshes_class& grid) override
        {
            flips.push_back(flip);
            parameters.push_back(grid.has_parameters());
        }
        std::vector<bool> flips, parameters;
    };
    shared_pointer_template<sphere_class> ball(new sphere_class(nullptr));
    grid_recorder converter(ball.get());
    converter.surface_update = false;
    converter.convert();
    EXPECT_EQ(converter.flips, std::vector<bool>{true});
    EXPECT_EQ(converter.parameters, std::vector<bool>{true});
    EXPECT_FALSE(converter.flip);
}

namespace {

// Records the points and flat faces of the pieces of closed outlines.
class flat_piece_recorder : public converter_class {
public:
    explicit flat_piece_recorder(shape_class* start) : converter_class(nullptr) { start_shape = start; }
    bool wants_outlines() override { return false; }
    bool wants_triangles() override { return false; }
    void begin_polygon_mesh() override { points.clear(); }
    void set_point(int32_t i, const vec3& p) override
    {
        points.resize(std::max(points.size(), size_t(i) + 1));
        points[size_t(i)] = p;
    }
    void face(bool, const list_template<int32_t>& corners, const list_template<vec3>&, const list_template<vec2>* uv,
              const double plane[4]) override
    {
        for (int32_t k = 0; k < corners.size(); ++k) {
            const vec3& p = points[size_t(corners[k])];
            corner_points.push_back(p);
            corner_uv.push_back(uv ? (*uv)[k] : vec2(-1, -1));
            plane_values.push_back(plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3]);
        }
        normal_z.push_back(plane[2]);
    }
    std::vector<vec3> points, corner_points;
    std::vector<vec2> corner_uv;
    std::vector<double> plane_values, normal_z;
};

}  // namespace

// A flat line goes out as pieces of its outline in reverse order (so the
// faces turn the other way), each corner with its own point's texture
// coordinates, on the plane of its points.
TEST(converter_walk, flat_pieces_keep_each_points_texture_coordinates)
{
    line_class* line = line_through({vec3(0, 0, 2), vec3(1, 0, 2), vec3(1, 1, 2), vec3(0, 1, 2)}, true);
    shared_pointer_template<line_class> kept(line);
    flat_piece_recorder converter(line);
    converter.convert();
    ASSERT_FALSE(converter.corner_points.empty());
    const std::vector<std::pair<vec3, vec2>> expected = {
        {vec3(0, 0, 2), vec2(1, 0)}, {vec3(1, 0, 2), vec2(1, 1)}, {vec3(1, 1, 2), vec2(0, 1)}, {vec3(0, 1, 2), vec2(0, 0)}};
    for (size_t i = 0; i < converter.corner_points.size(); ++i) {
        SCOPED_TRACE(i);
        const auto at = std::find_if(expected.begin(), expected.end(),
                                     [&](const auto& e) { return e.first == converter.corner_points[i]; });
        ASSERT_NE(at, expected.end());
        EXPECT_EQ(converter.corner_uv[i], at->second);
        EXPECT_NEAR(converter.plane_values[i], 0.0, 1e-6);
    }
    for (double z : converter.normal_z)
        EXPECT_LT(z, 0.0);  // the outline turns counter-clockwise seen from +z
}

// A divided face's pieces keep the texture coordinates of their corners.
TEST(converter_walk, divided_faces_keep_their_corners_texture_coordinates)
{
    shared_pointer_template<polygon_mesh_class> mesh(square_and_pentagon());
    for (::polygon_mesh_face& f : mesh->mesh.faces)
        for (int32_t k = 0; k < f.corner_count(); ++k) {
            const vec3& p = mesh->mesh.vertices[f.corner(k)].position;
            f.uv.push_back(vec2(p.x, p.y));
        }
    struct uv_recorder : face_recorder {
        using face_recorder::face_recorder;
        void face(bool, const list_template<int32_t>& corners, const list_template<vec3>&,
                  const list_template<vec2>* uv, const double[4]) override
        {
            ASSERT_NE(uv, nullptr);
            for (int32_t k = 0; k < corners.size(); ++k)
                pairs.emplace_back(corners[k], (*uv)[k]);
        }
        std::vector<std::pair<int32_t, vec2>> pairs;
    } converter(mesh.get(), true, true, 3);
    converter.convert();
    ASSERT_EQ(converter.pairs.size(), 15u);  // five triangles
    for (const auto& [corner, uv] : converter.pairs) {
        SCOPED_TRACE(corner);
        const vec3& p = mesh->mesh.vertices[corner].position;
        EXPECT_EQ(uv, vec2(p.x, p.y));
    }
}

namespace {

// Records the positions of the grids handed out, in output space when asked.
class grid_position_recorder : public converter_class {
public:
    grid_position_recorder(shape_class* start, bool in_output_space)
        : converter_class(nullptr), in_output_space(in_output_space)
    {
        start_shape = start;
    }
    bool output_space() override { return in_output_space; }
    bool wants_spheres() override { return false; }
    bool wants_control_nets() override { return false; }
    void meshes(meshes_class& grid) override
    {
        vec3 low = grid.node(0, 0).position;
        for (int32_t r = 0; r < grid.rows; ++r)
            for (int32_t c = 0; c < grid.columns; ++c)
                low = vec3_min(low, grid.node(r, c).position);
        lowest.push_back(low);
    }
    bool in_output_space;
    std::vector<vec3> lowest;
};

part_class* one_patch()
{
    auto* part = new part_class(nullptr);
    part->part_type = 1;
    for (float y : {0.0f, 1.0f}) {
        auto* line = new line_class(nullptr);
        line->control_points.append(control_point_class(vec3(0, y, 0)));
        line->control_points.append(control_point_class(vec3(1, y, 0)));
        part->insert_child(line, -1);
    }
    return part;
}

}  // namespace

// Sphere and curved-surface grids are made in output space when the subclass
// asks for it: the output matrix is applied to their points.
TEST(converter_walk, grids_are_made_in_output_space_when_asked)
{
    const mat4 moved(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1);
    for (bool in_output_space : {false, true}) {
        SCOPED_TRACE(in_output_space ? "output space" : "shape space");
        shared_pointer_template<sphere_class> ball(new sphere_class(nullptr));
        shared_pointer_template<part_class> patch(one_patch());
        for (shape_class* shape : {static_cast<shape_class*>(ball.get()), static_cast<shape_class*>(patch.get())}) {
            grid_position_recorder converter(shape, in_output_space);
            converter.to_world = moved;
            converter.convert();
            ASSERT_EQ(converter.lowest.size(), 1u);
            const float expected = (shape == ball.get() ? -1.0f : 0.0f) + (in_output_space ? 5.0f : 0.0f);
            EXPECT_NEAR(converter.lowest[0].x, expected, 1e-4f);
        }
    }
}

// A polygon mesh's skin-bound vertices go out where their joints put them,
// the others where they are; the mesh keeps its own positions.
TEST(converter_walk, skin_bound_mesh_vertices_go_out_where_their_joints_put_them)
{
    struct point_recorder : converter_class {
        explicit point_recorder(shape_class* start) : converter_class(nullptr) { start_shape = start; }
        void set_point(int32_t, const vec3& p) override { points.push_back(p); }
        std::vector<vec3> points;
    };
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* joint = new part_class(nullptr);
    root->insert_child(joint, -1);
    joint->joint.set_type(false, joint_rotator);
    joint->joint.points[1] = {0, 0, 1};
    joint->joint.set_scalar(0.5f);
    polygon_mesh_class* mesh = square_and_pentagon();
    root->insert_child(mesh, -1);
    mesh->mesh.vertices[1].skin_bindings.append(joint, 1.0f);

    point_recorder converter(root.get());
    converter.convert();
    ASSERT_EQ(converter.points.size(), 9u);
    EXPECT_EQ(converter.points[0], vec3(0, 0, 0));
    EXPECT_GT(vec3_distance(converter.points[1], vec3(1, 0, 0)), 0.1f);
    EXPECT_EQ(converter.points[2], vec3(1, 1, 0));
    EXPECT_EQ(mesh->mesh.vertices[1].position, vec3(1, 0, 0));
}
