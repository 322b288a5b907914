/*
 * Tests the meshing of swept solids: extruded and revolved lines and disks become a wall grid
 * handed to meshes, and caps handed to polygon or divided into faces when outlines are not wanted.
 * solid_recorder stands in for the output side of converter_class, logging each output and matrix
 * bracket in order, copying every grid's nodes and tangents, and noting the flip, mesh flags,
 * matrix depth and output frame at each cap. revolve and extrude attach a sweep to a shape and
 * convert runs it; later tests call mesh_revolution directly with hand-built run profiles. Many
 * tests also check that the converter's flip, flags, matrices and bracket depth are back where
 * they started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/matrix_builders.h"
#include "foundation/shared_pointer_template.h"
#include "geometry/meshes_class.h"
#include "geometry/line_flattening.h"
#include "render/converter/solid_meshing.h"
#include "render/converter_class.h"
#include "scene/disk_class.h"
#include "scene/line_class.h"
#include "scene/shape_modification_class.h"
#include "support/line_through.h"
#include "support/math_test_support.h"
#include "support/sweep_test_support.h"

namespace {

// The float nearest 2 pi, used for full turns and the fractions taken of them.
constexpr float two_pi = 6.2831855f;

// One wall grid as handed to meshes: its size, its options, the flip at that moment, the nodes row
// by row and, when present, two tangents per node.
struct grid_record {
    int32_t rows, columns;
    uint8_t options;
    bool flip;
    std::vector<meshes_element_class> nodes;
    std::vector<vec3> tangents;
};

// One cap as handed to polygon: the first outline's point count and the converter's state at the
// call, including how many set_matrix calls were open.
struct cap_record {
    int32_t points;
    bool flip;
    int32_t mesh_flags;
    int32_t matrix_depth;
    mat4 output;
    int32_t solid_group_state;
};

// Records the grids and caps of the solids, the flip and the matrix brackets.
class solid_recorder : public converter_class {
public:
    // Passes nullptr to the base and sets start_shape and level_setting directly; level_setting
    // drives the revolution step counts checked below.
    explicit solid_recorder(shape_class* start, int32_t level = 0) : converter_class(nullptr)
    {
        start_shape = start;
        level_setting = level;
    }
    // Each set_matrix must be matched by a reset_matrix; depth returning to 0 is checked after
    // conversions, including ones that throw.
    void set_matrix(const mat4&) override
    {
        ++depth;
        calls.push_back("set");
    }
    void reset_matrix() override
    {
        --depth;
        calls.push_back("reset");
    }
    void meshes(meshes_class& grid) override
    {
        calls.push_back("meshes");
        // flip is read at the call, since the converter changes it between walls and caps.
        grid_record r{grid.rows, grid.columns, grid.options, flip, {}, {}};
        for (int32_t i = 0; i < grid.rows; ++i)
            for (int32_t j = 0; j < grid.columns; ++j) {
                r.nodes.push_back(grid.node(i, j));
                // Tangents are stored two per node in node order, so tangents[2n] and tangents[2n
                // + 1] belong to nodes[n].
                if (grid.has_tangents())
                    for (int k = 0; k < 2; ++k)
                        r.tangents.push_back(grid.tangents(i, j)[k]);
            }
        grids.push_back(r);
    }
    void polygon(const polyline_list& outlines, const polyline*) override
    {
        calls.push_back("polygon");
        // Only the first outline's count is kept; to_world is copied as it stands inside any open
        // set_matrix bracket.
        caps.push_back({outlines[0].count, flip, mesh_flags, depth, to_world, solid_group_state});
    }
    // Lets a test have the converter work in output space, where to_world and from_world apply.
    bool output_space() override { return in_output_space; }

    bool in_output_space = false;
    int32_t depth = 0;
    std::vector<std::string> calls;
    std::vector<grid_record> grids;
    std::vector<cap_record> caps;
};

line_class* unit_square(bool closed = true)
{
    // Counter-clockwise in the x-y plane; closed adds the edge back to the first point.
    return line_through({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, closed);
}

// Attaches a fresh sweep modification with identity shape and inverse blocks, so only the angle
// range shapes the revolution.
void revolve(shape_class* shape, float start, float end)
{
    shape->sweep.assign(new shape_modification_class);
    shape->sweep->kind = 2;
    const mat4 identity;
    // shape_block is a flat array of sixteen values, filled element by element from the identity.
    for (int i = 0; i < 16; ++i)
        shape->sweep->shape_block[i] = identity.element(i);
    shape->sweep->inverse_block = identity;
    shape->sweep->start_angle = start;
    shape->sweep->end_angle = end;
}

}  // namespace

TEST(solid_meshing, a_full_turn_has_four_steps_per_quarter_level)
{
    struct row {
        int32_t level;
        int32_t columns;
    };
    // A full turn at level 0 is four quarters of one step plus the closing row: 5; at level 2 it
    // is four steps a quarter: 4 x 4 + 1 = 17.
    for (const row& r : {row{0, 5}, row{2, 17}}) {
        SCOPED_TRACE(r.level);
        shared_pointer_template<line_class> line(line_through({{1, 0, 0}, {1, 0, 1}}, false));
        revolve(line.get(), 0, two_pi);
        solid_recorder converter(line.get(), r.level);
        converter.convert();
        ASSERT_EQ(converter.grids.size(), 1u);
        // Steps run along the landed rows; a sharp run of two points is two rows of nodes.
        EXPECT_EQ(converter.grids[0].rows, r.columns);
        EXPECT_EQ(converter.grids[0].columns, 2);
        EXPECT_TRUE(converter.caps.empty());  // open profile
    }
}

TEST(solid_meshing, revolved_nodes_turn_about_the_axis_with_outward_normals)
{
    shared_pointer_template<line_class> line(line_through({{1, 0, 0}, {1, 0, 1}}, false));
    revolve(line.get(), 0, two_pi);
    solid_recorder converter(line.get());
    converter.convert();
    ASSERT_EQ(converter.grids.size(), 1u);
    const grid_record& g = converter.grids[0];
    EXPECT_NE(g.flip, converter.flip);  // the wall goes out flipped
    // Step 1 is a quarter turn: (1, 0, z) goes to (0, 1, z).
    expect_near(g.nodes[0].position, vec3(1, 0, 0), 1e-5f);
    expect_near(g.nodes[1].position, vec3(1, 0, 1), 1e-5f);
    expect_near(g.nodes[2].position, vec3(0, 1, 0), 1e-5f);
    // Normals point away from the z axis, along the radius.
    expect_near(g.nodes[0].normal, vec3(1, 0, 0), 1e-5f);
    expect_near(g.nodes[2].normal, vec3(0, 1, 0), 1e-5f);
    // Sharp runs start a segment on their first row.
    EXPECT_EQ(g.nodes[0].flags & 1, 1);
    // The header on the first node carries the grid's 5 rows and the run's 2 points.
    EXPECT_EQ(cell_header_rows(g.nodes[0].cell_header), 5);
    EXPECT_EQ(cell_header_columns(g.nodes[0].cell_header), 2);
}

TEST(solid_meshing, a_closed_profile_gets_caps_only_when_the_turn_is_not_full)
{
    struct row {
        float end;
        size_t caps;
    };
    // A full turn closes on itself and needs no caps; half a turn leaves two open ends.
    for (const row& r : {row{two_pi, 0}, row{two_pi / 2, 2}}) {
        SCOPED_TRACE(r.end);
        shared_pointer_template<line_class> line(
            line_through({{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}}, true));
        revolve(line.get(), 0, r.end);
        solid_recorder converter(line.get());
        converter.convert();
        EXPECT_EQ(converter.grids.size(), 1u);
        ASSERT_EQ(converter.caps.size(), r.caps);
        if (r.caps == 2) {
            // The end cap goes out with the other orientation, each in its own frame.
            EXPECT_NE(converter.caps[0].flip, converter.caps[1].flip);
            EXPECT_EQ(converter.caps[0].matrix_depth, 1);
            EXPECT_EQ(converter.caps[1].matrix_depth, 1);
            EXPECT_EQ(converter.caps[0].mesh_flags, 0);
            // The wall goes out first, then each cap inside its own set/reset pair.
            EXPECT_EQ(converter.calls, (std::vector<std::string>{"meshes", "set", "polygon", "reset", "set",
                                                                 "polygon", "reset"}));
            // The end cap's frame turns the profile by half a turn about z.
            expect_near(transform_point(vec3(1, 0, 0), converter.caps[1].output), vec3(-1, 0, 0), 1e-5f);
        }
        // After conversion the bracket depth and to_world are back at rest.
        EXPECT_EQ(converter.depth, 0);
        expect_near(converter.to_world, mat4(), 0);
    }
}

TEST(solid_meshing, a_profile_on_the_axis_or_an_empty_range_makes_nothing)
{
    struct row {
        const char* name;
        float x;
        float end;
    };
    const row rows[] = {
        {"on the axis", 0.0001f, two_pi},
        {"empty range", 1.0f, 0.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The profile touches the axis at (0, 0, 1); in the first row its other side also lies at
        // x = 0.0001, while the second keeps x = 1 but sweeps an empty angle range. Neither
        // produces any output call.
        shared_pointer_template<line_class> line(line_through({{r.x, 0, 0}, {r.x, 0, 1}, {0, 0, 1}}, true));
        revolve(line.get(), 0, r.end);
        solid_recorder converter(line.get(), 2);
        converter.convert();
        EXPECT_TRUE(converter.calls.empty());
    }
}

TEST(solid_meshing, an_extruded_closed_line_gets_two_caps_and_a_wall_a_hole_only_its_wall)
{
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "hole" : "outline");
        shared_pointer_template<line_class> line(unit_square());
        line->set_hole(hole);
        extrude(line.get(), vec3(0, 0, 2));
        solid_recorder converter(line.get());
        converter.convert();
        ASSERT_EQ(converter.grids.size(), 1u);
        const grid_record& g = converter.grids[0];
        // Four straight segments of two points each, a bottom and a top node per point.
        EXPECT_EQ(g.rows, 8);
        EXPECT_EQ(g.columns, 2);
        // Column 0 holds the extruded end and column 1 the profile itself.
        expect_near(g.nodes[0].position, vec3(0, 0, 2), 0);
        expect_near(g.nodes[1].position, vec3(0, 0, 0), 0);
        expect_near(g.nodes[0].normal, vec3(0, 1, 0), 1e-6f);
        if (hole) {
            // A hole produces its wall alone, with no caps.
            EXPECT_EQ(converter.calls, std::vector<std::string>{"meshes"});
            continue;
        }
        // The bottom cap goes out in the profile's own frame, the top cap in a set_matrix frame
        // that lifts it, and the wall comes last.
        EXPECT_EQ(converter.calls,
                  (std::vector<std::string>{"polygon", "set", "polygon", "reset", "meshes"}));
        ASSERT_EQ(converter.caps.size(), 2u);
        EXPECT_NE(converter.caps[0].flip, converter.caps[1].flip);
        EXPECT_EQ(converter.caps[0].solid_group_state, 0);  // one solid
        // The top cap's frame moves the origin by the extrusion (0, 0, 2).
        expect_near(transform_point(vec3(0, 0, 0), converter.caps[1].output), vec3(0, 0, 2), 0);
        // solid_group_state reads 0 while the caps go out and 2 once conversion ends.
        EXPECT_EQ(converter.solid_group_state, 2);
    }
}

TEST(solid_meshing, per_point_arrays_leave_extruded_disk_caps_and_line_walls)
{
    struct row {
        const char* name;
        bool disk;
        int32_t cap_flags;
        uint8_t wall_options;
    };
    const row rows[] = {
        {"disk", true, 0, 3},
        {"line", false, 3, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both shapes are extruded by one unit with mesh_flags 3 and surface_update off.
        shared_pointer_template<shape_class> shape(r.disk ? static_cast<shape_class*>(new disk_class(nullptr))
                                                          : unit_square());
        extrude(shape.get(), vec3(0, 0, 1));
        solid_recorder converter(shape.get());
        converter.surface_update = false;
        converter.mesh_flags = 3;
        converter.convert();
        ASSERT_EQ(converter.caps.size(), 2u);
        // The per-point flags reach the disk's wall but not its caps, and the line's caps but not
        // its wall.
        EXPECT_EQ(converter.caps[0].mesh_flags, r.cap_flags);
        ASSERT_EQ(converter.grids.size(), 1u);
        EXPECT_EQ(converter.grids[0].options, r.wall_options);
        // mesh_flags is restored after conversion.
        EXPECT_EQ(converter.mesh_flags, 3);
        if (r.disk) {
            // Tangents: along the arc, then along the extrusion.
            const grid_record& g = converter.grids[0];
            ASSERT_EQ(g.tangents.size(), g.nodes.size() * 2);
            expect_near(g.tangents[1], vec3(0, 0, 1), 1e-6f);
            // The arc tangent comes normalised.
            EXPECT_NEAR(vec3_length(g.tangents[0]), 1.0f, 1e-5f);
        }
    }
}

TEST(solid_meshing, a_mirroring_output_matrix_negates_the_side_normals)
{
    // A mirror in x: one reflection reverses handedness.
    const mat4 mirror = scaling_matrix(vec3(-1, 1, 1));
    shared_pointer_template<line_class> line(unit_square());
    extrude(line.get(), vec3(0, 0, 1));
    solid_recorder plain(line.get());
    plain.in_output_space = true;
    plain.convert();
    solid_recorder mirrored(line.get());
    mirrored.in_output_space = true;
    mirrored.to_world = mirror;
    mirrored.from_world = mirror;
    mirrored.convert();
    ASSERT_EQ(plain.grids.size(), 1u);
    ASSERT_EQ(mirrored.grids.size(), 1u);
    for (size_t i = 0; i < plain.grids[0].nodes.size(); ++i) {
        const meshes_element_class& a = plain.grids[0].nodes[i];
        const meshes_element_class& b = mirrored.grids[0].nodes[i];
        expect_near(b.position, transform_point(a.position, mirror), 1e-6f);
        // Positions follow the mirror, but each normal is the negated image of the plain one; for
        // example (1, 0, 0) maps to (-1, 0, 0) and is negated back to (1, 0, 0).
        expect_near(b.normal, -transform_vector(a.normal, mirror), 1e-6f);
    }
}

// Whatever an output throws, the converter's state and the shape come back.
TEST(solid_meshing, state_comes_back_when_an_output_throws)
{
    // Throws after recording the output, at the throw_at-th polygon or on the wall grid, so the
    // exception leaves from inside whatever bracket that output sits in.
    struct thrower : solid_recorder {
        using solid_recorder::solid_recorder;
        void polygon(const polyline_list& outlines, const polyline* quad) override
        {
            solid_recorder::polygon(outlines, quad);
            // polygons counts from 1, so a throw_at of 0 never throws from polygon.
            if (++polygons == throw_at)
                throw std::runtime_error("output");
        }
        void meshes(meshes_class& grid) override
        {
            solid_recorder::meshes(grid);
            if (throw_in_meshes)
                throw std::runtime_error("output");
        }
        int32_t polygons = 0;
        int32_t throw_at = 0;
        bool throw_in_meshes = false;
    };
    struct row {
        const char* name;
        int sweep;
        int32_t throw_at;
        bool throw_in_meshes;
    };
    const row rows[] = {
        {"extrusion, first cap", 1, 1, false},
        {"extrusion, second cap", 1, 2, false},
        {"extrusion, wall", 1, 0, true},
        {"revolution, wall", 2, 0, true},
        {"revolution, start cap", 2, 1, false},
        {"revolution, end cap", 2, 2, false},
    };
    // A frame other than the identity, so a restore to the identity would be caught.
    const mat4 preset = translation_matrix(vec3(5, 6, 7));
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // A closed profile of three points off the axis, so both sweeps produce a wall and two
        // caps.
        shared_pointer_template<line_class> line(line_through({{1, 0, 0}, {2, 0, 0}, {2, 0, 1}}, true));
        if (r.sweep == 1)
            extrude(line.get(), vec3(0, 0, 1));
        else
            revolve(line.get(), 0, two_pi / 2);
        thrower converter(line.get());
        converter.throw_at = r.throw_at;
        converter.throw_in_meshes = r.throw_in_meshes;
        converter.surface_update = false;
        converter.mesh_flags = 3;
        converter.to_world = preset;
        converter.from_world = preset.inverse();
        EXPECT_THROW(converter.convert(), std::runtime_error);
        // The converter's flip, mesh flags, group state, bracket depth and both matrices must all
        // be back at their preset values.
        EXPECT_FALSE(converter.flip);
        EXPECT_EQ(converter.mesh_flags, 3);
        EXPECT_EQ(converter.solid_group_state, 2);
        EXPECT_EQ(converter.depth, 0);  // every set_matrix got its reset_matrix
        expect_near(converter.to_world, preset, 0);
        expect_near(converter.from_world, preset.inverse(), 0);
        // The sweep must leave the line's own control points as they were.
        ASSERT_EQ(line->control_points.count(), 3);
        expect_near(line->control_points[2].anchor_point, vec3(2, 0, 1), 0);
    }
}

// Caps of profiles whose runs share their end points divide into faces.
TEST(solid_meshing, caps_divide_into_faces)
{
    struct face_counter : solid_recorder {
        using solid_recorder::solid_recorder;
        // Returning false makes the converter divide caps into faces through face, after
        // set_point_count.
        bool wants_outlines() override { return false; }
        void face(bool flat, const list_template<int32_t>& corners, const list_template<vec3>&,
                  const list_template<vec2>*, const double[4]) override
        {
            EXPECT_TRUE(flat);
            // Every corner must index one of the points announced by set_point_count.
            for (int32_t c : corners)
                EXPECT_TRUE(c >= 0 && c < points);
            ++faces;
        }
        void set_point_count(int32_t n) override { points = n; }
        int32_t points = 0;
        int32_t faces = 0;
    };
    shared_pointer_template<line_class> line(line_through({{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}}, true));
    revolve(line.get(), 0, two_pi / 4);
    face_counter revolved(line.get());
    revolved.convert();
    EXPECT_GE(revolved.faces, 4);  // two caps of at least two triangles

    shared_pointer_template<line_class> square(unit_square());
    extrude(square.get(), vec3(0, 0, 1));
    face_counter extruded(square.get());
    extruded.convert();
    // Two caps of the unit square, each split into two triangles.
    EXPECT_EQ(extruded.faces, 4);
}

// Degenerate profiles: a closed line of two points, a disk of no angle.
TEST(solid_meshing, degenerate_profiles_mesh_without_faults)
{
    struct divided : solid_recorder {
        using solid_recorder::solid_recorder;
        bool wants_outlines() override { return false; }
    };
    for (int sweep : {1, 2}) {
        SCOPED_TRACE(sweep);
        shared_pointer_template<line_class> line(line_through({{1, 0, 0}, {2, 0, 1}}, true));
        shared_pointer_template<disk_class> disk(new disk_class(nullptr));
        // Setting to equal to from gives the disk no angle.
        disk->to = disk->from = 1.0f;
        for (shape_class* shape : {static_cast<shape_class*>(line.get()), static_cast<shape_class*>(disk.get())}) {
            if (sweep == 1)
                extrude(shape, vec3(0, 0, 1));
            else
                revolve(shape, 0, two_pi / 2);
            // Level 1 with face division; the test asks only that conversion returns with every
            // bracket closed.
            divided converter(shape, 1);
            converter.convert();
            EXPECT_EQ(converter.depth, 0);
        }
    }
}

namespace {

struct profile_point {
    int32_t run_length;
    bool smooth;
    vec3 position, tangent;
};

// Appends one run_record per point; run_length is set on a run's first point and is 0 on the
// points after it, and curved marks a smooth run.
void fill_profile(run_record_list& profile, std::initializer_list<profile_point> points)
{
    for (const profile_point& p : points) {
        run_record& r = profile[profile.append(1)];
        r.run_length = p.run_length;
        r.curved = p.smooth ? 1 : 0;
        r.position = p.position;
        r.tangent = p.tangent;
    }
}

// Records the area of each flat piece the caps are divided into.
struct cap_piece_recorder : solid_recorder {
    using solid_recorder::solid_recorder;
    bool wants_outlines() override { return false; }
    // Each cap starts afresh, so indices from one cap never read another cap's points.
    void begin_polygon_mesh() override { points.clear(); }
    void set_point(int32_t i, const vec3& p) override
    {
        // Grows the vector as needed, so a point can be stored at any index.
        points.resize(std::max(points.size(), size_t(i) + 1));
        points[size_t(i)] = p;
    }
    void face(bool, const list_template<int32_t>& corners, const list_template<vec3>&, const list_template<vec2>*,
              const double[4]) override
    {
        const vec3& a = points[size_t(corners[0])];
        // The length of the cross product of two edges from the first corner is twice the
        // triangle's area, near zero for a degenerate piece.
        areas.push_back(vec3_length((points[size_t(corners[1])] - a).cross(points[size_t(corners[2])] - a)));
    }
    std::vector<vec3> points;
    std::vector<float> areas;
};

// A quarter turn about z of the profile's points and tangents.
vec3 quarter_turned(const vec3& v)
{
    // (x, y, z) turns to (-y, x, z), a quarter turn counter-clockwise about z: (1, 0, 0) becomes
    // (0, 1, 0).
    return vec3(-v.y, v.x, v.z);
}

}  // namespace

// A smooth run of three points is three rows, one header; a sharp run of
// three points is two segments of two rows, a header each.
TEST(solid_meshing, row_starts_carry_the_column_count_and_their_run)
{
    // The line only carries the sweep; mesh_revolution meshes the profile passed to it, seven rows
    // here against the line's two points.
    shared_pointer_template<line_class> shape(line_through({{1, 0, 0}, {1, 0, 1}}, false));
    revolve(shape.get(), 0, two_pi / 4);
    run_record_list profile;
    fill_profile(profile, {{3, true, {1, 0, 0}, {0.5f, 0, 0.5f}},
                           {0, true, {1.2f, 0, 0.5f}, {0, 0, 1}},
                           {0, true, {1, 0, 1}, {-0.5f, 0, 0.5f}},
                           {3, false, {1, 0, 1}, {-1, 0, 1}},
                           {0, false, {0.5f, 0, 1.5f}, {0, 0, 1}},
                           {0, false, {0.5f, 0, 2}, {0, 0, 1}}});
    solid_recorder converter(shape.get());
    // mesh_revolution is called directly, so current_shape is set by hand.
    converter.current_shape = shape.get();
    mesh_revolution(converter, *shape->sweep, profile, false, false);
    ASSERT_EQ(converter.grids.size(), 1u);
    const grid_record& g = converter.grids[0];
    ASSERT_EQ(g.columns, 7);  // 3 + 2 x 3 - 2 profile rows
    ASSERT_EQ(g.rows, 2);     // a quarter turn at level 0: one step
    struct row {
        int32_t profile_row;
        int32_t run;  // 0: no header
    };
    // Headers fall on profile rows 0 (the smooth run of 3), 3 and 5 (the sharp run's two segments
    // of 2); the other rows carry none.
    for (const row& r : {row{0, 3}, row{1, 0}, row{2, 0}, row{3, 2}, row{4, 0}, row{5, 2}, row{6, 0}}) {
        SCOPED_TRACE(r.profile_row);
        const meshes_element_class& node = g.nodes[size_t(r.profile_row)];
        EXPECT_EQ(node.flags & 1, r.run ? 1 : 0);
        if (r.run) {
            // Every header spans the grid's 2 step rows.
            EXPECT_EQ(cell_header_rows(node.cell_header), 2);
            EXPECT_EQ(cell_header_columns(node.cell_header), r.run);
        } else {
            EXPECT_EQ(node.cell_header, 0u);
        }
    }
}

// The profile is laid into the axis frame's x-z plane by its farthest point:
// the same curve placed a quarter turn round the axis makes the same wall,
// normals included.
TEST(solid_meshing, a_profile_turned_about_the_axis_makes_the_same_wall)
{
    const profile_point curve[3] = {{3, true, {1, 0, 0}, {0.5f, 0, 0.5f}},
                                    {0, true, {1.5f, 0, 0.5f}, {0, 0, 1}},
                                    {0, true, {1, 0, 1}, {-0.5f, 0, 0.5f}}};
    std::vector<grid_record> walls;
    for (bool turned : {false, true}) {
        shared_pointer_template<line_class> shape(line_through({{1, 0, 0}, {1, 0, 1}}, false));
        revolve(shape.get(), 0, two_pi);
        run_record_list profile;
        // The profile is built point by point from the same curve, turned a quarter about z on the
        // second pass.
        for (const profile_point& p : curve)
            fill_profile(profile, {{p.run_length, p.smooth, turned ? quarter_turned(p.position) : p.position,
                                    turned ? quarter_turned(p.tangent) : p.tangent}});
        solid_recorder converter(shape.get());
        converter.current_shape = shape.get();
        mesh_revolution(converter, *shape->sweep, profile, false, false);
        ASSERT_EQ(converter.grids.size(), 1u);
        walls.push_back(converter.grids[0]);
    }
    ASSERT_EQ(walls[0].nodes.size(), walls[1].nodes.size());
    for (size_t i = 0; i < walls[0].nodes.size(); ++i) {
        SCOPED_TRACE(i);
        // Positions and normals agree to 1e-5, so where the curve sits round the axis does not
        // change the wall.
        expect_near(walls[1].nodes[i].position, walls[0].nodes[i].position, 1e-5f);
        expect_near(walls[1].nodes[i].normal, walls[0].nodes[i].normal, 1e-5f);
    }
}

// An extruded full disk's caps leave out the arc's closing point.
TEST(solid_meshing, an_extruded_disks_caps_drop_the_closing_point)
{
    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    disk->sweep.assign(new shape_modification_class);
    disk->sweep->kind = 1;
    disk->sweep->shape_block[2] = 1.0f;
    solid_recorder converter(disk.get());
    converter.convert();
    ASSERT_EQ(converter.grids.size(), 1u);
    ASSERT_EQ(converter.caps.size(), 2u);
    // One point fewer than the wall's rows: the repeated closing point is counted in the wall but
    // not in either cap.
    EXPECT_EQ(converter.caps[0].points, converter.grids[0].rows - 1);
    EXPECT_EQ(converter.caps[1].points, converter.grids[0].rows - 1);
}

// An extruded wall marks the first node of each profile run with the run's
// length and two rows, starting a segment where the run is smooth.
TEST(solid_meshing, extruded_walls_mark_their_runs)
{
    shared_pointer_template<disk_class> disk(new disk_class(nullptr));
    disk->sweep.assign(new shape_modification_class);
    disk->sweep->kind = 1;
    disk->sweep->shape_block[2] = 1.0f;
    shared_pointer_template<line_class> square(unit_square());
    square->sweep.assign(new shape_modification_class);
    square->sweep->kind = 1;
    square->sweep->shape_block[2] = 1.0f;
    struct row {
        const char* name;
        shape_class* shape;
        int32_t first_run;
        int32_t starts_segment;
    };
    // A first_run of -1 stands for the whole wall: the disk's one smooth run covers every row,
    // while the square's runs have 2 points each.
    const row rows[] = {{"disk: one smooth run", disk.get(), -1, 1}, {"square: sharp runs", square.get(), 2, 0}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        solid_recorder converter(r.shape);
        converter.convert();
        ASSERT_EQ(converter.grids.size(), 1u);
        const grid_record& g = converter.grids[0];
        const meshes_element_class& first = g.nodes[0];
        EXPECT_EQ(cell_header_rows(first.cell_header), r.first_run < 0 ? g.rows : r.first_run);
        EXPECT_EQ(cell_header_columns(first.cell_header), 2);
        // Only the disk's smooth run sets bit 1 to start a segment.
        EXPECT_EQ(first.flags & 1, r.starts_segment);
    }
}

// A closed sector of a disk, extruded, caps its pie without a zero-area piece:
// the arc's end, where the sharp run to the centre starts, is one corner.
TEST(solid_meshing, an_extruded_pie_caps_without_degenerate_pieces)
{
    shared_pointer_template<disk_class> pie(new disk_class(nullptr));
    // Setting to pi makes a half disk, whose sharp edges to the centre meet the arc at its end.
    pie->to = two_pi / 2;
    pie->sweep.assign(new shape_modification_class);
    pie->sweep->kind = 1;
    pie->sweep->shape_block[2] = 1.0f;
    cap_piece_recorder converter(pie.get());
    converter.convert();
    // An empty list would mean no face was emitted and the area check below would pass without
    // testing anything.
    ASSERT_FALSE(converter.areas.empty());
    for (float area : converter.areas)
        EXPECT_GT(area, 1e-4f);
}

// A closed profile of sharp runs repeats each corner where a run ends and the
// next begins: its revolved caps take each corner once, so no piece of either
// cap has zero area.
TEST(solid_meshing, revolved_caps_take_each_corner_once)
{
    shared_pointer_template<line_class> square(line_through({{1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}}, true));
    revolve(square.get(), 0, two_pi / 2);
    // The half turn leaves two caps, each divided into flat pieces through face.
    cap_piece_recorder converter(square.get());
    converter.convert();
    ASSERT_EQ(converter.areas.size(), 4u);  // two triangles for each square cap
    for (float area : converter.areas)
        EXPECT_GT(area, 1e-4f);
}
