// Reporting a finished line and writing points back from world space.

#include "scene/record_new_line.h"

#include "foundation/matrix_builders.h"
#include "scene/control_point_list.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "script/script_interface.h"
#include "support/part_tree.h"
#include "support/script_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a line with one plain point and one curved point, its handles at z 5 and 7, under a part
// translated +10 in x, so each check shows the part's transform being applied or undone.
struct line_record_test : ::testing::Test, part_tree_builder {
    figure_class figure;
    script_capture script;
    // Refers to the records gathered by script_capture, which the tests read after each call.
    std::vector<script_record>& recorded = script_capture::records();
    line_class* line = nullptr;
    void SetUp() override
    {
        owner = &figure;
        part_class* part = add_part(figure.root_part.get());
        part->transformation = translation_matrix(vec3(10, 0, 0));
        line = new line_class(&figure);
        part->insert_child(line, -1);
        control_point_class plain(vec3(1, 2, 3));
        control_point_class curved(vec3(4, 5, 6));
        curved.handle_kind = handle_kind_independent;
        curved.in_handle_point = vec3(4, 5, 5);
        curved.out_handle_point = vec3(4, 5, 7);
        line->control_points.append(plain);
        line->control_points.append(curved);
    }
};

// record_new_line emits begin_line carrying the name, one append_control_point per point, then
// end_line.
TEST_F(line_record_test, the_line_is_reported_in_view_space_and_display_units)
{
    line->rename("rail");
    record_new_line(line);
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_STREQ(recorded[0].operation, "begin_line");
    EXPECT_EQ(script_capture::texts()[0], "rail");
    const float f = static_cast<float>(figure.units_per_millimetre());
    EXPECT_STREQ(recorded[1].operation, "append_control_point");
    // Anchor x is 1 + 10 from the part's translation, times the figure's units per millimetre.
    EXPECT_FLOAT_EQ(recorded[1].points[0].x, 11.0f * f);
    EXPECT_EQ(recorded[1].missing_points, 0b110);  // a plain point has no handles
    EXPECT_EQ(recorded[2].missing_points, 0);
    // The curved point's out handle, points[2], at z 7 scaled the same way.
    EXPECT_FLOAT_EQ(recorded[2].points[2].z, 7.0f * f);
    EXPECT_STREQ(recorded[3].operation, "end_line");
    for (const script_record& r : recorded)
        EXPECT_EQ(r.mode, script_mode_record);
}

TEST_F(line_record_test, world_points_come_back_in_the_lines_space)
{
    line->control_points[0].lateral_kind = handle_kind_independent;
    line->control_points[0].lateral_in_handle_point = vec3(1, 2, 2);
    control_point_list world;
    world.append(control_point_class(vec3(12, 2, 3)));  // one step along x from the first point
    // World points are mapped back through the inverse of the part's translation: 12 - 10 gives
    // anchor x 2.
    replace_points_from_world(line, world, false);
    EXPECT_FLOAT_EQ(line->control_points[0].anchor_point.x, 2.0f);
    // The lateral in handle, set at x 1 above, ends at x 2 as well.
    EXPECT_FLOAT_EQ(line->control_points[0].lateral_in_handle_point.x, 2.0f);
    EXPECT_FLOAT_EQ(line->control_points[1].anchor_point.x, 4.0f);  // beyond the given points: kept
}

}  // namespace
