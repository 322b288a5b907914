// The script operations on the rendering options, the rendered image, the
// correction, the selected points of the active shape (list C), and the
// motion of the active part with its first selected key point, the active
// shape's name and matrix and the animation frames.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/mat4.h"
#include "interfaces/interface_pointer_template.h"
#include "platform/offscreen_class.h"
#include "scene/figure_class.h"
#include "scene/keyframe_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/sphere_class.h"
#include "script/script_interface.h"
#include "script/script_interface_execution.h"
#include "script/script_record.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"
#include "support/part_tree.h"

namespace {

std::vector<script_record> records;
void keep_record(const script_record& record)
{
    records.push_back(record);
}

// Each test gets a fresh figure tied to a modified_document, a script interface, execute mode and
// a recorder that fills records. The destructor restores the mode word and detaches the recorder
// and the document, so no test's settings carry into the next.
struct script_periphery : ::testing::Test, part_tree_builder {
    figure_class figure;  // the active figure while it lives
    modified_document document;
    interface_pointer_template<script_interface> script{make_script_interface()};
    // Member initializers run before the constructor body, so this holds the mode word from before
    // the test switched it to execute; the destructor writes it back.
    int32_t saved_mode = script_mode;

    script_periphery()
    {
        owner = &figure;
        // The document is what receives the modified flag that tests read after a setter has run.
        figure.document = &document;
        script_mode = script_mode_execute;
        // records is shared by every test, so it is emptied here and each test counts only the
        // reports of its own calls.
        records.clear();
        script_interface::recorder = keep_record;
    }
    ~script_periphery() override
    {
        script_mode = saved_mode;
        script_interface::recorder = nullptr;
        figure.document = nullptr;
    }
    part_class* root() { return figure.root_part.get(); }
    // Replaces the whole selection with this one shape; the script operations below read the
    // active shape from this selection.
    void select(shape_class* shape) { figure.selection = shape_list::from_shape(shape); }
    rendering_settings_record& setting() { return figure.current_rendering_settings(); }

    offscreen_class* give_image(int32_t width, int32_t height)
    {
        auto* image = new offscreen_class(width, height, 32);
        // The figure's kept image is what the script's pixel getters and setters reach; the
        // returned pointer lets the test read the pixels back directly.
        figure.kept_image.assign(image);
        return image;
    }
    // Blue, green, red and alpha of one pixel.
    static std::array<int, 4> pixel(offscreen_class* image, int32_t x, int32_t y)
    {
        const uint32_t p = image->get_pixel(x, y);
        // Blue is the low byte and alpha the top byte, so 0x80FF0080 gives {128, 0, 255, 128}.
        return {int(p & 0xff), int((p >> 8) & 0xff), int((p >> 16) & 0xff), int(p >> 24)};
    }

    // A rotator joint with key points at the given times (one key frame each).
    part_class* jointed(std::initializer_list<double> times)
    {
        // The part goes under the root as "arm", which is the name get_object_name reports in the
        // mode-word test.
        part_class* part = add_part(root(), "arm");
        part->joint.set_type(false, joint_rotator);
        part->joint.min_value = -360.0f;
        part->joint.max_value = 360.0f;
        for (double time : times) {
            // Each time gets its own key frame, appended to the figure's list, and a motion point
            // that refers to it.
            auto* keyframe = new keyframe_class(time, part);
            figure.keyframes.append(keyframe);
            motion_point_class point;
            point.keyframe = keyframe;
            // Points are inserted in sorted order, so with ascending times the index i used by
            // point() is the i-th time given.
            part->joint.motion.insert_sorted(point);
        }
        // Interpolation is brought up to date once, after every point is in place.
        part->joint.motion.update_interpolation();
        return part;
    }
    // There is no range check here; callers use only the indices of points that jointed made.
    motion_point_class& point(part_class* part, int32_t i) { return part->joint.motion.points[static_cast<size_t>(i)]; }
    std::vector<int32_t> selected_keyframes() const
    {
        std::vector<int32_t> out;
        // Collects the positions in the figure's key frame list whose selected flag is nonzero, in
        // list order, so a test can compare the whole selection at once.
        for (int32_t i = 0; i < figure.keyframes.count(); ++i)
            if (figure.keyframes.keyframes[i]->selected)
                out.push_back(i);
        return out;
    }
};

// ---- Rendering options, image size and pixels

TEST_F(script_periphery, rendering_setters_act_only_when_executing_and_getters_read_in_every_mode)
{
    // In record mode the setters leave the settings alone: antialiasing stays false and the method
    // stays 0.
    script_mode = script_mode_record;
    script->set_antialiasing(true);
    script->set_rendering_method(2);
    EXPECT_FALSE(setting().antialiasing);
    EXPECT_EQ(setting().method, 0);
    // A value written straight into the settings is still read by the getter, so getters do not
    // depend on the execute bit.
    setting().antialiasing = true;
    EXPECT_TRUE(script->get_antialiasing());

    script_mode = script_mode_execute;
    script->set_rendering_method(2);
    script->set_ray_tracing_delta(0.25f);
    script->set_keep_z(true);
    script->set_number_of_threads(3);
    script->set_rendering_servers_only(true);
    EXPECT_EQ(setting().method, 2);
    EXPECT_EQ(setting().ray_tracing_delta, 0.25f);
    EXPECT_TRUE(setting().z);
    EXPECT_EQ(setting().number_of_threads, 3);
    EXPECT_TRUE(setting().rendering_servers_only);
    EXPECT_TRUE(script->get_keep_z());
    EXPECT_EQ(script->get_number_of_threads(), 3);
}

TEST_F(script_periphery, the_image_width_keeps_the_height_and_zero_stores_one)
{
    // Width 640 leaves the height at its starting 200 and marks the document modified.
    script->set_image_width(640);
    EXPECT_EQ(setting().width, 640);
    EXPECT_EQ(setting().height, 200);
    EXPECT_TRUE(document.modified);
    // A height of zero is stored as one, and the width is left as it was.
    script->set_image_height(0);
    EXPECT_EQ(script->get_image_height(), 1);
    EXPECT_EQ(script->get_image_width(), 640);
}

TEST_F(script_periphery, pixel_colours_are_clamped_and_alpha_keeps_its_low_eight_bits)
{
    offscreen_class* image = give_image(4, 3);
    // The alpha is written first, so the following colour write must keep it.
    script->set_image_alpha(1, 2, 0.5f);
    script->set_image_color(1, 2, vec3{1.5f, -0.2f, 0.5f});
    // Red 255, green 0, blue 128; the colour keeps the alpha.
    EXPECT_EQ(pixel(image, 1, 2), (std::array<int, 4>{128, 0, 255, 128}));
    // 1.2 × 255 is 306, and its low eight bits give 306 − 256 = 50; the alpha is not clamped the
    // way the colour is.
    script->set_image_alpha(1, 2, 1.2f);
    EXPECT_EQ(pixel(image, 1, 2), (std::array<int, 4>{128, 0, 255, 50}));  // and the alpha the colour
    // Getters return bytes divided by 255: alpha 50 reads back as 50/255, red 255 as 1.0 and blue
    // 128 as 128/255.
    EXPECT_NEAR(script->get_image_alpha(1, 2), 50 / 255.0f, 1e-6f);
    const vec3 colour = script->get_image_color(1, 2);
    EXPECT_NEAR(colour.x, 1.0f, 1e-6f);
    EXPECT_NEAR(colour.z, 128 / 255.0f, 1e-6f);

    // The pixels are the rendering's, whatever the mode.
    script_mode = 0;
    script->set_image_alpha(0, 0, 1.0f);
    EXPECT_EQ(pixel(image, 0, 0)[3], 255);
}

TEST_F(script_periphery, pixels_without_a_rendered_image_raise_414)
{
    // With no kept image, both the setter and the getter raise 414, reported from
    // source/scriptinterface.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->set_image_color(0, 0, vec3{1, 1, 1}); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->get_image_alpha(0, 0); });
}

// ---- Quick rendering and correction

TEST_F(script_periphery, the_view_dispatcher_does_nothing_in_record_mode_and_refuses_other_views)
{
    script_mode = script_mode_record;
    script->set_quick_rendering_view(7, true);  // returns before anything is looked at
    script_mode = script_mode_execute;
    // In execute mode, view 4 and view -1 are both refused with 414.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->set_quick_rendering_view(4, true); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->is_quick_rendering_view(-1); });
    // The view-3 query answers false in the fixture's starting state without raising an error.
    EXPECT_FALSE(script->is_quick_rendering_view_3());
}

TEST_F(script_periphery, correction_angles_are_degrees)
{
    script->set_highlight_color_amount(0.5f);
    script->set_highlight_color_angle(90.0f);
    const color_correction& c = figure.correction;
    // An amount of 0.5 at 90 degrees is stored as x and y shift components whose atan2 is π/2; the
    // getters turn them back into degrees and an amount.
    EXPECT_NEAR(std::atan2(c.highlight_color_shift_y, c.highlight_color_shift_x), 3.1415927f / 2, 1e-5f);
    EXPECT_NEAR(script->get_highlight_color_angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(script->get_highlight_color_amount(), 0.5f, 1e-5f);
    script->set_gamma(2.2f);
    EXPECT_EQ(c.gamma, 2.2f);
}

// ---- The selected points of the active shape: list C

TEST_F(script_periphery, list_c_walks_the_selected_points_as_they_were_at_the_first_call)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    select(line);
    // Points 2 and 5 are selected before the first call, so they form the list that the next calls
    // walk.
    line->select_point(2, true);
    line->select_point(5, true);
    EXPECT_EQ(script->get_first_selected_point(), 2);
    line->select_point(3, true);  // not seen before the next first call
    EXPECT_EQ(script->get_next_selected_point(), 5);
    // Once the list is used up, every further next call keeps answering -1 instead of starting
    // over.
    EXPECT_EQ(script->get_next_selected_point(), -1);
    EXPECT_EQ(script->get_next_selected_point(), -1);
    // A new first call reads the selection again, so point 3 now appears between 2 and 5.
    EXPECT_EQ(script->get_first_selected_point(), 2);
    EXPECT_EQ(script->get_next_selected_point(), 3);

    int32_t indexes[4] = {};
    script_mode = 0;  // it reads in every mode
    // The buffer has four slots for the three selected points; indices come back in ascending
    // order, so 5 is in slot 2.
    EXPECT_EQ(script->get_selected_point_indices(indexes), 3);
    EXPECT_EQ(indexes[2], 5);
}

TEST_F(script_periphery, list_c_reads_a_parts_points_and_refuses_other_kinds)
{
    part_class* part = add_part(root());
    line_class* line = add_line(part, {{0, 0, 0}, {1, 0, 0}});
    line->select_point(1, true);
    select(part);
    // With a part active, the selected points of the line inside it are walked.
    EXPECT_EQ(script->get_first_selected_point(), 1);
    EXPECT_EQ(script->get_next_selected_point(), -1);

    line->select_point(1, false);
    // With the line's only selected point cleared, the first call answers -1 rather than raising
    // an error.
    EXPECT_EQ(script->get_first_selected_point(), -1);

    select(add_sphere(root()));
    // A sphere is neither a line nor a part, and the cast throws std::bad_cast.
    EXPECT_THROW(script->get_selected_point_indices(nullptr), std::bad_cast);
    figure.selection = shape_list();
    // An empty selection raises 414 from source/listtemplate on the first call.
    expect_zolve_error_in(414, "source/listtemplate", [&] { script->get_first_selected_point(); });
}

TEST_F(script_periphery, point_selection_by_index)
{
    line_class* line = add_line(root(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    select(line);
    line->select_point(0, true);
    const int32_t wanted[] = {1, 2};
    // select_points replaces the selection: point 0, selected before, is cleared, and points 1 and
    // 2 become selected.
    script->select_points(2, wanted);
    EXPECT_FALSE(script->is_point_selected(0));
    EXPECT_TRUE(script->is_point_selected(2));
    // Only point 2 is cleared; point 1 stays selected.
    script->set_point_selected(2, false);
    EXPECT_FALSE(line->is_point_selected(2));
    EXPECT_TRUE(line->is_point_selected(1));
}

// ---- The motion of the active part

TEST_F(script_periphery, the_interpolation_type_records_in_record_mode_and_changes_nothing)
{
    part_class* arm = jointed({0, 10});
    select(arm);
    const int32_t before = script->get_interpolation_type();
    script_mode = script_mode_record;
    // Record mode sends one motion_interpolation_type record carrying the value 1 and leaves the
    // motion's own type unchanged.
    script->set_interpolation_type(1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].operation, "motion_interpolation_type");
    EXPECT_EQ(records[0].value, 1.0);
    EXPECT_EQ(script->get_interpolation_type(), before);

    script_mode = script_mode_execute;
    script->set_interpolation_type(1);
    EXPECT_EQ(script->get_interpolation_type(), 1);
    // Type 2 is refused with 414, and the error comes from source/motioninterface.
    expect_zolve_error_in(414, "source/motioninterface", [&] { script->set_interpolation_type(2); });

    // Executed and recorded, as a shortcut runs it: the motion's own report is this one.
    records.clear();
    // With both bits set the change is applied, and exactly one record is made, not one from the
    // script and another from the motion.
    script_mode = script_mode_execute | script_mode_record;
    script->set_interpolation_type(0);
    EXPECT_EQ(script->get_interpolation_type(), 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].operation, "motion_interpolation_type");
    EXPECT_EQ(records[0].value, 0.0);
}

TEST_F(script_periphery, with_the_mode_word_at_0_getters_answer_and_setters_do_nothing)
{
    part_class* arm = jointed({0, 10});
    select(arm);
    // With neither bit set, getters still answer: 300 frames is the starting total.
    script_mode = 0;
    EXPECT_EQ(script->get_total_frames(), 300);
    script->set_total_frames(150);
    script->set_value(45.0f);
    script->set_object_name("moved");
    script->set_repeat_count(4);
    EXPECT_EQ(script->get_total_frames(), 300);
    EXPECT_EQ(script->get_value(), 0.0f);
    EXPECT_STREQ(script->get_object_name(), "arm");
    EXPECT_EQ(script->get_repeat_count(), arm->joint.motion.repeat_count);
    // None of the four setters changed anything, and none of them reported a call.
    EXPECT_TRUE(records.empty());
}

TEST_F(script_periphery, the_first_selected_point_is_the_only_one_reached)
{
    part_class* arm = jointed({0, 10, 20});
    select(arm);
    // With no key frame selected, the setter returns silently and the document stays unmodified,
    // while the getter raises 414.
    script->set_point_value(30.0f);  // none selected: nothing, no error
    EXPECT_FALSE(document.modified);
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->get_point_value(); });

    point(arm, 0).keyframe->selected = 1;
    point(arm, 2).keyframe->selected = 1;
    // Points 0 and 2 are both selected, yet only point 0, the first, receives the value.
    script->set_point_slow_in(0.75f);
    EXPECT_EQ(point(arm, 0).slow_in, 0.75f);
    EXPECT_NE(point(arm, 2).slow_in, 0.75f);
    EXPECT_EQ(script->get_point_slow_in(), 0.75f);
    EXPECT_EQ(script->motion_get_first_selected_point(), 0);
}

TEST_F(script_periphery, the_point_time_of_a_key_frame_between_frames)
{
    part_class* arm = jointed({12.5});
    select(arm);
    point(arm, 0).keyframe->selected = 1;
    // A key frame at 12.5 gives its fractional time back unrounded.
    EXPECT_EQ(script->get_point_time(), 12.5f);
}

TEST_F(script_periphery, select_point_selects_exactly_one_key_frame_and_refuses_an_index_outside)
{
    part_class* arm = jointed({0, 10, 20});
    select(arm);
    point(arm, 0).keyframe->selected = 1;
    // Key frame 0 is deselected and only key frame 1 stays selected.
    script->select_point(1);
    EXPECT_EQ(selected_keyframes(), std::vector<int32_t>({1}));

    // Outside the points: refused before the key frames are deselected.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->select_point(3); });
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->select_point(-1); });
    EXPECT_EQ(selected_keyframes(), std::vector<int32_t>({1}));
}

TEST_F(script_periphery, has_motion_asks_without_a_cast)
{
    select(add_sphere(root()));
    // has_motion answers false for a sphere without throwing, while get_value casts and throws
    // std::bad_cast.
    EXPECT_FALSE(script->has_motion());
    EXPECT_THROW(script->get_value(), std::bad_cast);

    select(add_part(root()));
    EXPECT_FALSE(script->has_motion());
    // A part whose joint has no motion points gets false from has_motion and 414 from get_value.
    expect_zolve_error_in(414, "source/scriptinterface", [&] { script->get_value(); });

    select(jointed({0}));
    EXPECT_TRUE(script->has_motion());
}

TEST_F(script_periphery, total_frames_rescale_the_key_frames_by_the_figures_auto_scaling)
{
    part_class* arm = jointed({100});
    select(arm);
    figure.animation_settings.auto_scaling = 1;
    script->set_total_frames(150);
    EXPECT_EQ(script->get_total_frames(), 150);
    // With auto-scaling on, going from 300 to 150 frames scales each key time by (150 − 1) / (300
    // − 1), so time 100 becomes about 49.83.
    EXPECT_NEAR(point(arm, 0).keyframe->time, 100.0 * 149 / 299, 1e-9);

    figure.animation_settings.auto_scaling = 0;
    const double kept = point(arm, 0).keyframe->time;
    // With auto-scaling off, changing the total leaves the key time where it was.
    script->set_total_frames(300);
    EXPECT_EQ(point(arm, 0).keyframe->time, kept);
}

TEST_F(script_periphery, total_frames_below_two_are_refused_and_a_total_of_one_rescales_nothing)
{
    part_class* arm = jointed({5});
    select(arm);
    figure.animation_settings.auto_scaling = 1;
    // A total of 1 is refused with 414 from source/sceneinterface, and the total stays 300.
    expect_zolve_error_in(414, "source/sceneinterface", [&] { script->set_total_frames(1); });
    EXPECT_EQ(script->get_total_frames(), 300);

    figure.animation_settings.total_frames = 1;  // as an old document may hold
    // Starting from a stored total of 1, where the factor's divisor 1 − 1 would be zero, the new
    // total is set but the key at 5 is not moved.
    script->set_total_frames(100);
    EXPECT_EQ(script->get_total_frames(), 100);
    EXPECT_EQ(point(arm, 0).keyframe->time, 5.0);
}

TEST_F(script_periphery, the_part_matrix_and_the_name_of_the_active_shape)
{
    part_class* part = add_part(root(), "box");
    select(part);
    mat4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = float(i) * 0.5f + 1.0f;
    script->part_set_matrix(&m);
    const mat4 back = script->part_get_matrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(back.m[i / 4][i % 4], m.m[i / 4][i % 4]) << i;

    script_mode = script_mode_execute | script_mode_record;
    // With both bits set, the name is applied and one object_name record carries the text "lid".
    script->set_object_name("lid");
    EXPECT_STREQ(script->get_object_name(), "lid");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].operation, "object_name");
    EXPECT_STREQ(records[0].text, "lid");

    select(add_sphere(root()));
    // part_get_matrix casts the active shape to a part, so a sphere throws std::bad_cast.
    EXPECT_THROW(script->part_get_matrix(), std::bad_cast);
}

TEST_F(script_periphery, rendering_server_switches_and_frame_settings)
{
    // In execute mode the switch reaches the settings and the getter reads it back.
    script->set_use_rendering_servers(false);
    EXPECT_FALSE(setting().use_rendering_servers);
    EXPECT_FALSE(script->get_use_rendering_servers());
    script->set_frame_rate(25);
    script->set_start_frame(3);
    EXPECT_EQ(script->get_frame_rate(), 25);
    EXPECT_EQ(script->get_start_frame(), 3);
    script->motion_set_sequence_time(7.9f);
    // The sequence time drops its fraction: 7.9 reads back as 7.0.
    EXPECT_EQ(script->motion_get_sequence_time(), 7.0f);
}

}  // namespace
