// The Light dialog with real X input on a spotlight: the Angle and Edge
// Softness trackbars dragged by their thumbs, 0.5 typed into Edge Softness,
// then OK; the spot preview widens with the angle and softens at its edge.

#include <gtest/gtest.h>

#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/trackbar.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/part_class.h"
#include "toolwindows/light_dialog.h"
#include "toolwindows/local_light_preview_class.h"
#include "x_input_fixture.h"

namespace {

class light_dialog_x : public x_input_test {};

int position(HWND dialog, int id)
{
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), TBM_GETPOS, 0, 0));
}

// The screen point of a trackbar's thumb at a position (its channel runs 8
// pixels in from each end).
std::string thumb_at(HWND dialog, int id, int at, int maximum)
{
    const HWND bar = GetDlgItem(dialog, id);
    RECT client{};
    GetClientRect(bar, &client);
    POINT p{8 + at * (client.right - 16) / maximum, client.bottom / 2};
    ClientToScreen(bar, &p);
    return "mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Lit pixels of the preview's last row: the spot's width where it is widest.
int lit_in_last_row(const local_light_preview_class& preview)
{
    int lit = 0;
    for (int x = 0; x < preview.width; ++x)
        lit += preview.pixel_address(x, preview.height - 1)[0] > 8;
    return lit;
}

std::string text_of(HWND dialog, int id)
{
    char text[32] = {};
    GetWindowTextA(GetDlgItem(dialog, id), text, sizeof text);
    return text;
}

}  // namespace

TEST_F(light_dialog_x, dragging_the_angle_and_softness_and_typing_the_softness_follow_in_the_preview)
{
    adopt_main_thread();
    create_shared_fonts();
    install_toolkit_hooks();
    load_string_table();
    set_modal_loops_scripted(true);
    auto* figure = new figure_class;
    auto* light = new light_class(figure);
    light->spotlight = 1;
    light->angle = 20.0f;
    figure->root_part->insert_child(light, -1);

    bool driven = false;
    int narrow = 0, wide = 0, angle_position = 0, softness_position = 0;
    std::string softness_text;
    push_modal_step([&](HWND dialog) {
        run_until([&] { return IsWindowVisible(dialog) != 0; });
        auto* kt = dynamic_cast<ktlight_dialog_class*>(CWnd::FromHandlePermanent(dialog));
        if (!kt || !kt->preview)
            return IDCANCEL;
        run_until_idle();
        save(window_pixels(dialog, true), "light_dialog_x_before");
        narrow = lit_in_last_row(*kt->preview);
        // The angle's thumb from 40 to 100 degrees.
        driven = xdotool(thumb_at(dialog, 1057, 40, 180)) && xdotool("mousedown 1") &&
                 xdotool(thumb_at(dialog, 1057, 100, 180)) &&
                 run_until([&] { return position(dialog, 1057) >= 95; }) && xdotool("mouseup 1");
        angle_position = position(dialog, 1057);
        wide = lit_in_last_row(*kt->preview);
        // The softness's thumb from 0 to 30 hundredths.
        driven = driven && xdotool(thumb_at(dialog, 1058, 0, 100)) && xdotool("mousedown 1") &&
                 xdotool(thumb_at(dialog, 1058, 30, 100)) &&
                 run_until([&] { return position(dialog, 1058) >= 25; }) && xdotool("mouseup 1");
        run_until_idle();
        save(window_pixels(dialog, true), "light_dialog_x_dragged");
        // 0.5 typed into Edge Softness after its mnemonic selects the text.
        driven = driven && xdotool("key --clearmodifiers alt+e") && xdotool("type --delay 60 0.5") &&
                 run_until([&] { return position(dialog, 1058) == 50; });
        softness_position = position(dialog, 1058);
        softness_text = text_of(dialog, 1050);
        run_until_idle();
        save(window_pixels(dialog, true), "light_dialog_x_after");
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    const bool confirmed = edit_light_shape(light);
    set_modal_loops_scripted(false);
    EXPECT_TRUE(driven);
    EXPECT_TRUE(confirmed);
    EXPECT_GE(angle_position, 95);
    EXPECT_GT(wide, narrow);
    EXPECT_EQ(softness_text, "0.5");
    EXPECT_EQ(softness_position, 50);
    EXPECT_NEAR(light->angle * 2.0f, static_cast<float>(angle_position), 0.01f);
    EXPECT_FLOAT_EQ(light->softness, 0.5f);
    delete figure;
}
