// Extrusions, revolutions and clearing sweeps of the selection.

#include "scene/sweeps.h"

#include "foundation/matrix_builders.h"
#include "scene/disk_class.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "support/part_tree.h"
#include "support/script_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture holds a figure that owns the parts and a script capture whose shared records collect
// each recorded operation. add_line inserts a new line as the last child of the given part.
struct sweep_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    script_capture script;
    std::vector<script_record>& recorded = script_capture::records();
    void SetUp() override { owner = &figure; }
    part_class* root() { return figure.root_part.get(); }
    line_class* add_line(part_class* parent)
    {
        auto* line = new line_class(&figure);
        parent->insert_child(line, -1);
        return line;
    }
};

TEST_F(sweep_test, a_selection_without_lines_or_disks_is_left_alone)
{
    // A sphere alone gives nothing to sweep: both calls return false, add no undo step and record
    // no script operation.
    figure.selection.assign_single(add_sphere(root()));
    const int32_t steps = figure.undo_manager.step_count();
    EXPECT_FALSE(sweep_selection(&figure, vec3(0, 0, 0), vec3(0, 0, 1)));
    EXPECT_FALSE(revolve_selection(&figure, vec3(0, 0, 0), vec3(0, 0, 1)));
    EXPECT_EQ(figure.undo_manager.step_count(), steps);
    EXPECT_TRUE(recorded.empty());

    // Lines of a curved-surface part neither extrude nor revolve.
    part_class* surface = add_part(root());
    surface->part_type = 1;
    line_class* line = add_line(surface);
    // The surface part itself is selected, not its line, so this checks that lines found under
    // such a part are skipped.
    figure.selection.assign_single(surface);
    EXPECT_FALSE(sweep_selection(&figure, vec3(0, 0, 0), vec3(0, 0, 1)));
    EXPECT_FALSE(revolve_selection(&figure, vec3(0, 0, 0), vec3(0, 0, 1)));
    EXPECT_EQ(line->sweep.get(), nullptr);
}

TEST_F(sweep_test, extrusion_is_stored_in_the_shapes_own_coordinates)
{
    part_class* part = add_part(root());
    part->transformation = uniform_scaling_matrix(2.0f);
    line_class* line = add_line(part);
    figure.selection.assign_single(part);
    // The part scales by 2, so the extrusion from z = 1 to z = 5, 4 long in the figure, is stored
    // as 2 along z in the line's own coordinates.
    EXPECT_TRUE(sweep_selection(&figure, vec3(1, 1, 1), vec3(1, 1, 5)));
    ASSERT_NE(line->sweep.get(), nullptr);
    EXPECT_EQ(line->sweep->kind, 1);
    EXPECT_FLOAT_EQ(line->sweep->shape_block[2], 2.0f);
    EXPECT_FLOAT_EQ(line->sweep->shape_block[0], 0.0f);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_STREQ(recorded[0].operation, "sweep_extrude");
    // The script record keeps the figure-space length, written as 4 times units_per_millimetre,
    // and is marked as a recorded operation.
    EXPECT_FLOAT_EQ(recorded[0].points[0].z, 4.0f * static_cast<float>(figure.units_per_millimetre()));
    EXPECT_EQ(recorded[0].mode, script_mode_record);

    // The line had no sweep before: undo takes the new one away, redo gives it one again.
    figure.undo_manager.steps.last().undo();
    EXPECT_EQ(line->sweep.get(), nullptr);
    figure.undo_manager.steps.last().redo();
    ASSERT_NE(line->sweep.get(), nullptr);
    EXPECT_EQ(line->sweep->kind, 1);
}

TEST_F(sweep_test, each_sweep_change_drops_the_shapes_quick_rendering_object)
{
    line_class* line = add_line(root());
    figure.selection.assign_single(line);
    // Gives the line a fresh quick-rendering object before each operation, so each check shows
    // whether that operation alone dropped it.
    auto cache = [&] { line->quickrendering_object.owned_pointer_reset(new quickrendering_object_class(line)); };
    cache();
    ASSERT_TRUE(sweep_selection(&figure, vec3(0, 0, 0), vec3(0, 0, 1)));
    EXPECT_EQ(line->quickrendering_object.get(), nullptr);
    cache();
    ASSERT_TRUE(revolve_selection(&figure, vec3(0, 0, 0), vec3(0, 0, 1)));
    EXPECT_EQ(line->quickrendering_object.get(), nullptr);
    cache();
    // Clearing must drop the object too, not only the two operations that create sweep data.
    clear_sweep_of_selection(&figure);
    EXPECT_EQ(line->quickrendering_object.get(), nullptr);
}

TEST_F(sweep_test, an_axis_drawn_either_way_gives_the_same_revolution)
{
    disk_class* down = new disk_class(&figure);
    root()->insert_child(down, -1);
    disk_class* up = new disk_class(&figure);
    root()->insert_child(up, -1);
    figure.selection.assign_single(down);
    // The two disks get the same axis line, drawn in opposite directions.
    EXPECT_TRUE(revolve_selection(&figure, vec3(1, 5, 0), vec3(1, -3, 0)));
    figure.selection.assign_single(up);
    EXPECT_TRUE(revolve_selection(&figure, vec3(1, -3, 0), vec3(1, 5, 0)));
    ASSERT_NE(down->sweep.get(), nullptr);
    ASSERT_NE(up->sweep.get(), nullptr);
    EXPECT_EQ(down->sweep->kind, 2);
    // A revolution made this way covers a full turn of 2π.
    EXPECT_FLOAT_EQ(down->sweep->end_angle, 6.2831855f);
    // The same turn (the frames differ only by where along the axis they start).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(r * 4 + c);
            // Only the upper-left 3 by 3 block of each inverse is compared, which leaves the
            // translation row free.
            EXPECT_NEAR(down->sweep->inverse_block.m[r][c], up->sweep->inverse_block.m[r][c], 1e-5f);
        }
    // Both put the drawn axis on the frame's z axis, pointing the same way.
    for (disk_class* disk : {down, up}) {
        // Mapping both axis endpoints into the frame must put them on x = y = 0, with the upper
        // endpoint at the larger z, whichever way the axis was drawn.
        vec3 low = transform_point(vec3(1, -3, 0), disk->sweep->inverse_block);
        vec3 high = transform_point(vec3(1, 5, 0), disk->sweep->inverse_block);
        EXPECT_NEAR(low.x, 0.0f, 1e-5f);
        EXPECT_NEAR(low.y, 0.0f, 1e-5f);
        EXPECT_NEAR(high.x, 0.0f, 1e-5f);
        EXPECT_NEAR(high.y, 0.0f, 1e-5f);
        EXPECT_GT(high.z, low.z);
    }
}

TEST_F(sweep_test, clearing_skips_shapes_without_a_sweep)
{
    line_class* never = add_line(root());
    line_class* none = add_line(root());
    // get_or_create_sweep gives none a sweep object without any sweep operation. Clearing must
    // treat that as no sweep: no undo step is added and the object stays.
    get_or_create_sweep(none);
    figure.selection.assign_single(never);
    figure.selection.append(none);
    const int32_t steps = figure.undo_manager.step_count();
    clear_sweep_of_selection(&figure);
    EXPECT_EQ(figure.undo_manager.step_count(), steps);
    EXPECT_NE(none->sweep.get(), nullptr);

    // Adding an extruded line to the same selection makes clearing act: that line loses its sweep
    // and one sweep_clear is recorded.
    line_class* extruded = add_line(root());
    figure.selection.append(extruded);
    ASSERT_TRUE(sweep_selection(&figure, vec3(0, 0, 0), vec3(1, 0, 0)));
    // The extrusion's own record is dropped so that the next check sees the clear by itself.
    recorded.clear();
    clear_sweep_of_selection(&figure);
    EXPECT_EQ(extruded->sweep.get(), nullptr);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_STREQ(recorded[0].operation, "sweep_clear");
}

}  // namespace
