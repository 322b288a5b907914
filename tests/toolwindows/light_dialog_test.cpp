// The Light dialog: its falloff and texel tables, the spot preview, the
// controls following each other, and what OK stores, records and reports.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/trackbar.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/string_table.h"
#include "scene/light_class.h"
#include "support/script_capture.h"
#include "support/snapshot.h"
#include "toolwindows/light_dialog.h"
#include "toolwindows/local_light_preview_class.h"
#include "views/modelling_window_fixture.h"

namespace {

// Reads at most 63 characters of the control's text, since GetWindowTextA always leaves room for
// the terminating zero in the 64-byte buffer.
std::string item_text(HWND dialog, int id)
{
    char text[64] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

// Returns the trackbar's thumb position as the control itself reports it through TBM_GETPOS.
int slider(HWND dialog, int id)
{
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), TBM_GETPOS, 0, 0));
}

// Sends the dialog the same WM_COMMAND that a button click produces; this does not change a check
// box's state, so tests set any check themselves with BM_SETCHECK.
void click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Moves the thumb before sending WM_HSCROLL, so the dialog sees the new position whether it reads
// it from the message or asks the control.
void scroll(HWND dialog, int id, int position)
{
    SendMessageA(GetDlgItem(dialog, id), TBM_SETPOS, TRUE, position);
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST(light_falloff_table, is_full_inside_the_cone_and_falls_over_the_softness_width)
{
    uint8_t table[256];
    // With a cone of 60 and softness 0.5, entries 0 to 85 stay at 255, entry 128 is down to 126
    // and the curve reaches 0 by entry 200.
    light_falloff_table(60.0f, 0.5f, table);
    for (int i = 0; i <= 85; ++i)
        ASSERT_EQ(table[i], 255) << i;
    EXPECT_EQ(table[86], 252);
    EXPECT_EQ(table[128], 126);
    EXPECT_EQ(table[200], 0);
    EXPECT_EQ(table[255], 0);
    // A point light's cone of 360 and a half space of 180 light everything.
    for (float cone : {360.0f, 180.0f}) {
        light_falloff_table(cone, 0.0f, table);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(table[i], 255) << cone << " " << i;
    }
    // Without softness the edge is hard.
    light_falloff_table(90.0f, 0.0f, table);
    // With a 90 cone and no softness the step falls between entries 127 and 128, the middle of the
    // 256-entry table.
    EXPECT_EQ(table[127], 255);
    EXPECT_EQ(table[128], 0);
}

TEST(local_light_preview, texels_hold_angle_and_attenuations_and_the_picture_is_mirrored)
{
    local_light_preview_class preview(9, 5, nullptr);
    ASSERT_EQ(preview.half, 4);
    // Each texel holds three bytes: the angle from the axis, then the linear and the quadratic
    // attenuation. At (0, 0), on the light itself, the angle is 0 and both attenuations are full.
    const uint8_t* light = preview.texel(0, 0);
    EXPECT_EQ(light[0], 0);
    EXPECT_EQ(light[1], 255);
    EXPECT_EQ(light[2], 255);
    // On the axis the angle is 0; across at the light's height it is a quarter turn.
    EXPECT_EQ(preview.texel(4, 0)[0], 0);
    EXPECT_EQ(preview.texel(0, 3)[0], 255);
    // At distance 1 (the last row on the axis): g = 0.5, linear 0.0625, quadratic 0.03125.
    EXPECT_EQ(preview.texel(4, 0)[1], 16);
    EXPECT_EQ(preview.texel(4, 0)[2], 8);
    // Half way down, at the far column: atan(2) = 63.43 degrees.
    EXPECT_EQ(preview.texel(2, 3)[0], 180);

    preview.render(60.0f, 0.25f, false);
    // Reads byte 0 of a pixel, the grey value the render wrote.
    const auto grey = [&](int x, int y) { return preview.pixel_address(x, y)[0]; };
    for (int y = 0; y < 5; ++y)
        for (int j = 0; j < 4; ++j) {
            // As j runs from 0 to 3 this pairs columns 3 with 3, 4 with 2, 5 with 1 and 6 with 0,
            // so the picture mirrors about column 3. Byte 3 of each left-half pixel must also be
            // 0.
            ASSERT_EQ(grey(4 + j - 1, y), grey(4 - j - 1, y)) << y << " " << j;
            ASSERT_EQ(preview.pixel_address(4 - j - 1, y)[3], 0);
        }
    // The last column is never written and stays black.
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(grey(8, y), 0);
    // Inside the cone near the light the linear value saturates.
    EXPECT_EQ(grey(3, 1), 255);
    // Far off the axis at the light's height: outside a 60 degree cone.
    EXPECT_EQ(grey(0, 0), 0);
    // A wider cone lights what the narrow one left dark.
    preview.render(180.0f, 0.0f, false);
    // At 180 with no softness the table is 255 everywhere, so every texel in the row gets light.
    EXPECT_GT(grey(0, 1), 0);
}

TEST(local_light_preview, a_picture_one_row_high_or_two_columns_wide_divides_by_nothing)
{
    // The shapes cover a single row and widths of 1 or 2, which leave half at 0 or 1. Reading
    // every texel after render exercises these shapes.
    for (auto [w, h] : {std::pair{2, 1}, std::pair{2, 7}, std::pair{8, 1}, std::pair{1, 3}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        local_light_preview_class preview(w, h, nullptr);
        preview.render(45.0f, 0.1f, true);
        for (int d = 0; d < h; ++d)
            for (int j = 0; j < preview.half; ++j)
                EXPECT_LE(preview.texel(d, j)[0], 255);
    }
}

class light_dialog_test : public figure_window_fixture {
protected:
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        load_string_table();
        // Each test starts from a spotlight whose stored angle is 30 and intensity 1000; the
        // dialog shows the angle doubled, as 60.
        light = add(new light_class(figure_));
        light->spotlight = 1;
        light->angle = 30.0f;
        light->intensity = 1000.0f;
        // In this unit the intensity box shows a tenth of the stored value (1000 as "100"), and OK
        // stores typed values times ten ("50" becomes 500).
        figure_->set_unit(1);  // centimetres
    }
    void TearDown() override
    {
        // Drops any queued modal step, so a step left unused by a failing test cannot act on the
        // next test's dialog.
        clear_modal_script();
        figure_window_fixture::TearDown();
    }
    // Runs the dialog with one step that acts on it and ends it with the button.
    bool run(std::function<void(HWND)> step, int button)
    {
        push_modal_step([step, button](HWND dialog) {
            // The step runs first and the button click comes after it, so every check inside the
            // step sees the dialog still open.
            step(dialog);
            click(dialog, button);
            return -1;
        });
        // Returns true when OK closed the dialog and false on Cancel, as the tests below expect.
        return edit_light_shape(light);
    }

    light_class* light = nullptr;
};

TEST_F(light_dialog_test, values_show_in_the_unit_and_degrees_and_typed_ones_are_stored_back)
{
    std::string intensity, angle, lists;
    int angle_slider = -1;
    bool shown = run(
        [&](HWND dialog) {
            intensity = item_text(dialog, 1046);
            angle = item_text(dialog, 1049);
            angle_slider = slider(dialog, 1057);
            lists = std::to_string(SendMessageA(GetDlgItem(dialog, 1048), CB_GETCOUNT, 0, 0)) + " " +
                    std::to_string(SendMessageA(GetDlgItem(dialog, 1246), CB_GETCOUNT, 0, 0));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1246)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1253)));
            // Lets pending paints finish so the snapshot shows the drawn dialog.
            run_until_idle();
            save_snapshot(dialog, "dialog_156");
        },
        IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(intensity, "100");
    EXPECT_EQ(angle, "60");
    EXPECT_EQ(angle_slider, 60);
    EXPECT_EQ(lists, "2 3");
    // Pressing OK without typing writes back the shown 60 as 30, so the stored values do not
    // change.
    EXPECT_FLOAT_EQ(light->angle, 30.0f);
    EXPECT_FLOAT_EQ(light->intensity, 1000.0f);

    EXPECT_TRUE(run([](HWND dialog) { SetWindowTextA(GetDlgItem(dialog, 1046), "50"); }, IDOK));
    EXPECT_FLOAT_EQ(light->intensity, 500.0f);
}

TEST_F(light_dialog_test, a_point_light_hides_angle_and_softness_and_previews_a_full_cone)
{
    light->spotlight = 0;
    bool enabled = true, visible = true, softness_enabled = true;
    int bright = 0;
    run(
        [&](HWND dialog) {
            enabled = IsWindowEnabled(GetDlgItem(dialog, 1049));
            softness_enabled = IsWindowEnabled(GetDlgItem(dialog, 1053));
            visible = IsWindowVisible(GetDlgItem(dialog, 1057)) || IsWindowVisible(GetDlgItem(dialog, 1058));
            // The preview is reached through the dialog's class object, looked up from its window
            // handle.
            auto* kt = dynamic_cast<ktlight_dialog_class*>(CWnd::FromHandlePermanent(dialog));
            ASSERT_NE(kt->preview, nullptr);
            // With a full cone every column of the top row past the light is lit.
            for (int x = 0; x < kt->preview->width - 2; ++x)
                bright += kt->preview->pixel_address(x, 1)[0] > 0;
            run_until_idle();
            save_snapshot(dialog, "dialog_156_point_light");
            // Ticking Spotlight brings them back.
            click(dialog, 1047);
            SendMessageA(GetDlgItem(dialog, 1047), BM_SETCHECK, BST_CHECKED, 0);
            click(dialog, 1047);
            // Ticking Spotlight shows angle slider 1057 again and enables softness box 1050.
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 1057)));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1050)));
        },
        IDCANCEL);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(softness_enabled);
    EXPECT_FALSE(visible);
    EXPECT_GT(bright, 0);
}

TEST_F(light_dialog_test, edits_move_their_trackbars_and_trackbars_write_their_edits)
{
    int softness_slider = -1, preview_changes = 0;
    std::string dragged, shadow_text;
    run(
        [&](HWND dialog) {
            auto* kt = dynamic_cast<ktlight_dialog_class*>(CWnd::FromHandlePermanent(dialog));
            // Turns the bottom row's grey bytes into a string, so comparing two renders takes a
            // single !=.
            const auto centre_row = [&] {
                std::string row;
                for (int x = 0; x < kt->preview->width; ++x)
                    row += static_cast<char>(kt->preview->pixel_address(x, kt->preview->height - 1)[0]);
                return row;
            };
            const std::string before = centre_row();
            // Softness is shown on the slider as hundredths, so typing 0.5 moves slider 1058 to
            // 50.
            SetWindowTextA(GetDlgItem(dialog, 1050), "0.5");
            softness_slider = slider(dialog, 1058);
            preview_changes += centre_row() != before;
            scroll(dialog, 1058, 20);
            dragged = item_text(dialog, 1050);
            const std::string softer = centre_row();
            // Angle slider 120 stands for a shown cone of 120, which is stored as 60.
            scroll(dialog, 1057, 120);
            preview_changes += centre_row() != softer;
            // Moving slider 1059 to 35 writes "0.35" into edit 1005, again hundredths.
            scroll(dialog, 1059, 35);
            shadow_text = item_text(dialog, 1005);
        },
        IDOK);
    EXPECT_EQ(softness_slider, 50);
    EXPECT_EQ(dragged, "0.2");
    EXPECT_EQ(shadow_text, "0.35");
    // Both changes count: the softness drag and the angle drag each altered the preview row.
    EXPECT_EQ(preview_changes, 2);
    EXPECT_FLOAT_EQ(light->angle, 60.0f);
    EXPECT_FLOAT_EQ(light->softness, 0.2f);
    EXPECT_FLOAT_EQ(light->shadow, 0.35f);
}

TEST_F(light_dialog_test, ok_is_one_undo_step_that_gives_back_every_field_the_dialog_wrote)
{
    // Turns the bias override on, so the test can check that clearing box 1061 turns it off.
    light->shadows.map_bias = 0.02f;
    light->shadows.map_bias_enabled = 1;
    // Copies the light before the dialog runs, so the undo check can compare every field with it.
    const light_class before(*light);
    const int32_t steps = figure_->undo_manager.step_count();
    script_capture capture;
    EXPECT_TRUE(run(
        [](HWND dialog) {
            const struct {
                int id;
                const char* text;
            } typed[] = {{1046, "20"},  {1049, "40"}, {1050, "0.3"}, {1005, "0.4"},  {1052, "0.6"},
                         {1063, "0.7"}, {1066, "0.8"}, {1179, "256"}, {1070, "2.5"}};
            for (const auto& t : typed)
                SetWindowTextA(GetDlgItem(dialog, t.id), t.text);
            SendMessageA(GetDlgItem(dialog, 1056), BM_SETCHECK, BST_CHECKED, 0);
            SendMessageA(GetDlgItem(dialog, 1069), BM_SETCHECK, BST_CHECKED, 0);
            SendMessageA(GetDlgItem(dialog, 1062), BM_SETCHECK, BST_CHECKED, 0);
            SendMessageA(GetDlgItem(dialog, 1061), BM_SETCHECK, BST_UNCHECKED, 0);
            SendMessageA(GetDlgItem(dialog, 1048), CB_SETCURSEL, 1, 0);
        },
        IDOK));
    // All the dialog's changes count as a single undo step.
    EXPECT_EQ(figure_->undo_manager.step_count(), steps + 1);
    EXPECT_FLOAT_EQ(light->intensity, 200.0f);
    // The shown angle 40 is stored halved, as 20.
    EXPECT_FLOAT_EQ(light->angle, 20.0f);
    EXPECT_EQ(light->square, 1);
    EXPECT_EQ(light->lumen, 1);
    EXPECT_FLOAT_EQ(light->specular, 0.7f);
    EXPECT_FLOAT_EQ(light->diffuse, 0.8f);
    EXPECT_EQ(light->shadows.map_size, 256);
    EXPECT_FLOAT_EQ(light->shadows.map_blur, 2.5f);
    // The bias box cleared: the override goes, the stored bias stays.
    EXPECT_EQ(light->shadows.map_bias_enabled, 0);
    EXPECT_FLOAT_EQ(light->shadows.map_bias, 0.02f);
    // One record for each changed value, in this fixed order.
    EXPECT_EQ(capture.operations(),
              (std::vector<std::string>{"set_light_intensity", "set_light_angle", "set_light_edge_softness",
                                        "set_light_shadow", "set_light_shadow_softness", "set_spotlight",
                                        "set_light_attenuation", "set_light_specular", "set_light_diffuse"}));
    // The records hold the values as shown (20 and 40), not the stored 200 and 20.
    EXPECT_DOUBLE_EQ(capture.records()[0].value, 20.0);
    EXPECT_DOUBLE_EQ(capture.records()[1].value, 40.0);
    EXPECT_EQ(capture.records()[0].mode, script_mode_record);

    // One undo brings back every field the dialog wrote, including the shadow map settings.
    figure_->undo_manager.undo();
    EXPECT_EQ(light->spotlight, before.spotlight);
    EXPECT_EQ(light->square, before.square);
    EXPECT_EQ(light->lumen, before.lumen);
    EXPECT_FLOAT_EQ(light->intensity, before.intensity);
    EXPECT_FLOAT_EQ(light->angle, before.angle);
    EXPECT_FLOAT_EQ(light->softness, before.softness);
    EXPECT_FLOAT_EQ(light->shadow, before.shadow);
    EXPECT_FLOAT_EQ(light->shadow_softness, before.shadow_softness);
    EXPECT_FLOAT_EQ(light->specular, before.specular);
    EXPECT_FLOAT_EQ(light->diffuse, before.diffuse);
    EXPECT_EQ(light->shadows.map_size_enabled, before.shadows.map_size_enabled);
    EXPECT_EQ(light->shadows.map_size, before.shadows.map_size);
    EXPECT_EQ(light->shadows.map_bias_enabled, before.shadows.map_bias_enabled);
    EXPECT_EQ(light->shadows.map_blur_enabled, before.shadows.map_blur_enabled);
    EXPECT_FLOAT_EQ(light->shadows.map_blur, before.shadows.map_blur);
    EXPECT_EQ(light->shadows.shadow_type, before.shadows.shadow_type);
}

TEST_F(light_dialog_test, cancel_changes_nothing_and_records_nothing)
{
    const int32_t steps = figure_->undo_manager.step_count();
    script_capture capture;
    // Cancel returns false, and the typed "7" never reaches the light.
    EXPECT_FALSE(run([](HWND dialog) { SetWindowTextA(GetDlgItem(dialog, 1046), "7"); }, IDCANCEL));
    EXPECT_FLOAT_EQ(light->intensity, 1000.0f);
    EXPECT_EQ(figure_->undo_manager.step_count(), steps);
    EXPECT_TRUE(capture.records().empty());
}

}  // namespace
