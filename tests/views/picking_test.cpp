// Picks on real OpenGL selection through the modelling window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "compat/cursors.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "scene/pane_transforms.h"
#include "scene/polygon_mesh_class.h"
#include "scene/shape_specifier_list.h"
#include "scene/sphere_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Copies the specifier's names into a vector so EXPECT_EQ can compare a whole name path and print
// it on failure. An empty specifier gives an empty vector, which the tests use for "nothing
// found".
std::vector<int32_t> names_of(const shape_specifier& specifier)
{
    return std::vector<int32_t>(specifier.begin(), specifier.end());
}

// Extends the modelling-window fixture with helpers to add spheres by centre and radius, to run a
// pick pass over the whole top pane, and to map world points to that pane's pixels.
class picking_test : public modelling_window_test {
protected:
    sphere_class* add_sphere(const vec3& at, float radius)
    {
        auto* sphere = add(new sphere_class(figure_));
        sphere->transformation = scaling_matrix({radius, radius, radius}) * translation_matrix(at);
        return sphere;
    }
    // A figure pick over the whole top pane.
    void pick_top_pane()
    {
        const rectangle r = figure_->pane_rect(1);
        // Cleared first so that afterwards the list holds only this pass's hits.
        figure_->pick_list.clear();
        // Centres the window on the pane. Its width and height are then set to the pane's size, so
        // the window spans the whole pane.
        figure_->set_pick_window((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0.0f);
        figure_->pick_state.width = static_cast<float>(r.width());
        figure_->pick_state.height = static_cast<float>(r.height());
        // This draw runs with the pick state set, which is what makes it fill pick_list.
        figure_->draw_wireframes(-1);
        // Resetting the state keeps it out of later draws; the tests check that it equals
        // pick_state_record{}.
        figure_->pick_state = pick_state_record{};
    }
    // The top pane's pixel of a world point.
    void top_pixel(const vec3& p, int32_t& x, int32_t& y)
    {
        float out[2];
        world_to_top_pixel(*figure_, p, false, out);
        // Rounds to the nearest pixel, so 309.6 becomes 310 rather than being cut to 309.
        x = static_cast<int32_t>(std::lround(out[0]));
        y = static_cast<int32_t>(std::lround(out[1]));
    }
};

TEST_F(picking_test, a_handle_is_found_with_the_smallest_window_that_reaches_it)
{
    // The handle columns in the table below depend on this pane layout, so the test stops if the
    // divider is elsewhere.
    ASSERT_EQ(figure_->panes.divider.x, 407);
    ASSERT_EQ(figure_->panes.divider.y, 292);
    select(add_sphere({0, 0, 0}, 1000.0f));
    const pick_state_record before = figure_->pick_state;
    // These are the names the element test below finds at world (1000, 0, 0), led by 1 for the
    // only sphere.
    const std::vector<int32_t> axis_handle{1, -2, 0, 6};
    // The rows bracket the handle's distance on row 145. At 311 a largest window of 3 reaches it
    // but 1 does not, at 312 only 5 does, 313 lies beyond 5, and a largest size of 0 finds
    // nothing.
    struct row {
        int32_t x, largest;
        bool found;
    } rows[] = {{310, 5, true}, {311, 5, true}, {312, 5, true}, {313, 5, false},
                {311, 1, false}, {311, 3, true}, {312, 3, false}, {310, 0, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "x " << r.x << " largest " << r.largest);
        const shape_specifier found = figure_->pick_handle(1, r.x, 145, r.largest);
        EXPECT_EQ(names_of(found), r.found ? axis_handle : std::vector<int32_t>{});
        EXPECT_EQ(figure_->pick_state, before);
    }
}

TEST_F(picking_test, the_mouse_point_becomes_the_pick_window_centre)
{
    // The expected values fit a 600-row client area. x moves to the pixel centre, 210 + 0.5, and y
    // flips from top-down window rows to bottom-up OpenGL rows, 600 − 145 − 0.5 = 454.5.
    figure_->set_pick_window(210, 145, 1.0f);
    EXPECT_EQ(figure_->pick_state.pass_on, 1);
    EXPECT_FLOAT_EQ(figure_->pick_state.x, 210.5f);
    EXPECT_FLOAT_EQ(figure_->pick_state.y, 454.5f);
}

TEST_F(picking_test, active_handles_win_over_inactive_ones_then_the_selection_order_decides)
{
    // All three spheres share the origin, so their handles land on the same pixel and only the
    // ranking decides.
    auto* inactive = add_sphere({0, 0, 0}, 1000.0f);
    auto* active = add_sphere({0, 0, 0}, 1000.0f);
    auto* other_inactive = add_sphere({0, 0, 0}, 1000.0f);
    active->point_selected = 1;
    int32_t x, y;
    top_pixel({0, 0, 0}, x, y);

    select(inactive);
    select(active);
    // The leading name follows the order in which the spheres were added, so 2 is `active`, which
    // wins although it was selected second.
    EXPECT_EQ(names_of(figure_->pick_handle(1, x, y, 5)), (std::vector<int32_t>{2, -2, 0, 0}));

    // Zeroing the count empties the selection, so the two selects below set a fresh order that
    // leaves `active` out.
    figure_->selection.count = 0;
    select(other_inactive);
    select(inactive);
    // With no active handle among them, `other_inactive` (3), selected first, wins over `inactive`
    // (1).
    EXPECT_EQ(names_of(figure_->pick_handle(1, x, y, 5)), (std::vector<int32_t>{3, -2, 0, 0}));
    EXPECT_TRUE(figure_->hit_selection(1, x, y));
    // A point 40 pixels off on both axes is out of the handle's reach, and pane 4 at the same
    // pixel gives no hit.
    EXPECT_FALSE(figure_->hit_selection(1, x + 40, y + 40));
    EXPECT_FALSE(figure_->hit_selection(4, x, y));
}

TEST_F(picking_test, handles_show_only_under_a_tool_that_holds_an_operation)
{
    select(add_sphere({0, 0, 0}, 1000.0f));
    // Pixel 310 on row 145 finds the axis handle when an operation is pending; with pending
    // cleared, the same point finds no handle and no selection hit.
    tool_->pending = false;
    EXPECT_EQ(figure_->pick_handle(1, 310, 145, 5).count, 0);
    EXPECT_FALSE(figure_->hit_selection(1, 310, 145));
}

TEST_F(picking_test, the_figure_pick_lists_every_shape_in_the_window_but_the_marked_ones)
{
    add_sphere({0, 0, 0}, 500.0f);
    auto* marked = add_sphere({0, 0, 0}, 700.0f);
    // The leading "~" keeps this sphere out of the pick pass, although it covers the window.
    marked->name = "~hidden";
    auto* far = add_sphere({0, 0, 0}, 300.0f);
    // Replaces the transformation so that this sphere lies far outside the pick window.
    far->transformation = scaling_matrix({300, 300, 300}) * translation_matrix({1e7f, 0, 0});
    pick_top_pane();
    ASSERT_EQ(figure_->pick_list.count, 1);
    // Only the first sphere remains: child 0 of the root, with an empty element, a hit on the
    // shape itself rather than on a handle.
    EXPECT_EQ(figure_->pick_list[0].shape, figure_->root_part->child_at(0));
    EXPECT_EQ(figure_->pick_list[0].element.count, 0);
    EXPECT_EQ(figure_->pick_state, pick_state_record{});

    // Drawn normally outside the pick pass.
    marked->name = "ball";
    pick_top_pane();
    EXPECT_EQ(figure_->pick_list.count, 2);
}

TEST_F(picking_test, a_figure_pick_of_more_hits_than_a_small_buffer_holds_is_complete)
{
    // 300 overlapping spheres, all inside the pane-wide window.
    for (int i = 0; i < 300; ++i)
        add_sphere({static_cast<float>(i), 0, 0}, 500.0f);
    pick_top_pane();
    ASSERT_EQ(figure_->pick_list.count, 300);
    // Every hit is kept, in the order of the root's children.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(figure_->pick_list[i].shape, figure_->root_part->child_at(i));
}

TEST_F(picking_test, the_figure_pick_gives_the_element_of_a_selected_shapes_handle)
{
    auto* sphere = add_sphere({0, 0, 0}, 1000.0f);
    select(sphere);
    int32_t x, y;
    // World (1000, 0, 0) is the sphere's surface on +x.
    top_pixel({1000, 0, 0}, x, y);
    figure_->pick_list.clear();
    figure_->set_pick_window(x, y, 1.0f);
    figure_->draw_wireframes(2);
    figure_->pick_state = pick_state_record{};
    ASSERT_GE(figure_->pick_list.count, 1);
    // The handle's entry is expected last, after any hit on the sphere's body at the same pixel.
    const pick_entry& last = figure_->pick_list[figure_->pick_list.count - 1];
    EXPECT_EQ(last.shape, sphere);
    EXPECT_EQ(names_of(last.element), (std::vector<int32_t>{-2, 0, 6}));
}

TEST_F(picking_test, pick_points_needs_the_pick_window_of_its_caller)
{
    select(add_sphere({0, 0, 0}, 1000.0f));
    try {
        // Called before any pick window has been set, pick_points throws zolve_error 414.
        figure_->pick_points(-1);
        ADD_FAILURE() << "no error";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
    const rectangle r = figure_->pane_rect(1);
    figure_->set_pick_window((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0.0f);
    figure_->pick_state.width = static_cast<float>(r.width());
    figure_->pick_state.height = static_cast<float>(r.height());
    // Copied to check that pick_points leaves the caller's pick state as it was.
    const pick_state_record set = figure_->pick_state;
    const shape_specifier_list points = figure_->pick_points(2);
    // The centre and the six axis points.
    EXPECT_EQ(points.count, 7);
    // Guards the index so that a wrong count fails the check above rather than reading past the
    // list.
    if (points.count > 0) {
        EXPECT_EQ(names_of(points[0]), (std::vector<int32_t>{1, -2, 0, 0}));
    }
    EXPECT_EQ(figure_->pick_state, set);
}

TEST_F(picking_test, pick_vertex_skips_the_excluded_indices)
{
    polygon_mesh_data data;
    data.add_vertex(mesh_vertex(vec3(0, 0, 0), 1.0f));
    // Vertex 1 lies 3000 units away, out of any pick reach, so only vertex 0 can be found near its
    // pixel.
    data.add_vertex(mesh_vertex(vec3(3000, 0, 0), 1.0f));
    auto* mesh = add(new polygon_mesh_class(figure_));
    mesh->mesh = data;
    select(mesh);
    int32_t x, y;
    top_pixel({0, 0, 0}, x, y);
    // Each row moves the pointer dx pixels right of vertex 0 and excludes up to two indices, where
    // -1 means none. Vertex 0 is found 2 pixels off but not 3, excluding 0 leaves nothing, and
    // excluding 1 and the absent 7 still finds 0.
    struct row {
        int32_t dx, excluded_1, excluded_2, expected;
    } rows[] = {{0, -1, -1, 0}, {2, -1, -1, 0}, {3, -1, -1, -1}, {0, 0, 0, -1}, {0, 1, 7, 0}, {1, 0, -1, -1}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "dx " << r.dx << " excluded " << r.excluded_1 << ", " << r.excluded_2);
        EXPECT_EQ(mesh->pick_vertex(1, x + r.dx, y, r.excluded_1, r.excluded_2), r.expected);
    }
}

}  // namespace

namespace {

TEST_F(picking_test, the_tool_cursor_turns_to_the_pick_cursor_over_a_handle_of_the_selection)
{
    // The same sphere and row as the first test, where column 310 lies on the axis handle.
    select(add_sphere({0, 0, 0}, 1000.0f));
    // With an operation pending, alternate_cursor chooses the pick cursors over the point cursors,
    // and the cursor within each pair depends on whether the pointer is over the handle. Without
    // an operation, 310 shows the same cursor as 330.
    struct row {
        bool pending, alternate;
        int32_t x;
        HCURSOR cursor;
    };
    const row rows[] = {{true, false, 310, point_cursor_113},
                        {true, false, 330, point_cursor_112},
                        {true, true, 310, pick_cursor_115},
                        {true, true, 330, pick_cursor_114},
                        {false, false, 310, point_cursor_112}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " pending " << r.pending << " alternate " << r.alternate);
        tool_->pending = r.pending;
        preference_values.alternate_cursor = r.alternate ? 1 : 0;
        window_->pointer_moved(r.x, 145);
        EXPECT_EQ(GetCursor(), r.cursor);
    }
}

}  // namespace
