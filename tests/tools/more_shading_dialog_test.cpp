// The More Shading Attributes dialog run with scripted answers: sliders and
// fields in step, Default and Current Position, what OK stores and records,
// the origin's frames, and Cancel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/CDialog.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/matrix_builders.h"
#include "foundation/string_table.h"
#include "scene/change_notice.h"
#include "scene/mapping_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "support/math_test_support.h"
#include "support/script_capture.h"
#include "tools/more_shading_dialog_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Reads at most 63 characters, so a longer control text comes back cut short; the buffer starts
// zeroed, so a missing control gives an empty string.
std::string item_text(HWND dialog, int id)
{
    char text[64] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

void set_text(HWND dialog, int id, const char* text)
{
    SetWindowTextA(GetDlgItem(dialog, id), text);
}

int slider(HWND dialog, int id)
{
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), TBM_GETPOS, 0, 0));
}

// Sends WM_COMMAND with BN_CLICKED and the button's handle, just as the button reports a click, so
// the dialog's command handler runs.
void click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// BM_SETCHECK changes only the state and sends no BN_CLICKED, so the dialog sees the new state
// only when it reads the box, as on OK.
void check(HWND dialog, int id, bool on)
{
    SendMessageA(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The trackbar's own report of a move.
void scroll(HWND dialog, int id, WORD code, int position)
{
    // The scroll code goes in the low word and the position in the high word; Win32 fills the high
    // word only for TB_THUMBTRACK and TB_THUMBPOSITION, which is why the tests also send other
    // codes with a position the dialog should ignore.
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(code, position),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Kept at namespace scope so the captureless hook lambda installed in SetUp can append to it;
// SetUp clears it, so each test sees only its own notices.
std::vector<std::pair<figure_class*, shape_class*>> surface_notices;

// Stands in for the figure's document and keeps the last flag passed to SetModifiedFlag.
class document_double : public document_modified_notice {
public:
    void SetModifiedFlag(bool on) override { modified = on; }
    bool IsModified() const override { return modified; }
    bool modified = false;
};

class more_shading_test : public figure_window_fixture {
protected:
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        load_string_table();
        sphere = add(new sphere_class(figure_));
        surface = new texture_class;
        sphere->surface = surface;
        surface_notices.clear();
        figure_->document = &document;
        // Every surface-changed notice is logged as a figure/shape pair, so a test can check that
        // OK notifies exactly once and Cancel not at all.
        notify_surface_changed.install(
            [](figure_class* figure, shape_class* shape) { surface_notices.emplace_back(figure, shape); });
    }
    void TearDown() override
    {
        // Unhooked before the fixture's own teardown, because the document double is a member of
        // this fixture.
        figure_->document = nullptr;
        notify_surface_changed.install(nullptr);
        clear_modal_script();
        figure_window_fixture::TearDown();
    }
    // Runs the dialog with one scripted step that ends it with the button.
    void run(std::function<void(HWND)> step, int button)
    {
        // The step fills in the dialog and then clicks the button that closes it, all inside one
        // modal turn.
        push_modal_step([step, button](HWND dialog) {
            step(dialog);
            click(dialog, button);
            return -1;
        });
        // The dialog runner is expected to return false after both OK and Cancel, so results are
        // checked on the surface rather than through this value.
        EXPECT_FALSE(run_more_shading_dialog(sphere, surface));
    }
    // Indexes layers with current_layer without a check, so only call it while current_layer names
    // a layer.
    mapping_class& layer() { return surface->layers[surface->current_layer]; }

    document_double document;
    sphere_class* sphere = nullptr;
    texture_class* surface = nullptr;
};

TEST_F(more_shading_test, each_value_puts_its_slider_where_its_scale_says)
{
    // The five values are in the order of the slider ids 1209, 1212, 1215, 1218 and 1221 below.
    struct row {
        float pseudo_caustics, brightness, bump, caustics_aberration, aberration;
        int positions[5];
    } rows[] = {
        {-1.0f, 1.2f, 3.7f, 0.0f, 1.0f, {0, 60, 37, 50, 100}},
        {0.25f, 0.25f, 0.04f, -0.5f, -0.98f, {63, 13, 0, 25, 1}},
        // Beyond the range the slider stops at its end.
        {1e30f, 1e30f, -1e30f, -7.0f, 3.0e38f, {100, 100, 0, 0, 100}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.pseudo_caustics);
        surface->pseudo_caustics = r.pseudo_caustics;
        surface->pseudo_caustics_brightness = r.brightness;
        surface->pseudo_caustics_bump = r.bump;
        surface->pseudo_caustics_aberration = r.caustics_aberration;
        surface->aberration = r.aberration;
        int seen[5] = {}, ticks[5] = {};
        // Cancel is enough here: the sliders are read while the dialog is open, and Cancel keeps
        // the surface as it was for the next row.
        run(
            [&seen, &ticks](HWND dialog) {
                const int ids[5] = {1209, 1212, 1215, 1218, 1221};
                for (int i = 0; i < 5; ++i) {
                    seen[i] = slider(dialog, ids[i]);
                    ticks[i] =
                        static_cast<int>(SendMessageA(GetDlgItem(dialog, ids[i]), TBM_GETNUMTICS, 0, 0));
                }
            },
            IDCANCEL);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(seen[i], r.positions[i]) << "slider " << i;
            // 0 to 100 with a tick every 50 (the bump's every 10), the ends counted.
            EXPECT_EQ(ticks[i], i == 2 ? 11 : 3) << "slider " << i;
        }
    }
}

TEST_F(more_shading_test, sliders_write_their_fields_and_typed_values_move_the_sliders)
{
    std::string bump_tracked, bump_stepped, caustics, aberration, brightness;
    int brightness_slider = -1, bump_slider = -1, half_typed = -1;
    std::string mapping_by;
    run(
        [&](HWND dialog) {
            // Read before anything changes, so it shows the mapping choice the combo box starts
            // with.
            mapping_by = item_text(dialog, 1252);
            // While the thumb moves the message carries the position ...
            scroll(dialog, 1215, TB_THUMBTRACK, 37);
            // Position 37 in the message becomes 3.7, the bump's position divided by 10.
            bump_tracked = item_text(dialog, 1214);
            // ... otherwise the slider is asked.
            SendMessageA(GetDlgItem(dialog, 1209), TBM_SETPOS, TRUE, 0);
            // The message says 99, but the slider sits at 0 and the field reads "-1", so the
            // slider's own position was used.
            scroll(dialog, 1209, TB_LINEDOWN, 99);
            caustics = item_text(dialog, 1208);
            // Position 75 becomes 0.5 on the -1 to 1 scale, read from the slider because
            // TB_ENDTRACK carries no position.
            SendMessageA(GetDlgItem(dialog, 1221), TBM_SETPOS, TRUE, 75);
            scroll(dialog, 1221, TB_ENDTRACK, 0);
            aberration = item_text(dialog, 1220);
            scroll(dialog, 1212, TB_THUMBPOSITION, 60);
            brightness = item_text(dialog, 1211);

            // Typing moves the slider: 0.5 times 50 gives 25, and "2." parses as 2, which gives 20
            // on the bump's scale.
            set_text(dialog, 1211, "0.5");
            brightness_slider = slider(dialog, 1212);
            set_text(dialog, 1214, "2.");
            bump_slider = slider(dialog, 1215);
            // Half a number leaves the slider where it was, without a word.
            set_text(dialog, 1214, "-");
            half_typed = slider(dialog, 1215);
            // The last text in the field wins on OK, so the stored bump is 2.5, not the 2 the
            // slider last showed.
            set_text(dialog, 1214, "2.5");
        },
        IDOK);
    EXPECT_EQ(mapping_by, "Distances");
    EXPECT_EQ(bump_tracked, "3.7");
    EXPECT_EQ(caustics, "-1");
    EXPECT_EQ(aberration, "0.5");
    EXPECT_EQ(brightness, "1.2");
    EXPECT_EQ(brightness_slider, 25);
    EXPECT_EQ(bump_slider, 20);
    EXPECT_EQ(half_typed, 20);
    // No message box was raised for the incomplete "-".
    EXPECT_TRUE(modal_log().empty());
    EXPECT_FLOAT_EQ(surface->pseudo_caustics_brightness, 0.5f);
    EXPECT_FLOAT_EQ(surface->pseudo_caustics_bump, 2.5f);
    EXPECT_FLOAT_EQ(surface->pseudo_caustics, -1.0f);
    EXPECT_FLOAT_EQ(surface->aberration, 0.5f);
}

TEST_F(more_shading_test, ok_rebuilds_the_switches_stores_the_values_and_records_them_in_order)
{
    // The test's comment says unit 1 is centimetres; the later checks use a factor of 10 to
    // millimetres.
    figure_->set_unit(1);  // centimetres
    figure_->clear_modified();
    // Dracula and texture transformation start on; both are unchecked below, and the result must
    // drop them.
    surface->switches = surface_texture_transformation | surface_dracula;
    surface->switches_2 = 0x80;  // a bit the dialog does not show stays
    std::string shown_x;
    int dracula = -1;
    script_capture capture;
    script_mode = script_mode_execute;
    run(
        [&](HWND dialog) {
            shown_x = item_text(dialog, 1098);
            dracula = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1108), BM_GETCHECK, 0, 0));
            check(dialog, 1108, false);
            check(dialog, 1109, false);
            check(dialog, 1103, true);
            check(dialog, 1105, true);
            SendMessageA(GetDlgItem(dialog, 1252), CB_SETCURSEL, 1, 0);
            set_text(dialog, 1098, "1");
            set_text(dialog, 1099, "2");
            set_text(dialog, 1100, "3");
            set_text(dialog, 1208, "0.5");
            set_text(dialog, 1217, "-0.25");
            set_text(dialog, 1220, "0.75");
        },
        IDOK);
    EXPECT_EQ(shown_x, "0");
    EXPECT_EQ(dracula, BST_CHECKED);
    // The two boxes checked below, 1103 and 1105, give these two switches; everything else ends up
    // off.
    EXPECT_EQ(surface->switches, surface_dont_cast_shadow | surface_white_key_mask);
    // Bit 0 comes from picking combo entry 1, and the unshown 0x80 bit survives.
    EXPECT_EQ(surface->switches_2, 0x81);
    EXPECT_FLOAT_EQ(surface->pseudo_caustics, 0.5f);
    EXPECT_FLOAT_EQ(surface->pseudo_caustics_aberration, -0.25f);
    EXPECT_FLOAT_EQ(surface->aberration, 0.75f);
    // Typed in centimetres, kept in millimetres, with texture transformation now off.
    expect_near(layer().origin(), vec3(10, 20, 30), 1e-4f);
    ASSERT_EQ(surface_notices.size(), 1u);
    EXPECT_EQ(surface_notices[0].second, sphere);
    EXPECT_TRUE(figure_->is_modified());
    // OK must leave the global script mode as it found it, even though the records themselves are
    // in record mode.
    EXPECT_EQ(script_mode, script_mode_execute);

    // One record for the origin, then one for each switch and value in a fixed order, written even
    // when a value did not change.
    const std::vector<std::string> expected = {"set_mapping_origin",
                                               "set_dont_cast_shadow",
                                               "set_dont_show_shadow",
                                               "set_black_key_mask",
                                               "set_white_key_mask",
                                               "set_no_shading",
                                               "set_smoother_shading",
                                               "set_dracula",
                                               "set_texture_transformation",
                                               "set_mapping_by_parameter",
                                               "set_pseudo_caustics",
                                               "set_pseudo_caustics_brightness",
                                               "set_pseudo_caustics_bump",
                                               "set_pseudo_caustics_aberration",
                                               "set_aberration"};
    EXPECT_EQ(script_capture::operations(), expected);
    const auto& records = script_capture::records();
    ASSERT_EQ(records.size(), expected.size());
    for (const script_record& record : records)
        EXPECT_EQ(record.mode, script_mode_record);
    // The origin is recorded as typed, in centimetres, not in the millimetres that get stored.
    EXPECT_EQ(records[0].points[0], vec3(1, 2, 3));
    // Index 0 is the origin and is skipped below; brightness and bump are 1 because a fresh
    // texture_class's values were never touched.
    const double values[] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0.5, 1, 1, -0.25, 0.75};
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(records[i].value), static_cast<float>(values[i])) << expected[i];
    // Resets the global so later tests do not start in execute mode.
    script_mode = 0;
}

TEST_F(more_shading_test, cancel_leaves_the_surface_and_its_layer_and_records_nothing)
{
    // A non-zero origin, so a Cancel that still wrote the typed origin would show up in the
    // compare.
    layer().move_to(vec3(4, 5, 6));
    const mat4 before = layer().matrix;
    figure_->clear_modified();
    script_capture capture;
    run(
        [](HWND dialog) {
            // Changes a box, a field, a slider and then Default, so Cancel has to throw all of
            // them away.
            check(dialog, 1102, true);
            set_text(dialog, 1098, "100");
            scroll(dialog, 1212, TB_THUMBTRACK, 0);
            click(dialog, 2036);
        },
        IDCANCEL);
    EXPECT_EQ(surface->switches, surface_texture_transformation);
    EXPECT_FLOAT_EQ(surface->pseudo_caustics_brightness, 1.0f);
    // Compared byte for byte, so even a round trip through the fields that changed a bit would
    // fail.
    EXPECT_EQ(std::memcmp(&before, &layer().matrix, sizeof before), 0);
    EXPECT_TRUE(script_capture::records().empty());
    EXPECT_TRUE(surface_notices.empty());
    EXPECT_FALSE(figure_->is_modified());
}

TEST_F(more_shading_test, the_origin_follows_the_shape_while_the_surface_does_and_is_typed_back_through_it)
{
    // Works in centimetres, so shown values are the millimetre values divided by 10.
    figure_->set_unit(1);
    // The sphere in a part moved by 100 mm along x.
    auto* part = add(new part_class(figure_));
    part->transformation = translation_matrix(vec3(100, 0, 0));
    sphere = add(new sphere_class(figure_), part);
    sphere->surface = surface;
    struct row {
        bool keep_transformation;
        const char* typed_x;
        vec3 stored;
    } rows[] = {
        // Still following the shape: 20 cm in the view is 100 mm from the shape.
        {true, "20", vec3(100, 0, 5)},
        // Switched off before OK: the typed origin stands as it is.
        {false, "5", vec3(50, 0, 5)},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.typed_x);
        // Each row starts from the same state, because the row before changed the switch and the
        // origin.
        surface->switches |= surface_texture_transformation;
        layer().move_to(vec3(0, 0, 5));
        std::string shown_x, shown_z;
        run(
            [&](HWND dialog) {
                shown_x = item_text(dialog, 1098);
                shown_z = item_text(dialog, 1100);
                check(dialog, 1109, r.keep_transformation);
                set_text(dialog, 1098, r.typed_x);
            },
            IDOK);
        // The origin at x 0 in the shape's frame is 100 mm in the view once the part's shift is
        // added, so it shows as 10 cm; a z of 5 mm shows as 0.5.
        EXPECT_EQ(shown_x, "10");
        EXPECT_EQ(shown_z, "0.5");
        // In the first row, 20 cm is 200 mm, and taking off the part's 100 mm gives 100; in the
        // second the 5 cm is stored as 50 mm, with no shift.
        expect_near(layer().origin(), r.stored, 1e-3f);
    }
}

TEST_F(more_shading_test, in_a_local_frame_the_origin_is_shown_in_it_and_stored_back_unchanged)
{
    auto* part = add(new part_class(figure_));
    // A shift and a turn, so the local frame differs from the world in position and direction.
    part->transformation = translation_matrix(vec3(0, 30, 0)) * rotation_matrix(vec3(0, 0, 1), 0.5f);
    select(part);
    figure_->enter_local();
    ASSERT_NE(figure_->settings.local_part, nullptr);
    surface->switches = 0;
    layer().move_to(vec3(7, 8, 9));
    const vec3 in_frame = transform_point(vec3(7, 8, 9), figure_->view_matrix());
    // Guards the test itself: if the frame barely moved the point, showing it in the wrong frame
    // would go unnoticed.
    ASSERT_GT(vec3_distance(in_frame, vec3(7, 8, 9)), 1.0f);
    float shown[3] = {};
    run(
        [&shown](HWND dialog) {
            for (int i = 0; i < 3; ++i)
                shown[i] = std::strtof(item_text(dialog, 1098 + i).c_str(), nullptr);
        },
        IDOK);
    expect_near(vec3(shown[0], shown[1], shown[2]), in_frame, 1e-3f);
    // OK with nothing typed must turn the shown values back into exactly the stored origin, with
    // no drift from the frame change.
    expect_near(layer().origin(), vec3(7, 8, 9), 1e-3f);
}

TEST_F(more_shading_test, default_takes_a_new_surfaces_values_and_current_position_the_relative_origin)
{
    figure_->set_unit(1);
    // In millimetres; with the centimetre unit it shows as 1, -2 and 3.5 after Current Position.
    figure_->cursor.relative_origin = vec3(10, -20, 35);
    surface->switches = surface_no_shading | surface_dracula;
    surface->switches_2 = 1;
    surface->pseudo_caustics_brightness = 0.2f;
    surface->pseudo_caustics_bump = 9.0f;
    layer().move_to(vec3(40, 40, 40));
    std::string brightness, mapping_by, origin_after_default, position[3], bump_field;
    int bump = -1, no_shading = -1, transformation = -1;
    run(
        [&](HWND dialog) {
            // Typed before Default, which must overwrite it; the same text is typed again after
            // Default and must outlast Current Position.
            set_text(dialog, 1214, "4");
            click(dialog, 2036);
            brightness = item_text(dialog, 1211);
            bump = slider(dialog, 1215);
            mapping_by = item_text(dialog, 1252);
            no_shading = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1102), BM_GETCHECK, 0, 0));
            transformation = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1109), BM_GETCHECK, 0, 0));
            origin_after_default = item_text(dialog, 1098);
            // Current Position keeps what was typed elsewhere.
            set_text(dialog, 1214, "4");
            click(dialog, 1101);
            for (int i = 0; i < 3; ++i)
                position[i] = item_text(dialog, 1098 + i);
            bump_field = item_text(dialog, 1214);
        },
        IDOK);
    // Default shows a new surface's values: brightness 1, bump 1 (slider 10), Distances, shading
    // on, texture transformation on, and the origin at 0.
    EXPECT_EQ(brightness, "1");
    EXPECT_EQ(bump, 10);
    EXPECT_EQ(mapping_by, "Distances");
    EXPECT_EQ(no_shading, BST_UNCHECKED);
    EXPECT_EQ(transformation, BST_CHECKED);
    EXPECT_EQ(origin_after_default, "0");
    EXPECT_EQ(position[0], "1");
    EXPECT_EQ(position[1], "-2");
    EXPECT_EQ(position[2], "3.5");
    EXPECT_EQ(bump_field, "4");
    // OK stores what Default put in the controls, dropping the no-shading and dracula switches and
    // bit 0 of switches_2.
    EXPECT_EQ(surface->switches, surface_texture_transformation);
    EXPECT_EQ(surface->switches_2, 0);
    EXPECT_FLOAT_EQ(surface->pseudo_caustics_bump, 4.0f);
}

TEST_F(more_shading_test, without_a_current_layer_the_origin_is_disabled_and_the_rest_is_stored)
{
    // Both indexes are expected to count as no current layer: one below zero and one beyond the
    // layers this surface has.
    for (int32_t index : {-1, 4}) {
        SCOPED_TRACE(index);
        surface->current_layer = index;
        surface->switches = 0;
        bool enabled = true;
        script_capture capture;
        run(
            [&enabled](HWND dialog) {
                // Fails if either the origin field or the Current Position button is still
                // enabled.
                enabled =
                    IsWindowEnabled(GetDlgItem(dialog, 1098)) || IsWindowEnabled(GetDlgItem(dialog, 1101));
                check(dialog, 1111, true);
            },
            IDOK);
        EXPECT_FALSE(enabled);
        EXPECT_EQ(surface->switches, surface_dont_show_shadow);
        ASSERT_FALSE(script_capture::records().empty());
        // No set_mapping_origin comes first, so without a layer the origin is left out of the
        // record.
        EXPECT_STREQ(script_capture::records()[0].operation, "set_dont_cast_shadow");
    }
}

// Throws from the first step of dialog setup, to test how DoModal fails.
class throwing_shading_dialog : public more_shading_dialog_class {
protected:
    void init_controls() override { throw zolve_error(414, "test", 1); }
};

TEST_F(more_shading_test, a_failing_initialisation_step_lets_the_mouse_go_and_passes_on)
{
    // Capture is taken first so the test can see that DoModal's failure path releases it before
    // the exception leaves.
    SetCapture(window_->host_window());
    ASSERT_EQ(GetCapture(), window_->host_window());
    throwing_shading_dialog dialog;
    EXPECT_THROW(dialog.DoModal(), zolve_error);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(more_shading_test, the_dialog_is_saved_for_a_look_when_asked)
{
    // The picture is written only when the environment names a folder, so normal runs skip this
    // test.
    const char* folder = std::getenv("ZOLVE_PNG_DIR");
    if (!folder)
        GTEST_SKIP() << "ZOLVE_PNG_DIR not set";
    const std::string path = std::string(folder) + "/dialog_163.png";
    surface->pseudo_caustics = 0.3f;
    run(
        [&path](HWND dialog) {
            // Lets queued painting finish, so the captured pixels show the drawn dialog.
            run_until_idle();
            save_png(path.c_str(), window_pixels(dialog, true));
        },
        IDCANCEL);
}

}  // namespace
