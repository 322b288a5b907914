/*
 * Tests the scissors, which cut a line, a part or a polygon mesh where a drag crosses it in one
 * pane. cut_at_selection inserts a point that keeps the curve's form and records it in the current
 * undo step; find_cut reports which segment, and at what parameter, the crossing nearest the
 * drag's start lies on. cut_surface_part cuts a surface's lines only where each has the segment,
 * and scissors_project maps points only for panes 0 to 3. The fixture gives the figure an 800 by
 * 600 window, then lays out the panes and their transforms, so that pane coordinates map to
 * pixels.
 */
#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/line_cuts.h"
#include "scene/pane_repaint_notice.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/scissors.h"
#include "scene/undo/undo_manager_class.h"
#include "support/math_test_support.h"
#include "support/part_tree.h"

namespace {

// Pane 2 is used below as the view in which x and y lie in the plane; the drags there all keep z
// at 0.
constexpr int32_t front = 2;

// A modelling window of 800 x 600, so that the panes map to pixels.
class sized_window : public pane_repaint_notice {
public:
    // Repaint requests are ignored; only the client size matters to these tests.
    void invalidate_panes(int32_t) override {}
    window_place client_place() const override
    {
        window_place place;
        place.size = {800, 600};
        return place;
    }
};

struct scissors_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    undo_manager_class& undo = figure.undo_manager;
    // The window must be set before layout_panes, and the panes laid out before
    // update_pane_transforms, since each step reads what the one before set.
    scissors_test()
    {
        owner = &figure;
        figure.figure_window.owned_pointer_reset(new sized_window);
        figure.layout_panes();
        figure.update_pane_transforms();
    }

    // Handles at one third and two thirds make the curve's parameter equal the fraction of its
    // length, so a cut at the middle is t = 0.5.
    line_class* with_thirds(part_class* parent, float length, float y = 0.0f)
    {
        line_class* line = add_line(parent, {{0, y, 0}, {length, y, 0}});
        line->control_points[0].set_handle_kind(handle_kind_independent);
        line->control_points[0].out_handle_point = vec3(length / 3, y, 0);
        line->control_points[1].set_handle_kind(handle_kind_independent);
        line->control_points[1].in_handle_point = vec3(2 * length / 3, y, 0);
        return line;
    }
};

TEST_F(scissors_test, a_cut_across_the_middle_keeps_the_form_and_is_one_undo_step)
{
    line_class* line = with_thirds(figure.root_part.get(), 90.0f);
    undo.start_new_step(true);
    ASSERT_TRUE(cut_at_selection(line, front, {45, -20, 0}, {45, 20, 0}));
    const control_point_list& points = line->control_points;
    ASSERT_EQ(points.count(), 3);
    // Splitting 0, 30, 60, 90 at t = 0.5 gives 15, 45, 75, then 30, 60, then 45: the new point at
    // 45 with handles 30 and 60, the outer handles moved to 15 and 75.
    expect_near(points[1].anchor_point, vec3(45, 0, 0), 0.01f);
    expect_near(points[1].in_handle_point, vec3(30, 0, 0), 0.01f);
    expect_near(points[1].out_handle_point, vec3(60, 0, 0), 0.01f);
    expect_near(points[0].out_handle_point, vec3(15, 0, 0), 0.01f);
    expect_near(points[2].in_handle_point, vec3(75, 0, 0), 0.01f);

    // Undo restores two points and the handles at 30 and 60.
    undo.undo();
    ASSERT_EQ(points.count(), 2);
    expect_near(points[0].out_handle_point, vec3(30, 0, 0));
    expect_near(points[1].in_handle_point, vec3(60, 0, 0));
}

TEST_F(scissors_test, the_crossing_nearest_the_start_of_the_drag_wins)
{
    // A U without handles (x = 25 lies at t = 0.3263 of a segment of 100):
    // segment 0 along y = 0, segment 2 along y = 50 back.
    line_class* line = add_line(figure.root_part.get(), {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}});
    struct {
        vec3 start, end;
        int32_t segment;
        float t;
    } cases[] = {
        {{25, -10, 0}, {25, 60, 0}, 0, 0.3263f},
        {{25, 60, 0}, {25, -10, 0}, 2, 0.6737f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        int32_t index = -1;
        float t = -1.0f;
        // find_cut hands back the segment index and the parameter through its reference arguments.
        ASSERT_TRUE(find_cut(figure, front, c.start, c.end, line, index, t));
        EXPECT_EQ(index, c.segment);
        EXPECT_NEAR(t, c.t, 0.01f);
    }
}

TEST_F(scissors_test, a_line_the_cutting_line_misses_is_left_and_nothing_is_recorded)
{
    line_class* line = with_thirds(figure.root_part.get(), 90.0f);
    undo.start_new_step(true);
    // Beyond the line's end, and in the top pane (x, z) beside it.
    EXPECT_FALSE(cut_at_selection(line, front, {120, -20, 0}, {120, 20, 0}));
    EXPECT_FALSE(cut_at_selection(line, 1, {45, 0, 10}, {45, 0, 30}));
    EXPECT_EQ(line->control_points.count(), 2);
    undo.undo();
    // Undo changes nothing because no cut was recorded.
    EXPECT_EQ(line->control_points.count(), 2);
}

TEST_F(scissors_test, a_part_is_cut_in_its_first_child_that_crosses_only)
{
    part_class* part = add_part(figure.root_part.get());
    line_class* first = with_thirds(part, 90.0f, 0.0f);
    line_class* second = with_thirds(part, 90.0f, 10.0f);
    undo.start_new_step(true);
    // The second line, at y 10, also lies within the drag's span of y -20 to 20, but only the
    // first crossing child is cut.
    ASSERT_TRUE(cut_at_selection(part, front, {45, -20, 0}, {45, 20, 0}));
    EXPECT_EQ(first->control_points.count(), 3);
    EXPECT_EQ(second->control_points.count(), 2);
}

TEST_F(scissors_test, a_mesh_edge_crossed_gets_a_vertex_undone_with_the_step)
{
    auto* mesh = new polygon_mesh_class(&figure);
    figure.root_part->insert_child(mesh, -1);
    for (const vec3& p : {vec3(0, 0, 0), vec3(100, 0, 0), vec3(100, 100, 0), vec3(0, 100, 0)})
        mesh->add_vertex(p);
    const int32_t quad[] = {0, 1, 2, 3};
    mesh->add_face(4, quad);
    mesh->rebuild_edges();
    undo.start_new_step(true);
    // Crosses the bottom edge first, then the top one.
    ASSERT_TRUE(cut_at_selection(mesh, front, {40, -10, 0}, {40, 110, 0}));
    ASSERT_EQ(mesh->mesh.vertices.count, 5);
    expect_near(mesh->mesh.vertices[4].position, vec3(40, 0, 0), 0.01f);
    EXPECT_EQ(mesh->mesh.faces[0].corner_count(), 5);
    // Undo removes both the vertex and the extra corner.
    undo.undo();
    EXPECT_EQ(mesh->mesh.vertices.count, 4);
    EXPECT_EQ(mesh->mesh.faces[0].corner_count(), 4);
}

TEST_F(scissors_test, a_surface_part_with_a_line_too_short_for_the_segment_is_not_cut)
{
    part_class* part = add_part(figure.root_part.get());
    part->part_type = 1;
    line_class* longer = add_line(part, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    line_class* shorter = add_line(part, {{0, 10, 0}, {100, 10, 0}});
    undo.start_new_step(true);
    // The shorter line has only segment 0, so segment 1 is cut in neither line, and the longer
    // line keeps its 3 points too.
    cut_surface_part(longer, 1, 0.5f);
    EXPECT_EQ(longer->control_points.count(), 3);
    EXPECT_EQ(shorter->control_points.count(), 2);
}

TEST_F(scissors_test, a_cut_in_the_perspective_pane_compares_the_projected_points)
{
    line_class* line = with_thirds(figure.root_part.get(), 90.0f);
    undo.start_new_step(true);
    // Across the line's middle, and beside its end.
    EXPECT_FALSE(cut_at_selection(line, 3, {120, 40, 0}, {120, -40, 0}));
    ASSERT_TRUE(cut_at_selection(line, 3, {45, 40, 0}, {45, -40, 0}));
    ASSERT_EQ(line->control_points.count(), 3);
    expect_near(line->control_points[1].anchor_point, vec3(45, 0, 0), 0.5f);
}

TEST_F(scissors_test, only_the_four_panes_project)
{
    try {
        // Pane 4 is refused with zolve_error code 414.
        scissors_project(figure, 4, {0, 0, 0}, nullptr);
        FAIL();
    } catch (const zolve_error& e) {
        EXPECT_EQ(e.code, 414);
    }
    // With a null last argument, pane 3 is expected to return the point unchanged.
    expect_near(scissors_project(figure, 3, {1, 2, 3}, nullptr), vec3(1, 2, 3));
}

}  // namespace
