// Object Info's dialogs run with scripted answers in a centimetre document:
// what each shows, what its Default and Reset buttons set, what OK stores,
// reports and records as one undo step, and what Object Info opens for
// each kind and sweep.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/trackbar.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "foundation/string_table.h"
#include "scene/disk_class.h"
#include "scene/light_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/quickrendering_object_class.h"
#include "scene/shape_modification_class.h"
#include "scene/sphere_class.h"
#include "support/script_capture.h"
#include "support/snapshot.h"
#include "tools/object_info.h"
#include "toolwindows/object_info/shape_info_dialogs.h"
#include "toolwindows/object_info_dialogs.h"
#include "views/modelling_window_fixture.h"

namespace {

// Reads a control's text into a 64-byte buffer, so longer texts come back cut to 63 characters.
std::string item_text(HWND dialog, int id)
{
    char text[64] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

// Only sets the text; no field changes until the dialog itself reads its controls, which in these
// tests happens when OK is clicked.
void type(HWND dialog, int id, const char* text)
{
    SetWindowTextA(GetDlgItem(dialog, id), text);
}

// Sends the dialog the same WM_COMMAND a pressed button would, with the control's handle as
// lParam. It does not change a check box's state.
void click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// BM_SETCHECK only changes the state and sends no notification, so a dialog that must react to the
// box also needs click.
void check(HWND dialog, int id, bool on)
{
    SendMessageA(GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Keeps the modified flag in a public field, so a test can clear it and then see whether Object
// Info set it.
class document_double : public document_modified_notice {
public:
    void SetModifiedFlag(bool on) override { modified = on; }
    bool IsModified() const override { return modified; }
    bool modified = false;
};

struct id_text {
    int id;
    const char* text;
};

// SetUp loads the string table and sets unit 1 before the dialogs are installed, so every expected
// text below is in centimetres unless a test changes the unit.
class object_info_dialogs_test : public figure_window_fixture {
protected:
    void SetUp() override
    {
        figure_window_fixture::SetUp();
        load_string_table();
        figure_->set_unit(1);  // centimetres
        install_object_info_dialogs();
    }
    void TearDown() override
    {
        // Removes the dialog runner and drops any scripted step that no dialog used, before the
        // base fixture tears down.
        run_object_info_dialog.install(nullptr);
        clear_modal_script();
        figure_window_fixture::TearDown();
    }
    // One step acts on the dialog, which the button then ends.
    void answer(std::function<void(HWND)> step, int button = IDOK)
    {
        // step and button are captured by value because the scripted step runs later, after answer
        // has returned.
        push_modal_step([step, button](HWND dialog) {
            step(dialog);
            click(dialog, button);
            return -1;
        });
    }
    // Expects the texts, saves the dialog once under its name.
    void expect_shown(HWND dialog, std::initializer_list<id_text> rows, const char* name)
    {
        for (const id_text& row : rows) {
            SCOPED_TRACE(row.id);
            EXPECT_EQ(item_text(dialog, row.id), row.text);
        }
        // Pending messages are handled first, so the snapshot shows the dialog as drawn.
        run_until_idle();
        save_snapshot(dialog, name);
    }
    // Tests compare this before and after an edit to show that one OK adds exactly one undo step.
    int32_t steps() const { return figure_->undo_manager.step_count(); }
    // A new sweep of the kind on the shape.
    static shape_modification_class& sweep(shape_class* shape, int32_t kind)
    {
        // Replaces any sweep the shape already has with a fresh one of that kind, and returns it
        // so a test can fill in its fields.
        shape->sweep.assign(new shape_modification_class);
        shape->sweep->kind = kind;
        return *shape->sweep;
    }
};

TEST_F(object_info_dialogs_test, the_transformation_matrix_resets_and_undo_gives_back_matrix_joint_mode_and_blend)
{
    auto* part = add(new part_class(figure_));
    part->joint.type = joint_rotator;
    part->joint.blend_factor = 0.25f;
    part->transformation.m[0][0] = 2.0f;
    part->transformation.m[3][1] = 40.0f;
    const mat4 before = part->transformation;
    script_capture capture;
    bool enabled = false;
    answer([&](HWND dialog) {
        expect_shown(dialog, {{1025, "2"}, {1037, "40"}}, "object_info_139");
        // A blend factor of 0.25 is shown as trackbar position 25, that is, the factor times 100.
        EXPECT_EQ(SendMessageA(GetDlgItem(dialog, 1236), TBM_GETPOS, 0, 0), 25);
        enabled = IsWindowEnabled(GetDlgItem(dialog, 1250)) && IsWindowEnabled(GetDlgItem(dialog, 1210));
        // 1097 resets the matrix fields. The combo and trackbar changes that follow show that the
        // reset leaves the joint controls alone.
        click(dialog, 1097);
        SendMessageA(GetDlgItem(dialog, 1210), CB_SETCURSEL, 1, 0);
        SendMessageA(GetDlgItem(dialog, 1236), TBM_SETPOS, TRUE, 70);
    });
    ASSERT_TRUE(edit_part_transformation(part));
    EXPECT_TRUE(enabled);
    // After the reset, OK stores the identity matrix: 2 and 40 are both gone.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(part->transformation.m[r][c], r == c ? 1.0f : 0.0f) << r << c;
    EXPECT_EQ(part->joint.flat_joint, 1);
    EXPECT_FLOAT_EQ(part->joint.blend_factor, 0.7f);
    EXPECT_EQ(capture.operations(),
              (std::vector<std::string>{"set_part_transformation", "set_joint_flat", "set_joint_blend"}));
    // The first record carries the whole stored matrix, including the 1 in its corner.
    EXPECT_TRUE(capture.records()[0].has_matrix);
    EXPECT_EQ(capture.records()[0].matrix[3][3], 1.0f);

    // One undo restores the matrix, the joint mode and the blend, so OK recorded all three as a
    // single step.
    figure_->undo_manager.undo();
    EXPECT_EQ(part->transformation.m[0][0], before.m[0][0]);
    EXPECT_EQ(part->transformation.m[3][1], before.m[3][1]);
    EXPECT_EQ(part->joint.flat_joint, 0);
    EXPECT_FLOAT_EQ(part->joint.blend_factor, 0.25f);
}

TEST_F(object_info_dialogs_test, a_part_without_a_joint_has_its_joint_controls_disabled)
{
    auto* part = add(new part_class(figure_));
    bool enabled = true;
    // The part's default joint disables the blend trackbar. Cancel makes the edit return false.
    answer([&](HWND dialog) { enabled = IsWindowEnabled(GetDlgItem(dialog, 1236)); }, IDCANCEL);
    EXPECT_FALSE(edit_part_transformation(part));
    EXPECT_FALSE(enabled);
}

TEST_F(object_info_dialogs_test, the_line_object_stores_its_area_light_and_undo_gives_all_of_it_back)
{
    auto* line = add(new line_class(figure_));
    line->area_light_intensity = 30.0f;
    line->area_light_specular = 0.5f;
    script_capture capture;
    const int32_t before = steps();
    bool size_enabled = true;
    answer([&](HWND dialog) {
        // An intensity of 30 shows as 3 because the unit is centimetres. The size box shows 512
        // even though map_size is 0 and sizing is off.
        expect_shown(dialog, {{1046, "3"}, {1063, "0.5"}, {1179, "512"}, {1180, "1"}}, "object_info_153");
        size_enabled = IsWindowEnabled(GetDlgItem(dialog, 1179));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1246)));
        // The box is checked first and then clicked so that its handler runs and enables the size
        // box, which the next line confirms.
        check(dialog, 1069, true);
        click(dialog, 1069);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1179)));
        // A size typed as 512.9 is stored as 512.
        type(dialog, 1179, "512.9");
        type(dialog, 1046, "5");
        type(dialog, 1063, "0.75");
        // These four boxes turn on closed, hole, visible and lumen, which are checked after OK.
        check(dialog, 1031, true);
        check(dialog, 1032, true);
        check(dialog, 1057, true);
        check(dialog, 1056, true);
    });
    ASSERT_TRUE(edit_line_object(line));
    EXPECT_FALSE(size_enabled);
    // All the changes, shadow settings included, form one undo step.
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(line->shadows.map_size_enabled, 1);
    EXPECT_EQ(line->shadows.map_size, 512);
    EXPECT_FLOAT_EQ(line->area_light_intensity, 50.0f);
    EXPECT_FLOAT_EQ(line->area_light_specular, 0.75f);
    EXPECT_TRUE(line->is_closed());
    EXPECT_EQ(line->hole, 1);
    EXPECT_EQ(line->area_light_visible, 1);
    EXPECT_EQ(line->lumen, 1);
    EXPECT_EQ(capture.operations(), (std::vector<std::string>{"set_line_closed", "set_line_hole",
                                                              "set_area_light_intensity", "set_area_light_specular",
                                                              "set_area_light_visible"}));
    // The record holds 50, the stored value, not the 5 that was typed.
    EXPECT_DOUBLE_EQ(capture.records()[2].value, 50.0);  // internal units

    figure_->undo_manager.undo();
    EXPECT_FALSE(line->is_closed());
    EXPECT_EQ(line->hole, 0);
    EXPECT_EQ(line->area_light_visible, 0);
    EXPECT_EQ(line->lumen, 0);
    EXPECT_FLOAT_EQ(line->area_light_intensity, 30.0f);
    EXPECT_FLOAT_EQ(line->area_light_specular, 0.5f);
    EXPECT_EQ(line->shadows.map_size_enabled, 0);
    EXPECT_EQ(line->shadows.map_size, 0);
}

TEST_F(object_info_dialogs_test, swept_lines_show_their_vector_in_the_unit_and_their_angles_in_degrees)
{
    auto* extruded = add(new line_class(figure_));
    shape_modification_class& extrusion = sweep(extruded, 1);
    // A depth of 250 in the shape block is shown in the unit as 25, the last box below.
    extrusion.shape_block[2] = 250.0f;
    script_capture capture;
    answer([&](HWND dialog) {
        expect_shown(dialog, {{1066, "0"}, {1068, "25"}}, "object_info_157");
        type(dialog, 1067, "-3");
    });
    ASSERT_TRUE(edit_extruded_line_object(extruded));
    EXPECT_FLOAT_EQ(extrusion.shape_block[1], -30.0f);
    EXPECT_FLOAT_EQ(extrusion.shape_block[2], 250.0f);
    ASSERT_EQ(capture.operations().back(), "set_extrusion");
    // The extrusion record holds the typed -3 in the shown unit, while the block stores -30.
    EXPECT_FLOAT_EQ(capture.records().back().points[0].y, -3.0f);

    auto* revolved = add(new line_class(figure_));
    shape_modification_class& revolution = sweep(revolved, 2);
    // A start of π/2 radians is shown as 90 degrees.
    revolution.start_angle = 3.1415927f / 2;
    answer([&](HWND dialog) {
        expect_shown(dialog, {{1037, "90"}, {1038, "0"}}, "object_info_158");
        // 2036 is the Default button. It sets the end to 360 and the start to 0, and closes the
        // line.
        click(dialog, 2036);
        EXPECT_EQ(item_text(dialog, 1038), "360");
    });
    ASSERT_TRUE(edit_revolved_line_object(revolved));
    EXPECT_TRUE(revolved->is_closed());
    EXPECT_FLOAT_EQ(revolution.start_angle, 0.0f);
    // The 360 degrees shown are stored as 2π radians, yet the revolve record holds 360.
    EXPECT_FLOAT_EQ(revolution.end_angle, 6.2831855f);
    EXPECT_EQ(capture.operations().back(), "set_revolve_to");
    EXPECT_DOUBLE_EQ(capture.records().back().value, 360.0);
    figure_->undo_manager.undo();
    EXPECT_FLOAT_EQ(revolution.start_angle, 3.1415927f / 2);
    EXPECT_FALSE(revolved->is_closed());
}

TEST_F(object_info_dialogs_test, a_sphere_in_metres_shows_and_stores_its_radii)
{
    // Unit 2 divides by 1000, so radii of 2000, 1000 and 500 show as 2, 1 and 0.5.
    figure_->set_unit(2);
    auto* sphere = add(new sphere_class(figure_));
    sphere->set_radii(vec3(2000.0f, 1000.0f, 500.0f));
    answer([&](HWND dialog) {
        expect_shown(dialog, {{1069, "2"}, {1070, "1"}, {1071, "0.5"}}, "object_info_154");
        type(dialog, 1069, "3");
        type(dialog, 1070, "0");  // 0 leaves the axis as it is
        // Typing 1 in 1034 moves the centre's x to 1000 in stored units.
        type(dialog, 1034, "1");
    });
    ASSERT_TRUE(edit_sphere(sphere));
    EXPECT_NEAR(sphere->radii().x, 3000.0f, 0.01f);
    EXPECT_NEAR(sphere->radii().y, 1000.0f, 0.01f);
    EXPECT_NEAR(sphere->center().x, 1000.0f, 0.01f);
    figure_->undo_manager.undo();
    EXPECT_NEAR(sphere->radii().x, 2000.0f, 0.01f);
}

TEST_F(object_info_dialogs_test, disk_defaults_give_a_closed_full_disk_stored_in_radians)
{
    // Each disk kind has its own dialog, closed box and Default button. The revolved disk's
    // Default is 1074, not 2036.
    struct row {
        const char* name;
        int sweep_kind;
        int closed_box;
        int default_button;
        bool (*edit)(disk_class*);
    } rows[] = {{"object_info_155", 0, 1035, 2036, edit_disk},
                {"object_info_159", 1, 1031, 2036, edit_extruded_disk},
                {"object_info_160", 2, 1031, 1074, edit_revolved_disk}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto* disk = add(new disk_class(figure_));
        // The from and to values are in radians: the Default stores 0 and 2π for the 0 and 360
        // shown.
        disk->closed = 0;
        disk->from = 1.0f;
        disk->to = 2.0f;
        if (r.sweep_kind)
            sweep(disk, r.sweep_kind);
        bool closed_shown = false;
        answer([&](HWND dialog) {
            run_until_idle();
            save_snapshot(dialog, r.name);
            click(dialog, r.default_button);
            closed_shown = SendMessageA(GetDlgItem(dialog, r.closed_box), BM_GETCHECK, 0, 0) == BST_CHECKED;
            EXPECT_EQ(item_text(dialog, 1037), "0");
            EXPECT_EQ(item_text(dialog, 1038), "360");
        });
        ASSERT_TRUE(r.edit(disk));
        EXPECT_TRUE(closed_shown);
        EXPECT_EQ(disk->closed, 1);
        EXPECT_FLOAT_EQ(disk->from, 0.0f);
        EXPECT_FLOAT_EQ(disk->to, 6.2831855f);
        figure_->undo_manager.undo();
        EXPECT_EQ(disk->closed, 0);
        EXPECT_FLOAT_EQ(disk->to, 2.0f);
    }
}

TEST_F(object_info_dialogs_test, the_revolved_disk_sets_its_revolution_and_reports_it_last)
{
    auto* disk = add(new disk_class(figure_));
    shape_modification_class& revolution = sweep(disk, 2);
    // Radii of 100 and 50 show as 10 and 5 in centimetres.
    disk->set_radii(100.0f, 50.0f);
    script_capture capture;
    answer([&](HWND dialog) {
        EXPECT_EQ(item_text(dialog, 1069), "10");
        EXPECT_EQ(item_text(dialog, 1070), "5");
        // 1077 sets the revolution end box 1042 to 360. Typing 90 in 1041 gives a start of π/2
        // once OK is clicked.
        click(dialog, 1077);
        EXPECT_EQ(item_text(dialog, 1042), "360");
        type(dialog, 1041, "90");
    });
    ASSERT_TRUE(edit_revolved_disk(disk));
    EXPECT_FLOAT_EQ(revolution.start_angle, 1.5707964f);
    EXPECT_FLOAT_EQ(revolution.end_angle, 6.2831855f);
    EXPECT_EQ(capture.operations(),
              (std::vector<std::string>{"set_disk_closed", "set_disk_from", "set_disk_to", "set_disk_center",
                                        "set_disk_radius", "set_revolve_from", "set_revolve_to"}));
    // Record 4 is set_disk_radius, reported in the shown unit.
    EXPECT_FLOAT_EQ(capture.records()[4].points[0].x, 10.0f);
}

TEST_F(object_info_dialogs_test, the_polygon_mesh_rebuilds_only_what_its_change_needs)
{
    auto* mesh = add(new polygon_mesh_class(figure_));
    // Each call attaches a new cached rendering object to the mesh and returns it, so a test can
    // tell whether an edit kept or dropped it.
    const auto cache = [&] {
        auto* object = new quickrendering_object_class(mesh);
        mesh->quickrendering_object.owned_pointer_reset(object);
        return object;
    };
    quickrendering_object_class* cached = cache();
    answer([](HWND dialog) {
        run_until_idle();
        save_snapshot(dialog, "object_info_161");
        type(dialog, 1079, "45");
    });
    ASSERT_TRUE(edit_polygon_mesh(mesh));
    // A threshold change keeps the cache and only marks it to rebuild normals.
    ASSERT_EQ(mesh->quickrendering_object.get(), cached);
    EXPECT_EQ(cached->normals_only, 1);
    EXPECT_FLOAT_EQ(mesh->mesh.threshold, 45.0f);
    // The cosine of the angle is stored with it: for 45 it is about 0.7071.
    EXPECT_NEAR(mesh->mesh.threshold_cosine, std::cos(45.0 * 3.14159265 / 180.0), 1e-6);

    // A fresh cache is attached again, so the round edit below has one to drop.
    cache();
    int position = -1;
    answer([&](HWND dialog) {
        type(dialog, 1205, "0.25");
        // Typing 0.25 moved the trackbar to 25 even before OK was clicked.
        position = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1206), TBM_GETPOS, 0, 0));
    });
    ASSERT_TRUE(edit_polygon_mesh(mesh));
    EXPECT_EQ(position, 25);
    // A round change drops the whole cache instead of marking it.
    EXPECT_EQ(mesh->quickrendering_object.get(), nullptr);
    EXPECT_FLOAT_EQ(mesh->mesh.round, 0.25f);
    figure_->undo_manager.undo();
    EXPECT_FLOAT_EQ(mesh->mesh.round, 0.0f);
}

TEST_F(object_info_dialogs_test, object_info_opens_the_dialog_of_the_kind_and_sweep_and_marks_whatever_the_answer)
{
    auto* light = add(new light_class(figure_));
    auto* plain = add(new line_class(figure_));
    auto* extruded = add(new line_class(figure_));
    sweep(extruded, 1);
    // Made here, never drawn: only Object Info looks at it.
    auto* odd = new disk_class(figure_);
    sweep(odd, 3);
    struct row {
        shape_class* shape;
        const char* caption;  // none: no dialog
    } rows[] = {{light, "Light"}, {plain, "Line Object"}, {extruded, "Extruded Line Object"}, {odd, nullptr}};
    document_double document;
    figure_->document = &document;
    for (const row& r : rows) {
        SCOPED_TRACE(r.caption ? r.caption : "none");
        figure_->selection.assign_single(r.shape);
        std::string caption = "none";
        if (r.caption)
            answer(
                [&](HWND dialog) {
                    char text[64] = {};
                    GetWindowTextA(dialog, text, sizeof text);
                    caption = text;
                },
                IDCANCEL);
        // The flag is cleared for each row. Each dialog is cancelled, and the odd disk gets no
        // dialog at all, yet each row still expects the flag to be set.
        document.modified = false;
        show_object_info_dialog();
        EXPECT_EQ(caption, r.caption ? r.caption : "none");
        EXPECT_TRUE(document.modified);
        // Drops any step that a row did not use, so it cannot answer the next row's dialog.
        clear_modal_script();
    }
    figure_->document = nullptr;
    figure_->selection.count = 0;
    // The selection is emptied first, so no dangling pointer to the deleted disk is left in it.
    delete odd;
}

}  // namespace
