#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/shared_pointer_template.h"
#include "geometry/polygon_mesh_data.h"
#include "render/converter_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"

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
