// The figure's view commands on a real modelling window: the scale series,
// magnify and shrink with a centre, the unit, Fit To Window, Local and Global.
#include <gtest/gtest.h>

#include "foundation/matrix_builders.h"
#include "scene/line_class.h"
#include "scene/sphere_class.h"
#include "script/script_edit_recorder.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "views/modelling_window_fixture.h"

namespace {

class view_commands_test : public figure_window_fixture {
protected:
    // The script recorder is installed and a document is attached, so the commands record script
    // operations and is_modified can report a change.
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        install_script_edit_recorder();
        figure_->document = &document_;
    }
    void TearDown() override
    {
        // The document is detached before the fixture tears down, so the figure is not left
        // pointing at it.
        figure_->document = nullptr;
        figure_window_fixture::TearDown();
    }
    modified_document document_;
    // A reference, so a test can both set the scale and read it back after a command.
    int32_t& scale() { return figure_->settings.units[0].scale1000; }
    sphere_class* add_sphere(const vec3& at, float radius)
    {
        auto* sphere = add(new sphere_class(figure_));
        // Scales the unit sphere to the radius, then moves it to at.
        sphere->transformation = scaling_matrix({radius, radius, radius}) * translation_matrix(at);
        return sphere;
    }
};

TEST_F(view_commands_test, the_scale_series_runs_one_two_five)
{
    // A start scale, the command, the bool it should return and the scale after it.
    struct row {
        int32_t from;
        bool magnify;
        bool answer;
        int32_t to;
    };
    // The series runs 1, 2, 5, 10 and so on: magnify steps down (50000 to 20000), shrink steps up
    // (20 to 50). 1 cannot be magnified and 100000000 cannot be shrunk; both return false and
    // stay. A scale off the series, 30, stays where it is, though both commands still return true.
    const row rows[] = {
        {1, true, false, 1},       {2, true, true, 1},         {5, true, true, 2},
        {10, true, true, 5},       {20, true, true, 10},       {50000, true, true, 20000},
        {30, true, true, 30},      {1, false, true, 2},        {2, false, true, 5},
        {5, false, true, 10},      {20, false, true, 50},      {30, false, true, 30},
        {99999999, false, true, 99999999}, {100000000, false, false, 100000000},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << (r.magnify ? " magnify" : " shrink"));
        scale() = r.from;
        EXPECT_EQ(r.magnify ? figure_->magnify_scale() : figure_->shrink_scale(), r.answer);
        EXPECT_EQ(scale(), r.to);
    }
}

TEST_F(view_commands_test, magnify_stores_the_centre_first_and_records_it_in_display_units)
{
    script_capture capture;
    // Unit 1 is cm, so recorded points are in cm.
    figure_->set_unit(1);  // cm
    script_capture::records().clear();
    scale() = 1;
    const vec3 centre{10.0f, 20.0f, 30.0f};
    // At scale 1 magnify fails, yet the centre is still stored; nothing is recorded and the
    // document is unchanged.
    EXPECT_FALSE(figure_->magnify(&centre));
    EXPECT_FALSE(figure_->is_modified());
    EXPECT_EQ(figure_->settings.units[0].precise_center, centre);
    EXPECT_TRUE(script_capture::records().empty());

    // From 100, one magnify step gives 50.
    scale() = 100;
    EXPECT_TRUE(figure_->magnify(&centre));
    EXPECT_EQ(scale(), 50);
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"magnify"});
    const script_record& record = script_capture::records()[0];
    EXPECT_EQ(record.mode, script_mode_record);
    ASSERT_EQ(record.point_count, 1);
    // The centre (10, 20, 30) is recorded divided by ten, as (1, 2, 3) in the display unit.
    EXPECT_FLOAT_EQ(record.points[0].x, 1.0f);
    EXPECT_FLOAT_EQ(record.points[0].y, 2.0f);
    EXPECT_FLOAT_EQ(record.points[0].z, 3.0f);
    EXPECT_TRUE(figure_->is_modified());

    script_capture::records().clear();
    // A null centre shrinks about the stored one and records no point; 50 steps back to 100.
    EXPECT_TRUE(figure_->shrink(nullptr));
    EXPECT_EQ(scale(), 100);
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"shrink"});
    EXPECT_EQ(script_capture::records()[0].point_count, 0);
}

// Grid, from the menu command or the control bar (both set it here), is in the script.
TEST_F(view_commands_test, grid_records_its_new_state)
{
    script_capture capture;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        script_capture::records().clear();
        figure_->set_grid(on);
        EXPECT_EQ(figure_->is_grid(), on);
        ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"set_grid_shown"});
        // The new state is recorded as 1 or 0.
        EXPECT_EQ(script_capture::records()[0].value, on ? 1.0 : 0.0);
        EXPECT_EQ(script_capture::records()[0].mode, script_mode_record);
    }
}

TEST_F(view_commands_test, the_same_unit_again_records_nothing_but_redraws)
{
    script_capture capture;
    figure_->set_unit(2);
    EXPECT_EQ(figure_->unit(), 2);
    // Setting the unit also sets the unit preference.
    EXPECT_EQ(preference_values.unit, 2);
    ASSERT_EQ(script_capture::operations(), std::vector<std::string>{"set_unit"});
    EXPECT_EQ(script_capture::records()[0].value, 2.0);
    // Pending redraws are run and the mask cleared, so the -1 below comes from the second call
    // alone.
    run_until_idle();
    window_->dirty_pane_mask = 0;
    figure_->set_unit(2);
    EXPECT_EQ(script_capture::records().size(), 1u);
    // Choosing the unit already in use records nothing but still marks every pane for redrawing.
    EXPECT_EQ(window_->dirty_pane_mask, -1);
    // A negative unit is ignored and the unit stays 2.
    figure_->set_unit(-1);
    EXPECT_EQ(figure_->unit(), 2);
}

TEST_F(view_commands_test, fit_to_window_centres_and_scales_by_the_unit)
{
    // A sphere of radius 100 at the origin, with the view centre moved away to 500 so the fit must
    // bring it back.
    add_sphere({0, 0, 0}, 100.0f);
    figure_->settings.units[0].precise_center = {500.0f, 0.0f, 0.0f};
    struct row {
        int32_t unit;
        int32_t scale;
    };
    // The same scene fits at scale 1000 in unit 0 and 100 in unit 1.
    for (const row& r : {row{0, 1000}, row{1, 100}}) {
        SCOPED_TRACE(r.unit);
        figure_->settings.units[0].unit = r.unit;
        // A fresh capture on each pass, so each unit records one fit_to_window operation of its
        // own.
        script_capture capture;
        ASSERT_TRUE(figure_->fit_to_window(false));
        EXPECT_EQ(scale(), r.scale);
        EXPECT_NEAR(vec3_length(figure_->settings.units[0].precise_center), 0.0f, 1e-3f);
        EXPECT_EQ(script_capture::operations(), std::vector<std::string>{"fit_to_window"});
    }
}

TEST_F(view_commands_test, fit_to_window_on_an_empty_scene_changes_nothing)
{
    script_capture capture;
    const unit_record before = figure_->settings.units[0];
    EXPECT_FALSE(figure_->fit_to_window(false));
    EXPECT_EQ(figure_->settings.units[0].scale1000, before.scale1000);
    EXPECT_EQ(figure_->settings.units[0].precise_center, before.precise_center);
    EXPECT_TRUE(script_capture::records().empty());
}

TEST_F(view_commands_test, fit_to_window_on_a_single_point_uses_the_least_extent)
{
    // A zero radius leaves a single point; the scale falls to its least value, 1, and the centre
    // moves onto the point.
    add_sphere({250, 0, 0}, 0.0f);
    ASSERT_TRUE(figure_->fit_to_window(false));
    EXPECT_EQ(scale(), 1);
    EXPECT_NEAR(figure_->settings.units[0].precise_center.x, 250.0f, 1e-3f);
}

TEST_F(view_commands_test, local_takes_the_part_of_a_line_and_keeps_each_parts_view)
{
    auto* first = add(new part_class(figure_));
    first->transformation = translation_matrix({100, 0, 0});
    auto* line = add(new line_class(figure_), first);
    auto* second = add(new part_class(figure_));
    // Each part keeps its own scale: 2000 and 5000 against a global 10000.
    first->units.scale1000 = 2000;
    second->units.scale1000 = 5000;
    scale() = 10000;
    script_capture capture;

    select(line);
    // Local takes the selected line's part, switches to that part's scale and saves the global one
    // in units[1].
    figure_->enter_local();
    EXPECT_EQ(figure_->settings.local_part, first);
    EXPECT_EQ(scale(), 2000);
    EXPECT_EQ(figure_->settings.units[1].scale1000, 10000);
    // The modelling frame undoes the part's placement.
    const vec3 origin = transform_point(vec3(100, 0, 0), figure_->view_matrix());
    EXPECT_NEAR(vec3_length(origin), 0.0f, 1e-4f);

    // A scale changed while local is written back into the part being left, 20 into the first,
    // when Local moves to the second part.
    scale() = 20;
    figure_->selection.count = 0;
    select(second);
    figure_->enter_local();
    EXPECT_EQ(first->units.scale1000, 20);
    EXPECT_EQ(figure_->settings.local_part, second);
    EXPECT_EQ(scale(), 5000);

    // Global stores the local scale in the part and brings back the saved global 10000.
    figure_->leave_local();
    EXPECT_EQ(second->units.scale1000, 5000);
    EXPECT_EQ(figure_->settings.local_part, nullptr);
    EXPECT_EQ(scale(), 10000);
    EXPECT_EQ(script_capture::operations(), (std::vector<std::string>{"local", "local", "global"}));

    // Global in global mode and Local with nothing selected do nothing.
    figure_->leave_local();
    figure_->selection.count = 0;
    // Still three records: neither call adds an operation.
    figure_->enter_local();
    EXPECT_EQ(script_capture::records().size(), 3u);
    EXPECT_EQ(figure_->settings.local_part, nullptr);
}

}  // namespace
