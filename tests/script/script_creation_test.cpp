// Creating shapes from a script on the active figure: coordinates in the
// display unit and the view's frame end up in millimetres in the world, the
// creation bracket closes on every path, and the line sequence keeps its
// scene between calls.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "interfaces/interface_pointer_template.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/joint_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "script/script_record.h"
#include "support/expect_zolve_error.h"
#include "support/model_seams_environment.h"

namespace {

// Operations and texts reported through keep, in call order; the fixture clears both before each
// test.
std::vector<std::string> recorded;
std::vector<std::string> recorded_texts;
// Recorder installed on the script interface: stores each record's operation, and its text, or an
// empty string when the text is null.
void keep(const script_record& record)
{
    recorded.emplace_back(record.operation);
    recorded_texts.emplace_back(record.text ? record.text : "");
}

struct script_creation : ::testing::Test {
    figure_class figure;  // the active figure while it lives
    interface_pointer_template<script_interface> script{make_script_interface()};
    // Captured at construction so the destructor can put the global script mode back.
    int32_t saved_mode = script_mode;

    script_creation()
    {
        // With the display unit set to centimetres, script coordinates are scaled by 10 into
        // millimetres in the world.
        figure.settings.units[0].unit = 1;  // centimetres
        script_mode = script_mode_execute;
        recorded.clear();
        recorded_texts.clear();
        script->recorder = keep;
    }
    // Restores the global state the tests change: the script mode, any held creation scene, and
    // the line creation mode, which one test sets to 3.
    ~script_creation() override
    {
        script_mode = saved_mode;
        release_held_creation_scene();
        script_line_creation_mode() = 2;
    }
    // The last of the root part's children, or null when it has none.
    shape_class* last_child()
    {
        shape_class* last = nullptr;
        for (shape_class* child : children(figure.root_part.get()))
            last = child;
        return last;
    }
    int child_count()
    {
        int count = 0;
        for (shape_class* child : children(figure.root_part.get()))
            count += child != nullptr;
        return count;
    }
    // Length of a matrix row's first three entries, which is the scale along that axis: a 1 cm
    // radius gives 10.
    static float row_length(const mat4& m, int row)
    {
        return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
    }
};

TEST_F(script_creation, a_sphere_in_centimetres_lands_in_millimetres)
{
    script->create_sphere("ball", vec3{1, 2, 3}, 1.0f);
    auto* ball = dynamic_cast<sphere_class*>(last_child());
    ASSERT_NE(ball, nullptr);
    EXPECT_STREQ(ball->name.c_str(), "ball");
    const mat4& m = ball->transformation;
    // (1, 2, 3) cm become (10, 20, 30) mm.
    EXPECT_NEAR(m.m[3][0], 10.0f, 1e-4);
    EXPECT_NEAR(m.m[3][1], 20.0f, 1e-4);
    EXPECT_NEAR(m.m[3][2], 30.0f, 1e-4);
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(row_length(m, row), 10.0f, 1e-4) << row;
    // The creation bracket is closed again once the call returns.
    EXPECT_FALSE(figure.creation_session.is_open());
}

TEST_F(script_creation, a_spotlight_reaches_its_target_in_millimetres)
{
    script->create_spotlight("spot", vec3{0, 0, 0}, vec3{0, 0, 100});
    auto* spot = dynamic_cast<light_class*>(last_child());
    ASSERT_NE(spot, nullptr);
    // The expected intensity is the 100 cm distance to the target, expressed in millimetres: 1000.
    EXPECT_NEAR(spot->get_intensity(), 100.0f * 10.0f, 1e-2);
}

TEST_F(script_creation, joints_and_parts_are_made_in_one_step)
{
    script->create_part("plain");
    auto* plain = as_part(last_child());
    ASSERT_NE(plain, nullptr);
    // The new empty part is the active shape: the next creation goes into it.
    script->create_rotator_joint("arm", vec3{0, 0, 0}, vec3{0, 1, 0});
    auto* arm = as_part(plain->first_child());
    ASSERT_NE(arm, nullptr);
    EXPECT_STREQ(arm->name.c_str(), "arm");
    EXPECT_NE(arm->joint.type, joint_none);
    // With the selection cleared, the camera joint goes to the root rather than into the part, so
    // it is the root's last child.
    figure.selection = shape_list();
    script->create_camera_joint("eye", vec3{0, 0, 10}, vec3{0, 0, 0});
    EXPECT_EQ(as_part(last_child())->joint.type, joint_camera);
    EXPECT_FALSE(figure.creation_session.is_open());
}

TEST_F(script_creation, the_line_sequence_holds_its_scene_until_the_end)
{
    // Appending a point before begin_line has opened a line raises error 414.
    expect_zolve_error_in(414, "source/scriptinterface",
                          [&] { script->append_control_point(vec3{0, 0, 0}, nullptr, nullptr, nullptr, nullptr); });
    EXPECT_TRUE(script->begin_line("square", true));
    const vec3 points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const vec3& p : points)
        script->append_control_point(p, nullptr, nullptr, nullptr, nullptr);
    script->end_line();
    auto* line = dynamic_cast<line_class*>(last_child());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->is_closed());
    ASSERT_EQ(line->control_points.count(), 4);
    // Point (1, 1, 0) cm becomes (10, 10) mm.
    EXPECT_NEAR(line->control_points[2].anchor_point.x, 10.0f, 1e-4);
    EXPECT_NEAR(line->control_points[2].anchor_point.y, 10.0f, 1e-4);
    EXPECT_FALSE(figure.creation_session.is_open());
    // A second end_line, with no line open, also raises 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->end_line(); });

    // Under line creation mode 3, begin_line refuses with 414; the destructor sets the mode back
    // to 2.
    script_line_creation_mode() = 3;
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->begin_line("x", false); });
}

TEST_F(script_creation, a_master_surface_is_recorded_once_under_as_with_its_name)
{
    // Executed and recorded, as a shortcut runs it: the surface's own report is this one.
    script_mode = script_mode_execute | script_mode_record;
    script->create_master_surface("gold");
    // One record, under the operation "as", with the surface's name as its text.
    EXPECT_EQ(recorded, std::vector<std::string>{"as"});
    EXPECT_EQ(recorded_texts, std::vector<std::string>{"gold"});
    // Executed only: the surface reports itself.
    script_mode = script_mode_execute;
    script->create_master_surface("silver");
    EXPECT_EQ(recorded, (std::vector<std::string>{"as", "as"}));
    EXPECT_EQ(recorded_texts.back(), "silver");
    // Recorded only: nothing is made, a missing name cannot be replayed.
    script_mode = script_mode_record;
    script->create_master_surface("tin");
    EXPECT_EQ(recorded_texts.back(), "tin");
    // A null name raises 414 and adds no record, so the count stays at 3.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->create_master_surface(nullptr); });
    EXPECT_EQ(recorded.size(), 3u);
}

TEST_F(script_creation, record_only_makes_nothing_and_reports_the_call)
{
    const int before = child_count();
    script_mode = script_mode_record;
    script->create_sphere("ball", vec3{1, 2, 3}, 1.0f);
    script->begin_line("l", false);
    script->end_line();
    // Record-only mode adds no child to the root, but reports each of the three calls by name and
    // in order.
    EXPECT_EQ(child_count(), before);
    EXPECT_EQ(recorded, (std::vector<std::string>{"create_sphere", "begin_line", "end_line"}));
}

}  // namespace
