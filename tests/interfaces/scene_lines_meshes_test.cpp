// Lines, outline contours and polygon meshes built point by point through
// the scene interface inside a creation session, and the mesh operations on
// the active polygon mesh.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "foundation/lock_guard.h"
#include "foundation/shared_object_class.h"
#include "geometry/meshes_class.h"
#include "interfaces/contour_builder.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/meshes_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/child_range.h"
#include "scene/master_surfaces.h"
#include "scene/part_class.h"
#include "support/expect_zolve_error.h"
#include "support/interface_fixture.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

// Source tag that the scene interface's refusals carry; expect_zolve_error_in checks it together
// with the error code, so a refusal raised elsewhere, such as in the mesh code, fails the check.
constexpr const char* here = "source/sceneinterface";

// Fixture that adds a scene interface bound to the fixture's figure on top of interface_test, plus
// helpers that reach into that figure's creation session.
struct scene_building : interface_test {
    interface_pointer_template<scene_interface> scene{make_scene_interface(&figure)};
    // Gives tests direct access to the session record. Its line, contour and polygon_mesh fields
    // show what is under construction, and a null field means nothing of that kind is being built.
    creation_session_record& session() { return figure.creation_session; }
    std::vector<contour_point> contour_points()
    {
        // Reads session().contour without a check, so call it only while a contour builder exists.
        // The copy keeps an earlier result intact when more points are appended later.
        const auto& points = session().contour->points;
        return std::vector<contour_point>(points.begin(), points.end());
    }
    // A polygon mesh in the tree with n vertices along y, selected.
    polygon_mesh_class* active_mesh(int n)
    {
        polygon_mesh_class* mesh = add_mesh(root(), n);
        // Selecting the mesh makes it the active shape, which the mesh calls extend when no
        // session is building a mesh.
        select(mesh);
        return mesh;
    }
};

const vec3 origin{0, 0, 0};

// A rows x columns grid over its own reference; the interface holds it.
interface_pointer_template<meshes_interface> grid_interface(int32_t rows, int32_t columns, bool closed_across)
{
    // Each node sits at x = column, y = row, so a 2 x 2 grid covers (0,0), (1,0), (0,1) and (1,1).
    // set_size must run before node() is used.
    auto* grid = new meshes_class;
    grid->set_size(rows, columns);
    grid->closed_across = closed_across ? 1 : 0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            grid->node(r, c).position = vec3(float(c), float(r), 0.0f);
    auto* held = new meshes_interface(grid);
    held->AddRef();
    return interface_pointer_template<meshes_interface>(held);
}

// Compares component by component within 1e-3, because handle points computed as thirds, such as
// 8/3, are not exact in float.
void expect_near(const vec3& actual, const vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

// ---- Lines

TEST_F(scene_building, a_line_of_three_plain_points_is_linked_selected_and_undone_with_its_session)
{
    // A sphere added and selected first lets the test see the selection move to the new line, and
    // see the undo leave the sphere in place.
    sphere_class* before = add_sphere(root(), "before");
    select(before);
    // Counted before the session so the whole session, from begin to end, can be checked to add
    // exactly one undo step.
    const int32_t steps = figure.undo_manager.step_count();
    scene->begin_creating();
    // The true flag here is what the finished line later reports through is_closed.
    shape_class* made = scene->begin_line("path", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), nullptr);  // not in the tree while it is built
    for (int i = 0; i < 3; ++i)
        scene->append_control_point(vec3{float(i), 0, 0}, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(scene->get_line_point_count(), 3);
    scene->end_line();
    EXPECT_EQ(session().line, nullptr);
    // After end_line the insertion point is the finished line, so the next thing built in this
    // session would follow it.
    EXPECT_EQ(scene->get_insertion_point(), made);
    scene->end_creating();

    auto* line = static_cast<line_class*>(made);
    // The line is linked after the existing sphere only once the session ends.
    EXPECT_EQ(names(root()), (std::vector<std::string>{"before", "path"}));
    EXPECT_EQ(figure.first_selected(), made);
    EXPECT_TRUE(line->is_closed());
    EXPECT_FALSE(line->is_hole());
    ASSERT_EQ(line->control_points.count(), 3);
    for (const control_point_class& point : line->control_points) {
        EXPECT_EQ(point.handle_kind, handle_kind_none);
        EXPECT_EQ(point.lateral_kind, handle_kind_none);
    }
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);
    figure.undo_manager.undo();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"before"}));
}

TEST_F(scene_building, handle_pairs_take_their_kind_by_the_control_point_rule)
{
    const vec3 p{10, 0, 0};
    const vec3 left{5, 0, 0}, right{15, 0, 0}, up{10, 5, 0};
    // Each case gives a handle pair a, b for the point p = (10,0,0), the kind expected and, when
    // that kind is not none, the in and out handle points expected. For example, left (5,0,0) and
    // right (15,0,0) lie on opposite sides of p and give linked handles, while left and up
    // (10,5,0) form a right angle and give independent ones.
    struct {
        const char* name;
        const vec3* a;
        const vec3* b;
        int32_t kind;
        vec3 in, out;
    } const cases[] = {
        {"both missing", nullptr, nullptr, handle_kind_none, p, p},
        {"both on the position", &p, &p, handle_kind_none, p, p},
        {"opposite", &left, &right, handle_kind_linked, left, right},
        {"at a right angle", &left, &up, handle_kind_independent, left, up},
        {"one missing stands at the position", &up, nullptr, handle_kind_linked, up, p},
    };
    scene->begin_creating();
    scene->begin_line(nullptr, false);
    for (const auto& c : cases) {
        // The same pair given first and second.
        scene->append_control_point(p, c.a, c.b, c.a, c.b);
        // end() - 1 is the point just appended, since every case appends one point to the same
        // open line.
        const control_point_class& point = *(session().line->control_points.end() - 1);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(point.handle_kind, c.kind);
        EXPECT_EQ(point.lateral_kind, c.kind);
        if (c.kind != handle_kind_none) {
            EXPECT_EQ(point.in_handle_point, c.in);
            EXPECT_EQ(point.out_handle_point, c.out);
            EXPECT_EQ(point.lateral_in_handle_point, c.in);
            EXPECT_EQ(point.lateral_out_handle_point, c.out);
        }
    }
    scene->end_line();
    scene->end_creating();
}

TEST_F(scene_building, line_operations_need_a_session_and_one_thing_built_at_a_time)
{
    // With no session begun, every begin call is refused.
    expect_zolve_error_in(414, here, [&] { scene->begin_line(nullptr, false); });
    expect_zolve_error_in(414, here, [&] { scene->begin_contour(nullptr, false); });
    expect_zolve_error_in(414, here, [&] { scene->begin_polygon_mesh(nullptr); });
    scene->begin_creating();
    // Inside a session but with nothing begun, each call that works on a line, contour or mesh
    // under construction is refused.
    const std::function<void()> need_a_line[] = {
        [&] { scene->append_control_point(origin, nullptr, nullptr, nullptr, nullptr); },
        [&] { scene->end_line(); },
        [&] { scene->abandon_line(); },
        [&] { scene->get_line_point_count(); },
        [&] { scene->append_contour_point(true, 0, 0, 0); },
        [&] { scene->end_contour(); },
        [&] { scene->end_polygon_mesh(); },
    };
    for (const auto& call : need_a_line)
        expect_zolve_error_in(414, here, call);

    scene->begin_line(nullptr, false);
    // While one line is open, nothing else may begin.
    expect_zolve_error_in(414, here, [&] { scene->begin_line(nullptr, false); });
    expect_zolve_error_in(414, here, [&] { scene->begin_contour(nullptr, false); });
    expect_zolve_error_in(414, here, [&] { scene->begin_polygon_mesh(nullptr); });
    // A plain line has no contour builder.
    expect_zolve_error_in(414, here, [&] { scene->append_contour_point(true, 0, 0, 0); });
    scene->end_line();
    // The returned number counts what this session has begun, the new mesh included: 1 for a first
    // mesh in the mesh test, 2 here after the line.
    EXPECT_EQ(scene->begin_polygon_mesh(nullptr), 2);  // the line is listed too
    // An open mesh refuses both a second mesh and a line until end_polygon_mesh.
    expect_zolve_error_in(414, here, [&] { scene->begin_polygon_mesh(nullptr); });
    expect_zolve_error_in(414, here, [&] { scene->begin_line(nullptr, false); });
    scene->end_polygon_mesh();
    scene->end_creating();
}

TEST_F(scene_building, an_abandoned_line_and_what_a_session_leaves_unfinished_are_released)
{
    // Baseline of live shared objects, so the abandoned line can be shown to release everything it
    // made, its control point included.
    const int32_t live = live_shared_objects();
    scene->begin_creating();
    scene->begin_line("gone", false);
    scene->append_control_point(origin, nullptr, nullptr, nullptr, nullptr);
    scene->abandon_line();
    EXPECT_EQ(live_shared_objects(), live);
    scene->begin_line("kept", false);  // a new one may begin
    scene->end_line();
    scene->end_creating();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"kept"}));

    // A session ended with a contour or a mesh under construction drops it
    // unlinked; the next session begins anew.
    const int32_t live_after_line = live_shared_objects();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int32_t steps = figure.undo_manager.step_count();
        scene->begin_creating();
        if (round == 0) {
            scene->begin_contour("unfinished", false);
            scene->append_contour_point(true, 0, 0, 0);
        } else {
            scene->begin_polygon_mesh("unfinished");
            scene->add_mesh_vertex(origin);
        }
        // Ending the session with the contour or mesh still open clears all three session fields,
        // releases what was built and adds no undo step, as the checks below expect.
        scene->end_creating();
        EXPECT_EQ(session().line, nullptr);
        EXPECT_EQ(session().polygon_mesh, nullptr);
        EXPECT_EQ(session().contour, nullptr);
        EXPECT_EQ(live_shared_objects(), live_after_line);
        EXPECT_EQ(figure.undo_manager.step_count(), steps);
    }
    scene->begin_creating();
    // A contour ended with no points still becomes a line in the tree, placed after "kept".
    scene->begin_contour("again", false);
    scene->end_contour();
    scene->end_creating();
    EXPECT_EQ(names(root()), (std::vector<std::string>{"kept", "again"}));
}

TEST_F(scene_building, a_closing_figure_releases_what_its_session_builds)
{
    // The check after the block expects the second figure, its interface and the contour left open
    // in its session all to be released.
    const int32_t live = live_shared_objects();
    {
        auto* other = new figure_class;
        interface_pointer_template<scene_interface> other_scene(make_scene_interface(other));
        other_scene->begin_creating();
        other_scene->begin_contour(nullptr, true);
        other_scene->append_contour_point(true, 1, 2, 3);
        // The figure is deleted while its session still has the contour open and its interface is
        // still held; the interface pointer is dropped only when the block ends.
        delete other;
    }
    EXPECT_EQ(live_shared_objects(), live);
}

TEST_F(scene_building, a_line_goes_into_a_surface_part_but_never_into_the_master_surface_part)
{
    scene->begin_creating();
    // While a surface part is open, the line is created inside it.
    shape_class* surface = scene->begin_surface_part("surface");
    scene->begin_line("inside", false);
    scene->end_line();
    scene->end_surface_part();
    scene->end_creating();
    EXPECT_EQ(names(surface), (std::vector<std::string>{"inside"}));

    shape_class* master = scene->create_master_surface(nullptr);
    ASSERT_NE(master, nullptr);
    // Creating at a master surface places new shapes outside it. The line goes to the root,
    // directly after the master surface's parent.
    scene->begin_creating_at(master);
    shape_class* line = scene->begin_line("outside", false);
    scene->end_line();
    scene->end_creating();
    EXPECT_EQ(line->parent(), root());
    EXPECT_EQ(line->previous_sibling(), master->parent());
}

// ---- Contours

TEST_F(scene_building, contour_points_alternate_between_on_and_off_the_curve)
{
    scene->begin_creating();
    scene->begin_contour(nullptr, false);
    // Three on-curve points in a row.
    scene->append_contour_point(true, 0, 0, 0);
    scene->append_contour_point(true, 4, 0, 0);
    scene->append_contour_point(true, 4, 4, 0);
    std::vector<contour_point> points = contour_points();
    // A midpoint is inserted as an off-curve point between each two consecutive on-curve points:
    // (2,0) between (0,0) and (4,0), and (4,2) between (4,0) and (4,4). This gives five points,
    // with the on-curve ones at even indices.
    ASSERT_EQ(points.size(), 5u);
    const float expected_x[] = {0, 2, 4, 4, 4};
    const float expected_y[] = {0, 0, 0, 2, 4};
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(points[i].on_curve, i % 2 == 0 ? 1 : 0);
        // The inserted midpoints are off-curve but not marked implied.
        EXPECT_EQ(points[i].implied, 0);
        EXPECT_EQ(points[i].x, expected_x[i]);
        EXPECT_EQ(points[i].y, expected_y[i]);
    }
    // abandon_line drops the line but leaves the contour builder, which end_creating then
    // discards, so the next session starts with an empty builder.
    scene->abandon_line();
    scene->end_creating();

    scene->begin_creating();
    scene->begin_contour(nullptr, false);
    // off, on, off, off, on: the first is dropped, an implied on-curve point
    // goes between the two off-curve ones.
    scene->append_contour_point(false, 9, 9, 9);
    EXPECT_TRUE(contour_points().empty());
    scene->append_contour_point(true, 0, 0, 0);
    scene->append_contour_point(false, 2, 0, 0);
    scene->append_contour_point(false, 2, 2, 0);
    scene->append_contour_point(true, 0, 2, 0);
    points = contour_points();
    ASSERT_EQ(points.size(), 5u);
    const int on_curve[] = {1, 0, 1, 0, 1};
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].on_curve, on_curve[i]) << i;
    // The implied point is the midpoint of the two off-curve points (2,0) and (2,2), which is
    // (2,1).
    EXPECT_EQ(points[2].implied, 1);
    EXPECT_EQ(points[2].x, 2.0f);
    EXPECT_EQ(points[2].y, 1.0f);
    EXPECT_EQ(points[4].implied, 0);
    scene->end_contour();
    scene->end_creating();
}

TEST_F(scene_building, a_square_of_four_corners_becomes_a_closed_line_of_four_points)
{
    scene->begin_creating();
    // The true flag gives a line that reports itself both closed and a hole.
    auto* line = static_cast<line_class*>(scene->begin_contour("square", true));
    const vec3 corners[4] = {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 0}};
    for (const vec3& c : corners)
        scene->append_contour_point(true, c.x, c.y, c.z);
    scene->end_contour();
    EXPECT_EQ(session().contour, nullptr);
    EXPECT_EQ(session().line, nullptr);
    scene->end_creating();

    ASSERT_EQ(line->parent(), root());
    EXPECT_TRUE(line->is_closed());
    EXPECT_TRUE(line->is_hole());
    ASSERT_EQ(line->control_points.count(), 4);
    const control_point_class* points = line->control_points.begin();
    // Corner 1: its neighbours are the inserted midpoints (3, 0) and (6, 3).
    EXPECT_EQ(points[1].position(), corners[1]);
    EXPECT_EQ(points[1].handle_kind, handle_kind_independent);
    // The in handle lies two thirds of the way from the corner (6,0) to the midpoint (3,0), at x =
    // 6 - 2 = 4. The out handle lies two thirds of the way toward (6,3), at (6,2).
    expect_near(points[1].in_handle_point, vec3(4, 0, 0));
    expect_near(points[1].out_handle_point, vec3(6, 2, 0));
    // Corner 0 after corner 3: no midpoint between them, so its in handle
    // lies two thirds of the way to corner 3 itself.
    expect_near(points[0].in_handle_point, vec3(0, 4, 0));
    // The out handle heads toward the midpoint (3,0); two thirds of 3 is 2.
    expect_near(points[0].out_handle_point, vec3(2, 0, 0));
    EXPECT_EQ(points[0].lateral_kind, handle_kind_none);
}

TEST_F(scene_building, a_repeated_first_point_ends_the_contour_and_implied_points_get_linked_handles)
{
    scene->begin_creating();
    auto* line = static_cast<line_class*>(scene->begin_contour(nullptr, false));
    // A quadratic circle-ish outline: four off-curve points with implied
    // on-curve points between, then the first on-curve point repeated.
    scene->append_contour_point(true, 0, -4, 0);
    scene->append_contour_point(false, 4, -4, 0);
    scene->append_contour_point(false, 4, 4, 0);
    scene->append_contour_point(false, -4, 4, 0);
    scene->append_contour_point(false, -4, -4, 0);
    // Repeating (0,-4) closes the outline instead of adding a fifth point. Four control points
    // result: (0,-4) and the implied points (4,0), (0,4) and (-4,0).
    scene->append_contour_point(true, 0, -4, 0);
    scene->end_contour();
    scene->end_creating();
    ASSERT_EQ(line->control_points.count(), 4);
    const control_point_class* points = line->control_points.begin();
    // Only the starting on-curve point has independent handles; the three implied points get
    // linked ones.
    EXPECT_EQ(points[0].handle_kind, handle_kind_independent);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(points[i].handle_kind, handle_kind_linked) << i;
    expect_near(points[1].position(), vec3(4, 0, 0));
    // Two thirds of the way from (4,0) toward the off-curve point (4,-4) gives y = -8/3.
    expect_near(points[1].in_handle_point, vec3(4, -8.0f / 3.0f, 0));
}

TEST_F(scene_building, a_second_contour_is_refused_before_a_line_is_begun)
{
    scene->begin_creating();
    scene->begin_contour(nullptr, false);
    scene->abandon_line();  // the builder stays
    // The builder from the first begin_contour is still held, so a second contour is refused even
    // though no line is open.
    expect_zolve_error_in(414, here, [&] { scene->begin_contour(nullptr, false); });
    EXPECT_EQ(session().line, nullptr);
    scene->end_creating();
    // end_creating discards the builder left behind.
    EXPECT_EQ(session().contour, nullptr);
}

// ---- Polygon meshes

TEST_F(scene_building, a_mesh_built_face_by_face_is_linked_and_undone_with_its_session)
{
    const int32_t steps = figure.undo_manager.step_count();
    scene->begin_creating();
    EXPECT_EQ(scene->begin_polygon_mesh("mesh"), 1);
    for (int i = 0; i < 5; ++i)
        scene->add_mesh_vertex(vec3{float(i % 3), float(i / 3), 0});
    // Inside a session, a quad whose last two corners are the same vertex is stored with three
    // corners, as faces[0] shows below.
    scene->add_mesh_quad(0, 1, 2, 2);  // the triangle (0, 1, 2)
    scene->add_mesh_triangle(2, 2, 4);  // nothing, silently
    scene->add_mesh_quad(0, 1, 4, 3);
    const int32_t pentagon[] = {0, 1, 2, 4, 3};
    // A five-corner face given as an index array.
    scene->add_mesh_face(5, pentagon);
    scene->rebuild_mesh_edges();
    scene->set_mesh_smoothing_angle(60.0f);
    // Taken while the session still holds the mesh, for the checks made after the session ends.
    polygon_mesh_class* mesh = session().polygon_mesh;
    scene->end_polygon_mesh();
    scene->end_creating();

    ASSERT_EQ(mesh->parent(), root());
    EXPECT_EQ(figure.first_selected(), mesh);
    ASSERT_EQ(mesh->mesh.faces.count, 3);
    EXPECT_EQ(mesh->mesh.faces[0].corner_count(), 3);
    EXPECT_EQ(mesh->mesh.faces[1].corner_count(), 4);
    EXPECT_EQ(mesh->mesh.faces[2].corner_count(), 5);
    EXPECT_GT(mesh->mesh.edges.count, 0);
    EXPECT_FLOAT_EQ(mesh->mesh.threshold, 60.0f);
    // The threshold is kept in degrees alongside its cosine: cos 60° = 0.5.
    EXPECT_NEAR(mesh->mesh.threshold_cosine, 0.5f, 1e-5f);
    // The whole build is one undo step, and undoing it leaves the root empty.
    EXPECT_EQ(figure.undo_manager.step_count(), steps + 1);
    figure.undo_manager.undo();
    EXPECT_TRUE(names(root()).empty());
}

TEST_F(scene_building, face_and_edge_indices_outside_the_vertices_are_refused)
{
    scene->begin_creating();
    scene->begin_polygon_mesh(nullptr);
    // Nine vertices, so valid indices run from 0 to 8, and both 9 and -1 lie outside.
    for (int i = 0; i < 9; ++i)
        scene->add_mesh_vertex(vec3{float(i), float(i * i), 0});
    const int32_t three[] = {0, 1, 9};
    const int32_t negative[] = {0, -1, 2};
    // Each call names a vertex outside 0..8, gives fewer than three corners, or gives no index
    // array. Every one is refused by the scene interface.
    const std::function<void()> refused[] = {
        [&] { scene->add_mesh_triangle(0, 1, 9); },
        [&] { scene->add_mesh_triangle(-1, 1, 2); },
        [&] { scene->add_mesh_quad(0, 1, 2, 9); },
        [&] { scene->add_mesh_face(3, three); },
        [&] { scene->add_mesh_face(3, negative); },
        [&] { scene->add_mesh_face(2, three); },
        [&] { scene->add_mesh_face(0, nullptr); },
        [&] { scene->add_mesh_face(3, nullptr); },
        [&] { scene->add_mesh_edge(0, 9); },
        [&] { scene->add_mesh_edge(-1, 0); },
    };
    for (const auto& call : refused)
        expect_zolve_error_in(414, here, call);
    // The same vertex twice is the mesh code's refusal.
    expect_zolve_error_in(414, "polygonmesh.cpp", [&] { scene->add_mesh_edge(3, 3); });
    // No refused call left a face or edge behind.
    EXPECT_EQ(session().polygon_mesh->mesh.faces.count, 0);
    EXPECT_EQ(session().polygon_mesh->mesh.edges.count, 0);
    // A valid edge between the first and last vertex is accepted.
    scene->add_mesh_edge(0, 8);
    EXPECT_EQ(session().polygon_mesh->mesh.edges.count, 1);
    scene->end_polygon_mesh();
    scene->end_creating();
}

TEST_F(scene_building, a_grid_adds_its_vertices_cells_and_sides)
{
    // An open 3 x 4 grid has 2 x 3 = 6 cells, and 3 x 3 row sides plus 2 x 4 column sides make 17
    // edges. Closed across, the last row joins the first, giving 3 x 3 = 9 cells and 9 + 3 x 4 =
    // 21 edges.
    struct {
        int32_t rows, columns;
        bool closed;
        int32_t faces, edges;
    } const cases[] = {
        {3, 4, false, 6, 17},
        {3, 4, true, 9, 21},
        {1, 4, true, 0, 3},  // one row closed on itself would join each vertex to itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns) + (c.closed ? " closed" : ""));
        scene->begin_creating();
        scene->begin_polygon_mesh(nullptr);
        scene->add_mesh_vertex(origin);  // the grid's vertices come after this one
        auto grid = grid_interface(c.rows, c.columns, c.closed);
        scene->add_mesh_grid(grid.get());
        scene->add_mesh_grid(nullptr);  // nothing
        const polygon_mesh_data& mesh = session().polygon_mesh->mesh;
        // One origin vertex plus every grid node.
        EXPECT_EQ(mesh.vertices.count, 1 + c.rows * c.columns);
        EXPECT_EQ(mesh.faces.count, c.faces);
        EXPECT_EQ(mesh.edges.count, c.edges);
        if (c.faces > 0) {
            const polygon_mesh_face& first = mesh.faces[0];
            ASSERT_EQ(first.corner_count(), 4);
            // The first cell's corners are grid nodes (0,0), (0,1), (1,1) and (1,0), each shifted
            // by one for the origin vertex; with four columns that is 1, 2, 6, 5.
            EXPECT_EQ(first.corner(0), 1);
            EXPECT_EQ(first.corner(1), 2);
            EXPECT_EQ(first.corner(2), 2 + c.columns);
            EXPECT_EQ(first.corner(3), 1 + c.columns);
        }
        if (c.closed && c.faces > 0) {
            // The last row of cells wraps to the first row of vertices.
            const polygon_mesh_face& last = mesh.faces[c.faces - 1];
            // For 3 x 4, the last cell runs from row 2 back to row 0, and its third corner is node
            // (0,3), index 1 + 3 = 4.
            EXPECT_EQ(last.corner(2), 1 + c.columns - 1);
        }
        for (const mesh_edge& edge : mesh.edges)
            EXPECT_NE(edge.vertex0, edge.vertex1);
        scene->end_polygon_mesh();
        scene->end_creating();
    }
}

TEST_F(scene_building, the_active_mesh_is_extended_without_a_session_under_the_scene_lock)
{
    // Four vertices and no session, so the calls below act on the selected mesh.
    polygon_mesh_class* mesh = active_mesh(4);
    scene->add_mesh_vertex(vec3{5, 5, 5});
    EXPECT_EQ(mesh->mesh.vertices.count, 5);
    scene->add_mesh_quad(0, 1, 2, 3);
    scene->add_mesh_quad(1, 2, 4, 4);  // here the four corners as given
    scene->add_mesh_triangle(0, 2, 4);
    ASSERT_EQ(mesh->mesh.faces.count, 3);
    ASSERT_EQ(mesh->mesh.faces[1].corner_count(), 4);
    // Unlike inside a session, the active mesh keeps the repeated corner, so the fourth corner
    // reads 4.
    EXPECT_EQ(mesh->mesh.faces[1].corner(3), 4);
    scene->set_mesh_smoothing_angle(30.0f);
    EXPECT_FLOAT_EQ(mesh->mesh.threshold, 30.0f);
    // cos 30° ≈ 0.866.
    EXPECT_NEAR(mesh->mesh.threshold_cosine, 0.866f, 1e-3f);
    scene->rebuild_mesh_edges();
    EXPECT_GT(mesh->mesh.edges.count, 0);
    const int32_t faces = mesh->mesh.faces.count;
    // A 2 x 2 grid adds four vertices and a single cell.
    auto grid = grid_interface(2, 2, false);
    {
        // While a rendering holds the lock, the grid waits.
        std::atomic<bool> added{false};
        std::thread adder;
        {
            // The lock is held on this thread while the other thread calls add_mesh_grid, so that
            // call can finish only after the lock is released at the end of this block.
            lock_guard held(&figure.scene_lock, "scene_lines_meshes_test", __LINE__);
            adder = std::thread([&] {
                scene->add_mesh_grid(grid.get());
                added = true;
            });
            // The pause gives the other thread time to reach the lock; the flag must still be
            // false by then.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_FALSE(added.load());
        }
        // Joined after the lock is released, so the grid has been added by the time the checks
        // below run.
        adder.join();
    }
    // The 5 vertices plus the grid's 4 make 9, and the grid's single cell adds one face.
    EXPECT_EQ(mesh->mesh.vertices.count, 9);
    EXPECT_EQ(mesh->mesh.faces.count, faces + 1);

    // Nothing built and the active shape no mesh: refused.
    select(add_sphere(root(), "ball"));
    const std::function<void()> refused[] = {
        [&] { scene->add_mesh_vertex(origin); },
        [&] { scene->add_mesh_edge(0, 1); },
        [&] { scene->add_mesh_triangle(0, 1, 2); },
        [&] { scene->set_mesh_smoothing_angle(10.0f); },
        [&] { scene->rebuild_mesh_edges(); },
        [&] { scene->add_mesh_grid(grid.get()); },
    };
    for (const auto& call : refused)
        expect_zolve_error_in(414, here, call);
}

TEST(scene_mesh_quad, a_quad_whose_last_two_corners_are_one_renders_as_its_triangle)
{
    // The active mesh keeps the four corners: the face must still behave as
    // the triangle of the first three wherever the mesh is used.
    const auto make_and_render = [](bool quad) {
        // A fresh scene for each render, so the quad and the triangle are drawn under the same
        // conditions.
        starter_scene scene;
        scene.light_from(scene.eye - scene.target);
        // right and up span the plane facing the eye, so the three vertices form a triangle seen
        // face on, sized at 0.3 times the eye distance.
        const vec3 axis = (scene.target - scene.eye).normalized();
        const vec3 right = vec3_cross(axis, vec3{0, 1, 0}).normalized();
        const vec3 up = vec3_cross(right, axis);
        const float r = 0.3f * vec3_length(scene.target - scene.eye);
        auto* mesh = new polygon_mesh_class(&scene.figure);
        for (const vec3& corner : {scene.target + right.scaled(r), scene.target + up.scaled(r),
                                   scene.target - right.scaled(r)})
            mesh->mesh.add_vertex(mesh_vertex(corner, 1.0f));
        auto* surface = new texture_class();
        surface->highlight = 0.0f;
        mesh->surface = surface;
        set_shape_base_color(mesh, rgb(0.6f, 0.6f, 0.6f), 1.0f);
        scene.figure.root_part->insert_child(mesh, -1);
        scene.figure.selection = shape_list::from_shape(mesh);
        interface_pointer_template<scene_interface> interface(make_scene_interface(&scene.figure));
        if (quad)
            interface->add_mesh_quad(0, 1, 2, 2);
        else
            interface->add_mesh_triangle(0, 1, 2);
        interface->rebuild_mesh_edges();
        EXPECT_EQ(mesh->mesh.faces[0].corner_count(), quad ? 4 : 3);
        mesh->mesh.compute_normals();
        const shared_pointer_template<offscreen_class> image = render_figure(scene.figure, scene.setting).image;
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < scene.setting.height; ++y)
            for (int32_t x = 0; x < scene.setting.width; ++x)
                pixels.push_back(image->get_pixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> quad = make_and_render(true);
    const std::vector<uint32_t> triangle = make_and_render(false);
    // The first pixel is taken as the background. More than 100 pixels differing from it show the
    // triangle was drawn, so matching images are not just two empty ones.
    const uint32_t empty = triangle.front();
    EXPECT_GT(std::count_if(triangle.begin(), triangle.end(), [&](uint32_t p) { return p != empty; }), 100);
    int32_t differing = 0;
    for (size_t i = 0; i < quad.size(); ++i)
        differing += quad[i] != triangle[i];
    EXPECT_EQ(differing, 0);
}
