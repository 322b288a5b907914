// The quick rendering, radiosity, colour correction (with its files) and
// animation settings interfaces over one figure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "compat/CFileException.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "interfaces/animation_settings_interface.h"
#include "interfaces/correction_interface.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/quickrendering_interface.h"
#include "interfaces/radiosity_interface.h"
#include "interfaces/scene_interface.h"
#include "scene/figure_class.h"
#include "script/script_edit_recorder.h"
#include "support/modified_document.h"
#include "support/script_capture.h"
#include "views/quickrendering_scene_class.h"

namespace {

constexpr float pi = 3.14159265358979323846f;

// The figure points at a modified_document so tests can see whether an interface call marks the
// document modified. The destructor clears that pointer before the members are destroyed.
struct preview_animation_interfaces_test : ::testing::Test {
    preview_animation_interfaces_test()
    {
        // A figure gets its quick-rendering scene from the maker the views install.
        install_preview_scenes();
        figure = std::make_unique<figure_class>();
        figure->document = &document;
        scene.assign(make_scene_interface(figure.get()));
    }
    ~preview_animation_interfaces_test() override { figure->document = nullptr; }

    // Prefixes the file name with the process id so test processes running at the same time do not
    // share scratch files.
    std::string scratch(const char* name) const
    {
        return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
    }

    modified_document document;
    std::unique_ptr<figure_class> figure;
    interface_pointer_template<scene_interface> scene;
};

// ---- Quick rendering

TEST_F(preview_animation_interfaces_test, quick_rendering_switches_each_view_and_a_scene_that_cannot_draw_stays_off)
{
    interface_pointer_template<quickrendering_interface> quick(scene->get_quickrendering_interface());
    quickrendering_interface& q = *quick.get();
    const std::function<void(bool)> switch_on[] = {
        [&](bool on) { q.set_quick_rendering_view_0(on); }, [&](bool on) { q.set_quick_rendering_view_1(on); },
        [&](bool on) { q.set_quick_rendering_view_2(on); }, [&](bool on) { q.set_quick_rendering_view_3(on); }};
    const std::function<bool()> shown[] = {
        [&] { return q.is_quick_rendering_view_0(); }, [&] { return q.is_quick_rendering_view_1(); },
        [&] { return q.is_quick_rendering_view_2(); }, [&] { return q.is_quick_rendering_view_3(); }};
    for (int32_t pane = 0; pane < 4; ++pane) {
        SCOPED_TRACE(pane);
        switch_on[pane](true);
        EXPECT_TRUE(shown[pane]());
        // Each pane is one bit of pane_mask and earlier panes stay on, so after panes 0 to k are
        // on the mask is (2 << k) - 1; for k = 2 that is 7.
        EXPECT_EQ(figure->quickrendering_scene->pane_mask, (2 << pane) - 1);
    }
    for (int32_t pane = 0; pane < 4; ++pane)
        switch_on[pane](false);
    EXPECT_EQ(figure->quickrendering_scene->pane_mask, 0);

    // With available at 0 the scene cannot draw, and switching a view on leaves it reported off.
    figure->quickrendering_scene->available = 0;
    quick->set_quick_rendering_view_2(true);
    EXPECT_FALSE(quick->is_quick_rendering_view_2());
}

TEST_F(preview_animation_interfaces_test, quick_rendering_options_are_stored_and_recorded_with_their_value)
{
    install_script_edit_recorder();
    interface_pointer_template<quickrendering_interface> quick(scene->get_quickrendering_interface());
    EXPECT_FALSE(quick->get_show_wireframe());
    EXPECT_TRUE(quick->get_smooth());
    EXPECT_FALSE(quick->get_single_sided());
    EXPECT_FLOAT_EQ(quick->get_texture_update_limit(), -1.0f);
    EXPECT_FALSE(quick->get_texture_mode_flag());
    EXPECT_EQ(quick->get_texture_memory(), 0);

    // Only the three setters below are recorded, each with its value as a double (1.0 or 0.0) and
    // in record mode.
    script_capture capture;
    quick->set_show_wireframe(true);
    quick->set_smooth(false);
    quick->set_single_sided(true);
    EXPECT_TRUE(quick->get_show_wireframe());
    EXPECT_FALSE(quick->get_smooth());
    EXPECT_TRUE(quick->get_single_sided());
    ASSERT_EQ(script_capture::records().size(), 3u);
    const struct {
        const char* operation;
        double value;
    } expected[] = {{"QuickRenderingWireframe", 1.0}, {"QuickRenderingSmooth", 0.0}, {"QuickRenderingSingleSided", 1.0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(script_capture::operations()[i], expected[i].operation);
        EXPECT_EQ(script_capture::records()[i].value, expected[i].value);
        EXPECT_EQ(script_capture::records()[i].mode, script_mode_record);
    }

    // The texture limit and mode are only stored.
    quick->set_texture_update_limit(0.25f);
    quick->set_texture_mode_flag(true);
    EXPECT_FLOAT_EQ(quick->get_texture_update_limit(), 0.25f);
    EXPECT_TRUE(quick->get_texture_mode_flag());
    // None of these quick-rendering settings marks the document modified.
    EXPECT_FALSE(document.modified);
}

TEST_F(preview_animation_interfaces_test, each_settings_interface_is_the_same_object_only_over_the_same_figure)
{
    figure_class other_figure;
    interface_pointer_template<scene_interface> other(make_scene_interface(&other_figure));
    interface_pointer_template<quickrendering_interface> a(scene->get_quickrendering_interface());
    interface_pointer_template<quickrendering_interface> b(scene->get_quickrendering_interface());
    interface_pointer_template<quickrendering_interface> c(other->get_quickrendering_interface());
    // Interfaces over the same figure compare equal, and over different figures they do not.
    // Comparing with an interface of another kind throws std::bad_cast rather than answering
    // false.
    EXPECT_TRUE(a->is_same_object(b.get()));
    EXPECT_FALSE(a->is_same_object(c.get()));
    interface_pointer_template<radiosity_interface> r(scene->get_radiosity_interface());
    EXPECT_THROW(a->is_same_object(r.get()), std::bad_cast);
    interface_pointer_template<correction_interface> d(scene->get_correction_interface());
    interface_pointer_template<correction_interface> e(other->get_correction_interface());
    EXPECT_FALSE(d->is_same_object(e.get()));
    interface_pointer_template<animation_settings_interface> f(scene->get_animation_settings_interface());
    interface_pointer_template<animation_settings_interface> g(scene->get_animation_settings_interface());
    EXPECT_TRUE(f->is_same_object(g.get()));
}

// ---- Radiosity

TEST_F(preview_animation_interfaces_test, radiosity_values_are_read_and_written_in_place)
{
    interface_pointer_template<radiosity_interface> radiosity(scene->get_radiosity_interface());
    // The interface works in values 1000 times those stored in the figure: 500 is kept as 0.5 and
    // 20 as 0.02, and the getters multiply back.
    radiosity->set_initial_mesh_spacing(500.0f);
    EXPECT_FLOAT_EQ(figure->radiosity.initial_mesh_spacing, 0.5f);
    EXPECT_FLOAT_EQ(radiosity->get_initial_mesh_spacing(), 500.0f);
    radiosity->set_minimum_mesh_spacing(20.0f);
    EXPECT_FLOAT_EQ(figure->radiosity.minimum_mesh_spacing, 0.02f);
    EXPECT_FLOAT_EQ(radiosity->get_minimum_mesh_spacing(), 20.0f);

    radiosity->set_solution_convergence(0.125f);
    radiosity->set_solution_diffuse(0.5f);
    radiosity->set_direct_radiation_sensitivity(0.25f);
    radiosity->set_indirect_radiation_sensitivity(0.75f);
    radiosity->set_source_subdivision_sensitivity(7);
    radiosity->set_sky_light_accuracy(4);
    radiosity->set_display_mesh(false);
    radiosity->set_display_solid(false);
    radiosity->set_display_cull_face(true);
    radiosity->set_display_blend(true);
    radiosity->set_display_radiator(false);
    radiosity->set_display_updates(9);
    // The remaining setters store their values into figure->radiosity as given.
    const radiosity_settings& s = figure->radiosity;
    EXPECT_EQ(s.convergence, 0.125f);
    EXPECT_EQ(s.diffuse, 0.5f);
    EXPECT_EQ(s.direct_radiation_sensitivity, 0.25f);
    EXPECT_EQ(s.indirect_radiation_sensitivity, 0.75f);
    EXPECT_EQ(s.source_subdivision_sensitivity, 7);
    EXPECT_EQ(s.sky_light_accuracy, 4);
    EXPECT_FALSE(s.display_mesh);
    EXPECT_FALSE(s.display_solid);
    EXPECT_TRUE(s.display_cull_face);
    EXPECT_TRUE(s.display_blend);
    EXPECT_FALSE(s.display_radiator);
    EXPECT_EQ(s.display_updates, 9);
    EXPECT_EQ(radiosity->get_solution_convergence(), 0.125f);
    EXPECT_EQ(radiosity->get_source_subdivision_sensitivity(), 7);
    EXPECT_TRUE(radiosity->get_display_blend());
    EXPECT_EQ(radiosity->get_display_updates(), 9);

    // The positions without a solver change nothing.
    const radiosity_settings before = figure->radiosity;
    // These calls, and the false answer from inert_209, are checked to change none of the listed
    // settings and not to mark the document modified.
    radiosity->inert_205();
    radiosity->inert_206();
    radiosity->inert_207();
    radiosity->inert_208();
    radiosity->inert_238();
    radiosity->inert_239();
    EXPECT_FALSE(radiosity->inert_209());
    const radiosity_settings& after = figure->radiosity;
    EXPECT_EQ(after.convergence, before.convergence);
    EXPECT_EQ(after.initial_mesh_spacing, before.initial_mesh_spacing);
    EXPECT_EQ(after.value_v, before.value_v);
    EXPECT_EQ(after.further_value, before.further_value);
    EXPECT_EQ(after.further_switch, before.further_switch);
    EXPECT_EQ(after.display_texture, before.display_texture);
    EXPECT_EQ(after.display_updates, before.display_updates);
    EXPECT_EQ(after.scale_value, before.scale_value);
    EXPECT_FALSE(document.modified);
}

// ---- Correction

TEST_F(preview_animation_interfaces_test, a_colour_shift_is_seen_as_an_angle_and_a_length)
{
    // The angle of a shift is measured from the positive x axis and kept in [0, 2pi), and its
    // amount is the shift's length; (-1, -1) gives 5pi/4 rather than -3pi/4.
    interface_pointer_template<correction_interface> correction(scene->get_correction_interface());
    color_correction& c = figure->correction;
    const struct {
        float x, y, angle;
    } points[] = {
        {1, 0, 0},       {0, 1, pi / 2},     {-1, 0, pi},          {0, -1, 3 * pi / 2},
        {1, 1, pi / 4},  {-1, -1, 5 * pi / 4}, {-1, 1, 3 * pi / 4}, {1, -1, 7 * pi / 4},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        c.mid_color_shift_x = p.x;
        c.mid_color_shift_y = p.y;
        EXPECT_NEAR(correction->get_mid_color_angle(), p.angle, 1e-5);
        EXPECT_NEAR(correction->get_mid_color_amount(), std::sqrt(p.x * p.x + p.y * p.y), 1e-6);
    }
    // A point just below the x axis gives an angle just under 2pi, never a negative one.
    c.mid_color_shift_x = 1.0f;
    c.mid_color_shift_y = -0.001f;
    const float below = correction->get_mid_color_angle();
    EXPECT_LT(below, 2 * pi);
    EXPECT_GT(below, 2 * pi - 0.01f);

    // A new figure has no shift: an angle alone leaves the point at the origin.
    EXPECT_EQ(correction->get_highlight_color_angle(), 0.0f);
    // The highlight shift starts at (0, 0); setting an angle with zero length leaves both
    // coordinates at 0.
    EXPECT_EQ(correction->get_highlight_color_amount(), 0.0f);
    correction->set_highlight_color_angle(1.0f);
    EXPECT_EQ(correction->get_highlight_color_amount(), 0.0f);
    EXPECT_EQ(c.highlight_color_shift_x, 0.0f);
    EXPECT_EQ(c.highlight_color_shift_y, 0.0f);

    // The amount is set first and the angle then turns the shift: 0.5 at 3pi/2 gives (0, -0.5).
    correction->set_shadow_color_amount(0.5f);
    correction->set_shadow_color_angle(3 * pi / 2);
    EXPECT_NEAR(c.shadow_color_shift_x, 0.0f, 1e-6);
    EXPECT_NEAR(c.shadow_color_shift_y, -0.5f, 1e-6);
    EXPECT_NEAR(correction->get_shadow_color_angle(), 4.712389f, 1e-5);
    // A negative length turns the shift by pi.
    correction->set_shadow_color_amount(-0.25f);
    // At angle 3pi/2 an amount of -0.25 points the other way, giving y = +0.25.
    EXPECT_NEAR(c.shadow_color_shift_y, 0.25f, 1e-6);
    EXPECT_TRUE(document.modified);
}

TEST_F(preview_animation_interfaces_test, every_correction_setter_stores_its_value_and_marks_the_figure_modified)
{
    interface_pointer_template<correction_interface> correction(scene->get_correction_interface());
    using set = void (correction_interface::*)(float, void*);
    using get = float (correction_interface::*)(void*);
    // One row per setter: the setter, its getter and the color_correction field both are expected
    // to touch, called through member pointers.
    const struct {
        set store;
        get read;
        float color_correction::*field;
    } rows[] = {
        {&correction_interface::set_gain, &correction_interface::get_gain, &color_correction::gain},
        {&correction_interface::set_gamma, &correction_interface::get_gamma, &color_correction::gamma},
        {&correction_interface::set_contrast, &correction_interface::get_contrast, &color_correction::contrast},
        {&correction_interface::set_color_shift, &correction_interface::get_color_shift, &color_correction::color_shift},
        {&correction_interface::set_bias, &correction_interface::get_bias, &color_correction::bias},
    };
    for (const auto& row : rows) {
        // The flag is cleared before each row so that each setter must set it again.
        document.modified = false;
        ((*correction.get()).*row.store)(-3.5f, nullptr);  // no range is checked
        EXPECT_EQ(figure->correction.*row.field, -3.5f);
        EXPECT_EQ(((*correction.get()).*row.read)(nullptr), -3.5f);
        EXPECT_TRUE(document.modified);
    }
}

TEST_F(preview_animation_interfaces_test, a_correction_file_carries_the_eleven_values_to_another_figure)
{
    interface_pointer_template<correction_interface> correction(scene->get_correction_interface());
    correction->set_gain(1.5f);
    correction->set_gamma(2.2f);
    correction->set_contrast(0.8f);
    correction->set_bias(0.1f);
    correction->set_color_shift(0.6f);
    color_correction& c = figure->correction;
    // The six shift coordinates are written to the figure directly; together with the five set
    // through the interface they make the eleven values carried by the file.
    c.shadow_color_shift_x = 0.1f, c.shadow_color_shift_y = 0.2f;
    c.mid_color_shift_x = -0.3f, c.mid_color_shift_y = 0.4f;
    c.highlight_color_shift_x = 0.5f, c.highlight_color_shift_y = -0.6f;
    c.linked = true;
    const std::string path = scratch("carry.cor");
    const file_path_class file(path.c_str());
    document.modified = false;
    // Saving does not mark the document modified; loading marks the receiving figure's document.
    correction->save_to_file(&file);
    EXPECT_FALSE(document.modified);

    figure_class second;
    modified_document second_document;
    second.document = &second_document;
    interface_pointer_template<scene_interface> second_scene(make_scene_interface(&second));
    interface_pointer_template<correction_interface> loaded(second_scene->get_correction_interface());
    loaded->load_from_file(&file);
    const color_correction& d = second.correction;
    for (float color_correction::*field :
         {&color_correction::gain, &color_correction::gamma, &color_correction::contrast, &color_correction::bias,
          &color_correction::color_shift, &color_correction::shadow_color_shift_x,
          &color_correction::shadow_color_shift_y, &color_correction::mid_color_shift_x,
          &color_correction::mid_color_shift_y, &color_correction::highlight_color_shift_x,
          &color_correction::highlight_color_shift_y})
        EXPECT_EQ(d.*field, c.*field);
    EXPECT_TRUE(d.linked);
    EXPECT_TRUE(second_document.modified);

    // A file cut short changes nothing and says why.
    const auto size = std::filesystem::file_size(path);
    // Cutting 10 bytes off the file makes the load throw zolve_error and keep the current values:
    // gain stays at the 9 just set and gamma at the 2.2 from the earlier load.
    std::filesystem::resize_file(path, size - 10);
    correction_interface* fresh = loaded.get();
    fresh->set_gain(9.0f);
    EXPECT_THROW(fresh->load_from_file(&file), zolve_error);
    EXPECT_EQ(second.correction.gain, 9.0f);
    EXPECT_EQ(second.correction.gamma, 2.2f);
    second.document = nullptr;
    std::remove(path.c_str());

    // Nothing to read on a missing file, and a null path is refused.
    try {
        // A missing file throws a CFileException pointer, which must be released with Delete; a
        // null path is refused with zolve_error.
        fresh->load_from_file(&file);
        ADD_FAILURE() << "a missing file was read";
    } catch (CFileException* error) {
        error->Delete();
    }
    EXPECT_THROW(fresh->save_to_file(nullptr), zolve_error);
}

// ---- Animation settings

TEST_F(preview_animation_interfaces_test, animation_settings_read_and_write_the_figures_record)
{
    interface_pointer_template<animation_settings_interface> animation(scene->get_animation_settings_interface());
    // Defaults of a new figure's animation record.
    EXPECT_EQ(animation->get_leading_frames(), 0);
    EXPECT_EQ(animation->get_trailing_frames(), 0);
    EXPECT_EQ(animation->get_start_frame(), -1);
    EXPECT_EQ(animation->get_end_frame(), -1);
    EXPECT_EQ(animation->get_frame_rate(), 30);
    EXPECT_EQ(animation->get_rows(), 5);
    EXPECT_EQ(animation->get_step(), 1.0f);
    EXPECT_TRUE(animation->get_auto_scaling());
    EXPECT_FALSE(animation->is_time_code());

    animation->set_time_code(true);
    EXPECT_TRUE(animation->is_time_code());
    animation->set_time_code(false);
    EXPECT_FALSE(animation->is_time_code());
    animation->set_step(2.5f);
    // A fractional step is cut toward zero for the frame count: 2.5 gives 2, and -2.5 gives -2.
    EXPECT_EQ(animation->get_step_frames(), 2);
    animation->set_step_frames(3);
    EXPECT_EQ(animation->get_step(), 3.0f);
    animation->set_step(-2.5f);
    EXPECT_EQ(animation->get_step_frames(), -2);  // toward zero

    animation->set_leading_frames(4);
    animation->set_trailing_frames(6);
    animation->set_start_frame(10);
    animation->set_end_frame(20);
    animation->set_object_movie(true);
    animation->set_rows(3);
    animation->set_drop_frame(true);
    animation->set_auto_scaling(false);
    // Each setter writes the figure's record in place. total_frames is expected to be 300 though
    // no call here sets it, and none of these calls marks the document modified.
    const animation_settings_record& a = figure->animation_settings;
    EXPECT_EQ(a.leading_frames, 4);
    EXPECT_EQ(a.trailing_frames, 6);
    EXPECT_EQ(a.start_frame, 10);
    EXPECT_EQ(a.end_frame, 20);
    EXPECT_EQ(a.object_movie, 1);
    EXPECT_EQ(a.rows, 3u);
    EXPECT_EQ(a.drop_frame, 1);
    EXPECT_EQ(a.auto_scaling, 0);
    EXPECT_EQ(a.total_frames, 300);
    EXPECT_TRUE(animation->get_object_movie() && animation->get_drop_frame() && !animation->get_auto_scaling());
    EXPECT_EQ(animation->get_rows(), 3);
    EXPECT_FALSE(document.modified);
}

TEST_F(preview_animation_interfaces_test, frames_are_written_as_time_code_at_the_figures_rate)
{
    interface_pointer_template<animation_settings_interface> animation(scene->get_animation_settings_interface());
    const struct {
        int32_t rate;
        bool drop;
        float frame;
        bool hundredths;
        const char* text;
    } rows[] = {
        {30, false, 1234.0f, false, " 00:41:04"},
        {30, true, -45.5f, true, "-00:01;15.50"},
        {0, false, 1234.0f, false, " 00:41:04"},  // a rate of 0 counts at 30
        {25, false, 1500.0f, false, " 01:00:00"},
    };
    // The text is a sign (space or minus) followed by minutes, seconds and frames. At 30 per
    // second, 1234 frames is 41 seconds and 4 frames, so " 00:41:04"; 1500 frames at 25 is 60
    // seconds, so " 01:00:00". A rate of 0 is still returned as 0 but counts at 30.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        animation->set_frame_rate(row.rate);
        animation->set_drop_frame(row.drop);
        EXPECT_EQ(animation->get_frame_rate(), row.rate);
        // Thirteen bytes fit the longest text, "-00:01;15.50", plus its terminator; with drop
        // frame the last separator is ';', and with hundredths the frame part keeps two decimals,
        // 45.5 frames being 1 second and 15.50 frames.
        char buffer[13] = {};
        animation->format_time_code(buffer, row.frame, row.hundredths);
        EXPECT_STREQ(buffer, row.text);
    }
}

}  // namespace
