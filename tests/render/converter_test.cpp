/*
 * Tests converter_class through subclasses that override its output hooks and record each call as
 * a string, then compare the recorded list after convert() on small scenes. recording_converter
 * takes the start shape and its answer to wants_open_lines; outline_converter also declines
 * outlines, so a closed line reaches face() as a divided mesh instead of one polygon() call.
 * line_of builds test lines from the unit square's corners. Each scene is owned through a
 * shared_pointer_template root, while children are handed to insert_child as raw pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/shared_pointer_template.h"
#include "geometry/mesh_class.h"
#include "render/converter_class.h"
#include "scene/joint_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/shape_modification_class.h"
#include "scene/skin_binding_list.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/sphere_class.h"
#include "support/expect_zolve_error.h"
#include "support/math_test_support.h"

namespace {

// Records the calls a conversion makes.
class recording_converter : public converter_class {
public:
    // The base gets nullptr, and start_shape, the shape convert() starts from, is assigned in the
    // body.
    recording_converter(shape_class* start, bool open_lines) : converter_class(nullptr), open_lines(open_lines)
    {
        start_shape = start;
    }
    // Pushed once per shape converted: the first test's tree of root, inner part, sphere and line
    // yields four entries.
    void before_convert() override { calls.push_back("before"); }
    bool wants_open_lines() override { return open_lines; }
    void open_line(const polyline& line) override { calls.push_back("open " + std::to_string(line.count)); }
    // Only the first outline's point count is recorded; quad_points keeps the quad's count, or 0
    // when none is passed, and each call overwrites it.
    void polygon(const polyline_list& outlines, const polyline* quad) override
    {
        calls.push_back("polygon " + std::to_string(outlines[0].count));
        quad_points = quad ? quad->count : 0;
    }
    void begin_polygon_mesh() override { calls.push_back("mesh"); }
    // Records the corner count and appends the face's texture coordinates in corner order, so
    // texture gathers the coordinates of all faces; a face without uv adds none.
    void face(bool, const list_template<int32_t>& corners, const list_template<vec3>&, const list_template<vec2>* uv,
              const double[4]) override
    {
        calls.push_back("face " + std::to_string(corners.size()));
        if (uv)
            for (const vec2& t : *uv)
                texture.push_back(t);
    }

    bool open_lines;
    std::vector<std::string> calls;
    int32_t quad_points = 0;
    std::vector<vec2> texture;
};

// Declining outlines sends a closed line through begin_polygon_mesh() and face() instead of
// polygon(), as the third test checks.
class outline_converter : public recording_converter {
public:
    using recording_converter::recording_converter;
    bool wants_outlines() override { return false; }
};

// Returns an unowned line of n points cycling through the square's corners, so n = 5 repeats (0,
// 0, 0) as its last point; the closed flag goes on its control point list.
line_class* line_of(int32_t n, bool closed)
{
    auto* line = new line_class(nullptr);
    const vec3 corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int32_t i = 0; i < n; ++i)
        line->control_points.append(control_point_class(corners[i % 4]));
    line->control_points.set_closed(closed);
    return line;
}

}  // namespace

TEST(converter, the_base_alone_walks_the_whole_tree_and_outputs_nothing)
{
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* inner = new part_class(nullptr);
    root->insert_child(inner, -1);
    inner->insert_child(new sphere_class(nullptr), -1);
    inner->insert_child(line_of(4, true), -1);
    recording_converter converter(root.get(), true);
    converter.convert();
    // Every shape is converted; only the recorded polygon output is heard of.
    EXPECT_EQ(converter.calls, (std::vector<std::string>{"before", "before", "before", "before", "polygon 4"}));
}

TEST(converter, lines_by_point_count_closed_flag_and_wish)
{
    struct row {
        int32_t points;
        bool closed;
        bool open_lines;
        std::vector<std::string> calls;
    };
    // One point yields nothing; three open points give an open line only when the converter wants
    // open lines; four closed points give one polygon of four.
    const row rows[] = {
        {1, false, true, {"before"}},
        {3, false, true, {"before", "open 3"}},
        {3, false, false, {"before"}},
        {4, true, true, {"before", "polygon 4"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.points << (r.closed ? " closed" : " open"));
        shared_pointer_template<line_class> line(line_of(r.points, r.closed));
        recording_converter converter(line.get(), r.open_lines);
        converter.convert();
        EXPECT_EQ(converter.calls, r.calls);
    }
}

TEST(converter, a_flat_four_point_line_maps_its_corners)
{
    shared_pointer_template<line_class> line(line_of(4, true));
    recording_converter polygons(line.get(), true);
    polygons.convert();
    // polygon() was handed a quad holding the line's four points alongside the outline.
    EXPECT_EQ(polygons.quad_points, 4);

    // Divided: the outline goes reversed, so the texture coordinates of the
    // corners come back reversed with it.
    outline_converter divided(line.get(), true);
    divided.convert();
    // The calls are before, mesh, then two faces of three corners: the square is divided into two
    // triangles, giving 2 × 3 = 6 texture coordinates.
    ASSERT_EQ(divided.calls.size(), 4u);
    EXPECT_EQ(divided.calls[1], "mesh");
    EXPECT_EQ(divided.calls[2], "face 3");
    ASSERT_EQ(divided.texture.size(), 6u);
    for (const vec2& t : divided.texture)
        EXPECT_TRUE((t.x == 0 || t.x == 1) && (t.y == 0 || t.y == 1));
}

TEST(converter, hidden_shapes_are_passed_over_and_bad_sweeps_refused)
{
    shared_pointer_template<line_class> line(line_of(4, true));
    // A render_flags value of 1 passes the line over entirely, so not even before_convert() is
    // called.
    line->render_flags = 1;
    recording_converter hidden(line.get(), true);
    hidden.convert();
    EXPECT_TRUE(hidden.calls.empty());

    line->render_flags = 0;
    line->sweep.assign(new shape_modification_class);
    // A sweep of kind 3 makes convert() throw zolve_error.
    line->sweep->kind = 3;
    recording_converter refused(line.get(), true);
    EXPECT_THROW(refused.convert(), zolve_error);
}

// A control net is of the rest pose: its points are where they are with the
// joints' deformation taken off, as the mesh grid of the same part.
TEST(converter, a_control_net_is_built_in_the_rest_pose)
{
    // first keeps (9, 9, 9) when the net is empty or control_net() never runs, which fails the
    // comparison with rest.
    struct net_converter : converter_class {
        explicit net_converter(shape_class* start) : converter_class(nullptr) { start_shape = start; }
        void control_net(mesh_class& net) override { first = net.empty() ? vec3(9, 9, 9) : net.at(0, 0); }
        vec3 first{9, 9, 9};
    };
    shared_pointer_template<part_class> root(new part_class(nullptr));
    auto* joint = new part_class(nullptr);
    root->insert_child(joint, -1);
    // A rotator joint at scalar 0.5 with points (1, 0, 0) and (1, 0, 1); the first line's point at
    // (2, 0, 0) is bound to it with weight 1.
    joint->joint.set_type(false, joint_rotator);
    joint->joint.points[0] = {1, 0, 0};
    joint->joint.points[1] = {1, 0, 1};
    joint->joint.set_scalar(0.5f);
    auto* surface = new part_class(nullptr);
    // convert() builds the control net from this part_type 1 part and its two two-point lines.
    surface->part_type = 1;
    root->insert_child(surface, -1);
    line_class* first = line_of(2, false);
    surface->insert_child(first, -1);
    surface->insert_child(line_of(2, false), -1);
    first->control_points[0].anchor_point = vec3(2, 0, 0);
    first->control_points[0].skin_bindings.append(joint, 1.0f);

    vec3 rest;
    {
        // While the scope lives, the surface's points sit in the rest pose, so the anchor read
        // here is the expected net corner; leaving the scope restores the stored point, which the
        // last check confirms.
        skin_rest_pose_scope scope(surface, true, false);
        rest = first->control_points[0].anchor_point;
    }
    // Without this, the rest and deformed positions could coincide and the net check would prove
    // nothing.
    ASSERT_GT(vec3_length(rest - vec3(2, 0, 0)), 0.5f);  // the binding moves the point

    net_converter converter(surface);
    converter.convert();
    expect_near(converter.first, rest, 1e-5f);
    expect_near(first->control_points[0].anchor_point, vec3(2, 0, 0), 1e-5f);  // and it stays deformed
}
