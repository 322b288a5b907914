// Drags of the modify tool on control points and handles in the real
// modelling window: the points move or turn from the state at the press, and
// each drag is one undo action that puts every touched point back.

#include <gtest/gtest.h>

#include <cmath>

#include "compat/gl/gl_context.h"
#include "compat/keyboard.h"
#include "platform/mouse_tracker_class.h"
#include "platform/opengl_scope_class.h"
#include "scene/line_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "scene/undo/undo_manager_class.h"
#include "scene/wireframe_drawing.h"
#include "support/picture_comparison.h"
#include "tools/handle_drags.h"
#include "tools/point_drags.h"
#include "views/modelling_window_fixture.h"

namespace {

// Builds a control point at `at` with a linked pair of handles stored exactly as given. Nothing
// checks that the two handles are opposite each other.
control_point_class linked_point(const vec3& at, const vec3& in, const vec3& out)
{
    control_point_class p(at);
    p.handle_kind = handle_kind_linked;
    p.in_handle_point = in;
    p.out_handle_point = out;
    return p;
}

void expect_near(const vec3& a, const vec3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// TearDown releases Shift and clears the active tracker before the base teardown. A case that
// fails part way therefore leaves no key held down and no tracker behind.
class point_handle_drags_test : public modelling_window_test {
protected:
    void TearDown() override
    {
        set_key_down(VK_SHIFT, false);
        active_tracker_holder::set(nullptr);
        modelling_window_test::TearDown();
    }
    // Appends the points in order to a new line in the figure, then selects that line. Each call
    // adds another line.
    line_class* line_of(std::initializer_list<control_point_class> points)
    {
        auto* line = add(new line_class(figure_));
        for (const control_point_class& p : points)
            line->control_points.append(p);
        select(line);
        return line;
    }
    // The drag's steps as the tracker runs them: begin, the moves, the release.
    template <typename Drag> void run(Drag& drag, std::initializer_list<vec3> moves)
    {
        drag.begin();
        for (const vec3& p : moves) {
            drag.current_point = p;
            drag.update(p, 0, 0);
            drag.moved_flag = 1;
        }
        drag.end();
    }
    undo_manager_class& undo() { return figure_->undo_manager; }
    pixel_buffer shown() { return window_pixels(window_->host_window()); }
    // The window's first overlay also settles the 3-D cursor: done once
    // before the pictures that are compared.
    void settle_first_overlay()
    {
        // A drag of the first selected shape that starts and stays at the origin, so only the
        // overlay work runs and no geometry changes.
        control_point_dragging_class drag(window_, figure_->selection.unchecked(0), 0, point{400, 300}, 0, 2,
                                          vec3(0, 0, 0), nullptr);
        drag.begin();
        drag.update(vec3(0, 0, 0), 0, 0);
        drag.end();
    }
};

// Points 0 and 2 of a and point 1 of b are selected, so single_shape is 0. Moving to (3,1,0) and
// then (5,-3,0) offsets each selected point by (5,-3,0) only: (20,0,0) goes to (25,-3,0) and
// (10,30,0) to (15,27,0). The whole drag is one undo step holding one entry.
TEST_F(point_handle_drags_test, three_points_of_two_lines_move_as_one_action_that_undo_restores)
{
    line_class* a = line_of({control_point_class(vec3(0, 0, 0)), control_point_class(vec3(10, 0, 0)),
                             control_point_class(vec3(20, 0, 0))});
    line_class* b = line_of({control_point_class(vec3(0, 30, 0)), control_point_class(vec3(10, 30, 0))});
    a->control_points[0].selected = 1;
    a->control_points[2].selected = 1;
    b->control_points[1].selected = 1;
    control_point_dragging_class drag(window_, a, 0, point{400, 300}, 0, 2, vec3(0, 0, 0), nullptr);
    EXPECT_EQ(drag.single_shape, 0);
    // Only the total displacement counts.
    run(drag, {vec3(3, 1, 0), vec3(5, -3, 0)});
    expect_near(a->control_points[0].position(), vec3(5, -3, 0));
    expect_near(a->control_points[1].position(), vec3(10, 0, 0));
    expect_near(a->control_points[2].position(), vec3(25, -3, 0));
    expect_near(b->control_points[1].position(), vec3(15, 27, 0));
    ASSERT_EQ(undo().step_count(), 1);
    EXPECT_EQ(undo().steps.last().count(), 1);

    undo().undo();
    EXPECT_EQ(a->control_points[0].position(), vec3(0, 0, 0));
    EXPECT_EQ(a->control_points[2].position(), vec3(20, 0, 0));
    EXPECT_EQ(b->control_points[1].position(), vec3(10, 30, 0));
    // The unselected first point of b is checked too; it was never moved and still reads (0,30,0)
    // after undo.
    EXPECT_EQ(b->control_points[0].position(), vec3(0, 30, 0));
}

TEST_F(point_handle_drags_test, a_press_without_a_move_records_nothing)
{
    line_class* a = line_of({control_point_class(vec3(0, 0, 0))});
    a->control_points[0].selected = 1;
    control_point_dragging_class drag(window_, a, 0, point{400, 300}, 0, 2, vec3(0, 0, 0), nullptr);
    run(drag, {});
    // begin and end with no move in between leave the undo stack empty.
    EXPECT_EQ(undo().step_count(), 0);
}

// The out handle starts at (10,0,0). Without Shift it goes to the drag point, and the in handle
// keeps its length 10 while pointing the opposite way. With Shift only the length along the old
// direction changes: (20,5,0) gives (20,0,0), and (-5,3,0) lies behind the point, giving zero
// length.
TEST_F(point_handle_drags_test, a_linked_out_handle_turns_its_pair_and_shift_only_stretches)
{
    struct {
        const char* name;
        bool shift;
        vec3 to;
        vec3 out;
    } cases[] = {
        {"quarter turn", false, vec3(0, 10, 0), vec3(0, 10, 0)},
        {"turn and stretch", false, vec3(0, 20, 0), vec3(0, 20, 0)},
        {"shift keeps the direction", true, vec3(20, 5, 0), vec3(20, 0, 0)},
        {"shift behind the point gives no length", true, vec3(-5, 3, 0), vec3(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the selection makes the new line built for this case the only selected shape.
        figure_->selection.count = 0;
        line_class* line = line_of({linked_point(vec3(0, 0, 0), vec3(-10, 0, 0), vec3(10, 0, 0))});
        set_key_down(VK_SHIFT, c.shift);
        handle_dragging_class drag(window_, line, 0, 2, false, false, false, point{400, 300}, 0, 2,
                                   vec3(10, 0, 0), nullptr);
        drag.begin();
        drag.current_point = c.to;
        drag.update(c.to, 0, 0);
        drag.moved_flag = 1;
        drag.end();
        set_key_down(VK_SHIFT, false);
        const control_point_class& p = line->control_points[0];
        expect_near(p.out_handle_point, c.out);
        if (!c.shift) {
            // The pair stays linked: the in handle turns along, its length kept.
            EXPECT_NEAR(vec3_length(p.in_handle_point), 10.0f, 1e-4f);
            // A dot product of -10 times the out handle's length means the two handles point
            // exactly opposite each other.
            EXPECT_NEAR(vec3_dot(p.in_handle_point, c.out), -10.0f * vec3_length(c.out), 1e-3f);
        }
        // Each case is undone before the next, so every case starts from the out handle at
        // (10,0,0).
        undo().undo();
        expect_near(line->control_points[0].out_handle_point, vec3(10, 0, 0));
    }
}

// The out handle sits on the point itself, so a drag to (10,5,0) changes neither handle. A sphere
// of radius 10 has a handle dragged from (10,0,0) to its centre, and its transformation stays
// equal entry by entry.
TEST_F(point_handle_drags_test, a_handle_on_its_pivot_is_left_as_it_is)
{
    // No direction to turn and no length to stretch: nothing applied, never an infinite scale.
    line_class* line = line_of({linked_point(vec3(0, 0, 0), vec3(-10, 0, 0), vec3(0, 0, 0))});
    handle_dragging_class drag(window_, line, 0, 2, false, false, false, point{400, 300}, 0, 2, vec3(0, 0, 0),
                               nullptr);
    drag.begin();
    drag.current_point = vec3(10, 5, 0);
    drag.update(drag.current_point, 0, 0);
    const control_point_class& p = line->control_points[0];
    EXPECT_EQ(p.out_handle_point, vec3(0, 0, 0));
    EXPECT_EQ(p.in_handle_point, vec3(-10, 0, 0));

    auto* sphere = add(new sphere_class(figure_));
    sphere->set_sphere_geometry(vec3(0, 0, 0), 10.0f);
    const mat4 before = sphere->transformation;
    sphere_handle_dragging_class to_centre(window_, sphere, 6, false, point{400, 300}, 0, 2, vec3(10, 0, 0),
                                           nullptr);
    to_centre.begin();
    to_centre.current_point = vec3(0, 0, 0);
    to_centre.update(vec3(0, 0, 0), 0, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(sphere->transformation.m[i][j], before.m[i][j]);
}

// With the second flag set, a drag with no moves still records one undo step and sets handle_kind
// to none. Undo restores the linked kind and the out handle at (10,0,0).
TEST_F(point_handle_drags_test, x_on_an_out_handle_retracts_it_as_one_action_without_a_move)
{
    line_class* line = line_of({linked_point(vec3(0, 0, 0), vec3(0, 0, 0), vec3(10, 0, 0))});
    handle_dragging_class drag(window_, line, 0, 2, false, true, false, point{400, 300}, 0, 2, vec3(10, 0, 0),
                               nullptr);
    run(drag, {});
    EXPECT_EQ(line->control_points[0].handle_kind, handle_kind_none);
    EXPECT_EQ(undo().step_count(), 1);
    undo().undo();
    EXPECT_EQ(line->control_points[0].handle_kind, handle_kind_linked);
    EXPECT_EQ(line->control_points[0].out_handle_point, vec3(10, 0, 0));
}

// Pulling from (5,5,0) to (12,9,0) puts the out handle at the drag point and mirrors the in handle
// through the point: 2·(5,5,0) − (12,9,0) = (-2,1,0). Dragging back onto the point leaves both
// handles at (5,5,0), still linked.
TEST_F(point_handle_drags_test, handles_pulled_out_of_a_point_and_back_coincide_with_it)
{
    line_class* line = line_of({control_point_class(vec3(5, 5, 0)), control_point_class(vec3(20, 5, 0))});
    new_control_point_dragging_class drag(window_, line, 0, point{400, 300}, 0, 2, vec3(5, 5, 0), nullptr);
    run(drag, {vec3(12, 9, 0)});
    const control_point_class& pulled = line->control_points[0];
    EXPECT_EQ(pulled.handle_kind, handle_kind_linked);
    expect_near(pulled.out_handle_point, vec3(12, 9, 0));
    expect_near(pulled.in_handle_point, vec3(-2, 1, 0));
    undo().undo();
    EXPECT_EQ(line->control_points[0].handle_kind, handle_kind_none);

    new_control_point_dragging_class back(window_, line, 0, point{400, 300}, 0, 2, vec3(5, 5, 0), nullptr);
    run(back, {vec3(12, 9, 0), vec3(5, 5, 0)});
    EXPECT_EQ(line->control_points[0].handle_kind, handle_kind_linked);
    expect_near(line->control_points[0].out_handle_point, vec3(5, 5, 0));
    expect_near(line->control_points[0].in_handle_point, vec3(5, 5, 0));
}

TEST_F(point_handle_drags_test, an_edge_pulled_out_of_a_mesh_vertex_adds_a_vertex_or_splits_the_face)
{
    // With millimetres at scale 1000 one world unit is one pixel, which the next assert checks.
    // That is what lets the screen positions below be derived from world coordinates.
    figure_->settings.units[0].unit = 0;  // mm, 1 mm a pixel
    figure_->settings.units[0].scale1000 = 1000;
    window_->redraw();
    run_until_idle();
    ASSERT_EQ(figure_->world_per_pixel(), 1.0f);
    auto* mesh = add(new polygon_mesh_class(figure_));
    for (const vec3& v : {vec3(0, 0, 0), vec3(100, 0, 0), vec3(100, 100, 0), vec3(0, 100, 0)})
        mesh->add_vertex(v);
    const int32_t quad[4] = {0, 1, 2, 3};
    mesh->add_face(4, quad);
    mesh->rebuild_edges();
    select(mesh);
    window_->redraw();
    run_until_idle();
    const rectangle front = figure_->pane_rect(2);
    const int cx = (front.left + front.right) / 2;
    const int cy = (front.top + front.bottom) / 2;
    // The edge count comes from rebuild_edges, so both cases are measured against the mesh's own
    // count.
    const int32_t edges = mesh->mesh.edges.count;
    struct {
        const char* name;
        vec3 to;
        int32_t vertices, edges, faces;
    } cases[] = {
        {"over empty space: a vertex and an edge", vec3(60, -40, 0), 5, edges + 1, 1},
        {"over a vertex: the face split between the two", vec3(100, 100, 0), 4, edges + 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_control_point_dragging_class drag(window_, mesh, 0, point{cx, cy}, 0, 2, vec3(0, 0, 0), nullptr);
        ASSERT_TRUE(drag.begin());
        drag.current_point = c.to;
        // The press is at the front pane's centre, which is the origin here. The screen point is
        // the centre plus x and minus y, because screen y grows downward: (60,-40,0) maps to
        // (cx+60, cy+40).
        drag.update(c.to, cx + int(c.to.x), cy - int(c.to.y));
        drag.moved_flag = 1;
        drag.end();
        EXPECT_EQ(mesh->mesh.vertices.count, c.vertices);
        EXPECT_EQ(mesh->mesh.edges.count, c.edges);
        EXPECT_EQ(mesh->mesh.faces.count, c.faces);
        // Only the empty-space case adds a vertex, placed at the drag point. Over a vertex the new
        // edge joins vertices 0 and 2 and splits the quad into two faces.
        if (c.vertices == 5)
            expect_near(mesh->mesh.vertices.last().position, c.to);
        // Undo returns the mesh to four vertices, the original edge count and one face before the
        // next case.
        undo().undo();
        EXPECT_EQ(mesh->mesh.vertices.count, 4);
        EXPECT_EQ(mesh->mesh.edges.count, edges);
        EXPECT_EQ(mesh->mesh.faces.count, 1);
    }
}

// The out handle at (60,0,0) is dragged to (40,60,0) and the picture is saved mid-drag, with end
// never called. The in handle must point the opposite way and keep its length 60.
TEST_F(point_handle_drags_test, a_linked_pair_turned_mid_drag_shows_in_the_overlay)
{
    figure_->settings.units[0].unit = 0;  // mm, 1 mm a pixel
    figure_->settings.units[0].scale1000 = 1000;
    line_class* line = line_of({linked_point(vec3(0, 0, 0), vec3(-60, 0, 0), vec3(60, 0, 0)),
                                control_point_class(vec3(150, 80, 0))});
    line->control_points[0].selected = 1;
    window_->redraw();
    run_until_idle();
    handle_dragging_class drag(window_, line, 0, 2, false, false, false, point{400, 300}, 0, 2, vec3(60, 0, 0),
                               nullptr);
    drag.begin();
    drag.current_point = vec3(40, 60, 0);
    drag.update(drag.current_point, 0, 0);
    run_until_idle();
    save("handle_drag_linked_pair");
    const control_point_class& p = line->control_points[0];
    expect_near(p.out_handle_point.normalized() * -1.0f, p.in_handle_point.normalized());
    EXPECT_NEAR(vec3_length(p.in_handle_point), 60.0f, 1e-3f);
}

TEST_F(point_handle_drags_test, a_point_drag_overlay_batched_erases_exactly_and_looks_as_drawn_shape_by_shape)
{
    // Lines across the panes, every other point selected, with handles.
    for (int32_t i = 0; i < 6; ++i) {
        line_class* line = line_of({});
        for (int32_t k = 0; k < 12; ++k) {
            const vec3 at(static_cast<float>(k) * 140.0f - 800.0f, static_cast<float>(i) * 90.0f - 200.0f,
                          static_cast<float>((k * 7 + i * 3) % 11) * 60.0f - 300.0f);
            control_point_class p = linked_point(at, at - vec3(40, 10, 0), at + vec3(40, 10, 0));
            p.selected = static_cast<uint8_t>((k + i) % 2);
            line->control_points.append(p);
        }
    }
    pixel_buffer stepped[2];
    settle_first_overlay();
    // The same drag runs once without and once with batched wireframes. Each run starts from a
    // fresh redraw.
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched);
        batched_wireframes = batched;
        window_->redraw();
        run_until_idle();
        const pixel_buffer painted = shown();
        {
            control_point_dragging_class drag(window_, figure_->selection.unchecked(0), 0, point{400, 300}, 0, 2,
                                              vec3(0, 0, 0), nullptr);
            drag.begin();
            // A step that moves nothing draws the same overlay twice.
            drag.update(vec3(0, 0, 0), 0, 0);
            const picture_comparison unchanged = compare_pictures(painted, shown());
            // An update that moves nothing redraws the same overlay, so the window must equal the
            // painted picture.
            EXPECT_EQ(unchanged.changed, 0) << "first at " << unchanged.first_x << ", " << unchanged.first_y;
            // Each step reaches the window once.
            const gl_swap_counts before = gl_swap_counters();
            drag.update(vec3(120, 70, 0), 0, 0);
            EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 1);
            drag.update(vec3(90, -40, 30), 0, 0);
            // The bool indexes the array: 0 holds the unbatched picture and 1 the batched one.
            stepped[batched] = shown();
            drag.update(vec3(0, 0, 0), 0, 0);
            drag.end();
        }
        EXPECT_NE(compare_pictures(painted, stepped[batched]).changed, 0);
    }
    // Batched wireframes are left on after the test. The two pictures may differ in at most 480
    // pixels (800·600/1000), and none of the differences may be unexplained.
    batched_wireframes = true;
    const picture_comparison c = compare_pictures(stepped[0], stepped[1]);
    EXPECT_LE(c.changed, 800 * 600 / 1000);
    EXPECT_EQ(c.unexplained, 0) << "first at " << c.first_x << ", " << c.first_y;
}

// Two lines of four points near the origin, all selected, are dragged. Each step must reach the
// window with one swap and copy back less than an eighth of the four panes' total area.
TEST_F(point_handle_drags_test, a_batched_overlay_step_reaches_the_window_as_the_area_it_drew_and_nothing_is_missing)
{
    // Two short lines near the middle of the panes, their points selected
    // (drawn with handles and point markers).
    for (int32_t i = 0; i < 2; ++i) {
        line_class* line = line_of({});
        for (int32_t k = 0; k < 4; ++k) {
            const vec3 at(static_cast<float>(k) * 30.0f, static_cast<float>(i) * 25.0f, static_cast<float>(k) * 10.0f);
            control_point_class p = linked_point(at, at - vec3(8, 4, 0), at + vec3(8, 4, 0));
            p.selected = 1;
            line->control_points.append(p);
        }
    }
    settle_first_overlay();
    window_->redraw();
    run_until_idle();
    const pixel_buffer painted = shown();
    control_point_dragging_class drag(window_, figure_->selection.unchecked(0), 0, point{400, 300}, 0, 2,
                                      vec3(0, 0, 0), nullptr);
    drag.begin();
    int64_t panes_px = 0;
    // Adds up the areas of the four panes as 64-bit values. This total is the reference for how
    // many pixels a step may read back.
    for (int32_t pane = 0; pane < 4; ++pane)
        panes_px += static_cast<int64_t>(figure_->pane_rect(pane).width()) * figure_->pane_rect(pane).height();
    for (const vec3& p : {vec3(12, 7, 0), vec3(40, -30, 0), vec3(-25, 18, 0), vec3(0, 0, 0)}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        const gl_swap_counts before = gl_swap_counters();
        drag.current_point = p;
        drag.update(p, 0, 0);
        EXPECT_EQ(gl_swap_counters().swaps - before.swaps, 1);
        // The lines take a small part of each pane: so does what is copied.
        EXPECT_LT(gl_swap_counters().pixels_read_back - before.pixels_read_back, panes_px / 8);
        const pixel_buffer hinted = shown();
        {
            // A swap without hints copies the whole back image.
            opengl_scope_class whole(nullptr, *window_, GL_BACK, true, false);
        }
        const picture_comparison c = compare_pictures(hinted, shown());
        EXPECT_EQ(c.changed, 0) << "first at " << c.first_x << ", " << c.first_y;
    }
    // Back where it started, the overlay is gone.
    EXPECT_EQ(compare_pictures(painted, shown()).changed, 0);
    drag.end();
}

}  // namespace
