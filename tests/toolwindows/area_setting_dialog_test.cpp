// The Area Setting dialog headless: the zoom list, typed and dragged areas,
// "&Picture Size", and what OK and Cancel give back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/tick_count.h"
#include "compat/controls/combo_box.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/image_box_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/offscreen_class.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "support/snapshot.h"
#include "toolwindows/area_setting_dialog.h"

namespace {

TEST(area_zoom, a_stored_zoom_maps_to_the_nearest_listed_one)
{
    struct row {
        int32_t zoom;
        int32_t index;
    };
    // Listed zooms are 256 >> index, from 256 at index 0 down to 1 at index 8. The rows put the
    // split between two listed zooms near their geometric mean: 22 goes to 16 but 23 to 32
    // (sqrt(16*32) is about 22.6), 180 goes to 128 and 200 to 256. Zero and negative zooms go to
    // index 4, which is 16.
    for (const row& r : {row{256, 0}, row{16, 4}, row{8, 5}, row{1, 8}, row{0, 4}, row{-3, 4}, row{300, 0},
                         row{3, 6}, row{22, 4}, row{23, 3}, row{24, 3}, row{200, 0}, row{180, 1}}) {
        SCOPED_TRACE(r.zoom);
        EXPECT_EQ(area_zoom_index(r.zoom), r.index);
        // The round trip gives the listed zoom, not the stored one, so a stored 22 comes back as
        // 16.
        EXPECT_EQ(area_zoom_of_index(area_zoom_index(r.zoom)), 256 >> r.index);
    }
    EXPECT_EQ(area_zoom_of_index(-1), 0);
}

// Finds the dialog's area view by scanning every window; answers nullptr when none is open.
area_view_class* the_area_view()
{
    for (ktwindow_class* window : window_list())
        if (auto* view = dynamic_cast<area_view_class*>(window))
            return view;
    return nullptr;
}

point content_size(const area_view_class* view)
{
    return {view->content_w, view->content_h};
}

void command(HWND dialog, int id, int code)
{
    // Sends WM_COMMAND the way a control does, with the id and notification code packed in wParam
    // and the control's handle in lParam.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void choose_zoom(HWND dialog, int index)
{
    SendMessageA(GetDlgItem(dialog, 1188), CB_SETCURSEL, index, 0);
    // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand for the dialog to
    // react.
    command(dialog, 1188, CBN_SELCHANGE);
}

std::string field(HWND dialog, int id)
{
    // Zero-filled, so a failed read gives an empty string; at most 63 characters fit before the
    // terminator.
    char text[64] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

// A 200 x 100 picture shown on grey, its whole area chosen, a figure open.
struct area_setting_test : ::testing::Test {
    figure_class* figure = nullptr;
    offscreen_class picture{200, 100, 32};
    rectangle area{0, 0, 200, 100};
    rgb grey{0.5f, 0.5f, 0.5f};

    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        install_toolkit_hooks();
        picture.fill(rgb{0.2f, 0.4f, 0.9f});
        figure = new figure_class;
    }
    void TearDown() override
    {
        clear_modal_script();
        delete figure;
        reset_automation();
    }
    // Runs the dialog with one scripted step; answers the result.
    bool run(std::function<int(HWND)> step)
    {
        push_modal_step(std::move(step));
        return run_area_setting(&picture, grey, area);
    }
};

TEST_F(area_setting_test, the_zoom_sets_the_content_and_alone_changes_no_area)
{
    point at_one;
    point at_half;
    std::string shown;
    EXPECT_FALSE(run([&](HWND dialog) {
        area_view_class* view = the_area_view();
        at_one = content_size(view);
        // The fields read top, bottom, left, right: 1189 is top, 1190 bottom, 1191 left and 1192
        // right, so the whole 200 x 100 area shows as "0 100 0 200".
        shown = field(dialog, 1189) + " " + field(dialog, 1190) + " " + field(dialog, 1191) + " " +
                field(dialog, 1192);
        run_until_idle();
        save_snapshot(dialog, "dialog_254_zoom_1");
        choose_zoom(dialog, 5);
        // Index 5 is zoom 8, which halves the content from 200 x 100 to 100 x 50, so zoom 16 draws
        // one view pixel per picture pixel.
        at_half = content_size(view);
        run_until_idle();
        save_snapshot(dialog, "dialog_254_zoom_half");
        command(dialog, IDOK, BN_CLICKED);
        return -1;
    }));
    EXPECT_EQ(at_one, (point{200, 100}));
    EXPECT_EQ(at_half, (point{100, 50}));
    EXPECT_EQ(shown, "0 100 0 200");
    // OK stores the chosen zoom even though the area is unchanged and the answer is false.
    EXPECT_EQ(picture.scale, 8);
    EXPECT_EQ(area, (rectangle{0, 0, 200, 100}));
}

TEST_F(area_setting_test, a_typed_area_larger_than_the_picture_widens_the_view)
{
    point content;
    EXPECT_TRUE(run([&](HWND dialog) {
        // Right becomes 250 and top -10, taking the area past the picture's right and top edges.
        SetWindowTextA(GetDlgItem(dialog, 1192), "250");
        SetWindowTextA(GetDlgItem(dialog, 1189), "-10");
        content = content_size(the_area_view());
        command(dialog, IDOK, BN_CLICKED);
        return -1;
    }));
    // The view covers both the picture and the area: x from 0 to 250 and y from -10 to 100, so 250
    // x 110.
    EXPECT_EQ(content, (point{250, 110}));
    EXPECT_EQ(area, (rectangle{0, -10, 250, 100}));
    // The zoom was left alone, so it comes back as 16, the listed zoom shown for it.
    EXPECT_EQ(picture.scale, 16);
}

TEST_F(area_setting_test, picture_size_restores_the_whole_picture_and_cancel_keeps_the_area)
{
    area = {20, 10, 60, 40};
    picture.scale = 5;  // not listed: shown as "1/4" (4), the nearest
    std::string before;
    std::string after;
    int scale_shown = -2;
    EXPECT_FALSE(run([&](HWND dialog) {
        scale_shown = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1188), CB_GETCURSEL, 0, 0));
        before = field(dialog, 1191) + " " + field(dialog, 1192);
        // Control 1197 is "&Picture Size", which puts the whole picture into the fields; Cancel
        // afterwards leaves both the area and the zoom untouched.
        command(dialog, 1197, BN_CLICKED);
        after = field(dialog, 1191) + " " + field(dialog, 1192) + " " + field(dialog, 1189) + " " +
                field(dialog, 1190);
        command(dialog, IDCANCEL, BN_CLICKED);
        return -1;
    }));
    EXPECT_EQ(scale_shown, 6);
    EXPECT_EQ(before, "20 60");
    EXPECT_EQ(after, "0 200 0 100");
    EXPECT_EQ(area, (rectangle{20, 10, 60, 40}));
    EXPECT_EQ(picture.scale, 5);

    // OK stores the listed zoom the dialog showed.
    EXPECT_TRUE(run([&](HWND dialog) {
        command(dialog, 1197, BN_CLICKED);
        command(dialog, IDOK, BN_CLICKED);
        return -1;
    }));
    // OK stores 4, the listed zoom shown in place of the unlisted 5.
    EXPECT_EQ(picture.scale, 4);
    EXPECT_EQ(area, (rectangle{0, 0, 200, 100}));
}

TEST_F(area_setting_test, dragging_the_right_edge_past_the_left_is_refused)
{
    rectangle past_left;
    rectangle dragged;
    point content;
    EXPECT_TRUE(run([&](HWND dialog) {
        area_view_class* view = the_area_view();
        // Pressed one pixel inside the right edge: the grab keeps that offset.
        EXPECT_TRUE(view->mouse_down(0, 199, 50, 0, GetTickCount(), false));
        mouse_tracker_class* tracker = active_tracker_holder::get();
        EXPECT_NE(tracker, nullptr);
        if (!tracker)
            return IDCANCEL;
        // At x -20 the right edge would fall at -19, left of the left edge at 0, so the move is
        // refused and the area stays as it was.
        tracker->moved(-20, 50);
        past_left = *view->area;
        // 239 plus the grab offset of 1 puts the right edge at 240, which widens the content and
        // updates the right field too.
        tracker->moved(239, 50);
        dragged = *view->area;
        content = content_size(view);
        // Clearing the tracker ends the drag without a release.
        active_tracker_holder::set(nullptr);
        const std::string right = field(dialog, 1192);
        EXPECT_EQ(right, "240");
        command(dialog, IDOK, BN_CLICKED);
        return -1;
    }));
    EXPECT_EQ(past_left, (rectangle{0, 0, 200, 100}));
    EXPECT_EQ(dragged, (rectangle{0, 0, 240, 100}));
    EXPECT_EQ(content, (point{240, 100}));
    EXPECT_EQ(area, (rectangle{0, 0, 240, 100}));
}

TEST_F(area_setting_test, hit_zones_and_snapping_at_zoom_16)
{
    picture.scale = 256;
    area = {2, 3, 10, 8};
    EXPECT_TRUE(run([&](HWND) {
        area_view_class* view = the_area_view();
        point grabbed;
        // View pixels: the area is (32, 48) to (160, 128).
        EXPECT_EQ(view->hit_zone({31, 47}, grabbed), uint32_t{drag_left | drag_top});
        EXPECT_EQ(view->hit_zone({159, 127}, grabbed), uint32_t{drag_right | drag_bottom});
        EXPECT_EQ(view->hit_zone({100, 49}, grabbed), uint32_t{drag_top});
        EXPECT_EQ(view->hit_zone({100, 90}, grabbed), 0u);
        // The press lands exactly on the right edge, at view x 160, which is picture x 10.
        EXPECT_TRUE(view->mouse_down(0, 160, 90, 0, GetTickCount(), false));
        mouse_tracker_class* tracker = active_tracker_holder::get();
        if (!tracker)
            return IDCANCEL;
        tracker->moved(167, 90);  // under half a picture pixel: stays
        const int32_t held = view->area->right;
        tracker->moved(168, 90);  // half a pixel: the next one
        EXPECT_EQ(held, 10);
        EXPECT_EQ(view->area->right, 11);
        active_tracker_holder::set(nullptr);
        // Returning IDOK lets the dialog close with the snapped area.
        return IDOK;
    }));
}

TEST_F(area_setting_test, no_figure_open_gives_false_without_a_dialog)
{
    delete figure;
    figure = nullptr;
    // Without a figure the call answers false before any dialog runs, so the modal log stays
    // empty.
    EXPECT_FALSE(run_area_setting(&picture, grey, area));
    EXPECT_TRUE(modal_log().empty());
}

TEST_F(area_setting_test, the_image_box_hook_edits_the_box_area)
{
    // install_area_setting_dialog sets up the hook that run_area_setting_dialog goes through, with
    // the picture, colour and area passed by pointer.
    install_area_setting_dialog();
    push_modal_step([](HWND dialog) {
        // 1191 is the left field, so the area's left edge moves to 5.
        SetWindowTextA(GetDlgItem(dialog, 1191), "5");
        command(dialog, IDOK, BN_CLICKED);
        return -1;
    });
    EXPECT_TRUE(run_area_setting_dialog(&picture, &grey, &area));
    EXPECT_EQ(area, (rectangle{5, 0, 200, 100}));
}

}  // namespace
