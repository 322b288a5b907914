// The Skin window with real X input: opened by its command, rows picked with
// a click and a Shift-click, a binding taken away through its pop-up menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/line_class.h"
#include "scene/part_class.h"
#include "scene/skin_binding_list.h"
#include "shell/dispatch_command.h"
#include "shell/install_model_seams.h"
#include "support/line_through.h"
#include "support/snapshot.h"
#include "toolwindows/skin_window_class.h"
#include "toolwindows/tool_window_creators.h"
#include "x_input_fixture.h"

namespace {

// Same helpers as the other window tests, but save passes false as its last argument.
class skin_window_x : public x_input_test {
protected:
    static void save(ktwindow_class* window, const char* name)
    {
        save_snapshot(window->host_window(), name, false);
    }
    static std::string screen(ktwindow_class* window, int32_t x, int32_t y)
    {
        const point p = window->content_to_screen(point{x, y});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
};

TEST_F(skin_window_x, click_shift_click_and_none_take_the_rows_bindings_away)
{
    install_model_seams();
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    // Commands raised through command_dispatcher go to dispatch_command, with the id narrowed to
    // 16 bits and the modifiers made signed.
    command_dispatcher.install([](uint32_t id, uint32_t modifiers) {
        return dispatch_command(static_cast<uint16_t>(id), static_cast<int32_t>(modifiers));
    });
    auto* figure = new figure_class;
    auto* shoulder = new part_class(figure);
    shoulder->rename("Shoulder");
    shoulder->joint.set_type(false, joint_rotator);
    figure->root_part->insert_child(shoulder, -1);
    // Six points along x from 0 to 500; only points 1 to 5 get a binding, each to the shoulder
    // with weight 1.0, so point 0 starts unbound.
    line_class* line =
        line_through({{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}, {500, 0, 0}}, false, figure);
    figure->root_part->insert_child(line, -1);
    for (int32_t i = 1; i <= 5; ++i)
        line->point_skin_bindings(i)->append(shoulder, 1.0f);
    figure->selection.assign_single(line);
    create_skin_window();
    skin_window_class* window = skin_window();
    ASSERT_NE(window, nullptr);
    window->set_client_size(360, 120, 0);

    dispatch_command(33376, 0);  // Window > Skin
    ASSERT_TRUE(window->is_visible());
    window->refresh();
    const point corner = window->point_list->content_to_screen(point{10, 5});
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(corner) == window->point_list; }));
    int settle = 0;
    run_until([&] { return ++settle > 10; });
    save(window, "x-skin-before");

    // Rows are skin_row_height tall from the list's top, so y = 2 * skin_row_height + 5 lands 5
    // pixels into row 2; the selection holds one entry per point, six in all.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window->point_list, 10, 2 * skin_row_height + 5) + " click 1"));
    ASSERT_TRUE(run_until([&] { return window->rows.selected.count == 6 && window->rows.selected[2]; }));
    // Shift-click on row 4 extends the selection from row 2, giving rows 2, 3 and 4:
    // {0,0,1,1,1,0}.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window->point_list, 10, 4 * skin_row_height + 5) +
                        " keydown shift click 1 keyup shift"));
    ASSERT_TRUE(run_until([&] { return window->rows.selected[4] != 0; }));
    EXPECT_EQ(std::vector<uint8_t>(window->rows.selected.begin(), window->rows.selected.end()),
              (std::vector<uint8_t>{0, 0, 1, 1, 1, 0}));
    window->refresh();
    // settle is not reset here: it stands at 11 after the earlier wait, so this waits ten more
    // turns, until it passes 20.
    run_until([&] { return ++settle > 20; });
    save(window, "x-skin-rows");

    // The menu runs its own loop here: the keys come from a helper in the background.
    skin_popup_menu_class* binding = nullptr;
    // The pop-up for point 2's first binding is looked up among the bindings controls; if several
    // match, the last one is kept.
    for (control_class* control : window->bindings->controls)
        if (auto* p = dynamic_cast<skin_popup_menu_class*>(control); p && p->point == 2 && p->binding == 0)
            binding = p;
    ASSERT_NE(binding, nullptr);
    // The menu's own loop blocks this thread, so the click and keys run in the background; Down
    // then Return picks an entry after a one-second wait for the menu to open.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window->bindings, binding->left + 20, binding->top + 5) +
                        " click 1 sleep 1 key Down Return &"));
    // Removing the binding through point 2's menu clears points 2, 3 and 4, the selected rows,
    // while points 1 and 5 keep their single binding.
    ASSERT_TRUE(run_until([&] { return line->point_skin_bindings(2)->count() == 0; }));
    EXPECT_EQ(line->point_skin_bindings(3)->count(), 0);
    EXPECT_EQ(line->point_skin_bindings(4)->count(), 0);
    EXPECT_EQ(line->point_skin_bindings(1)->count(), 1);
    EXPECT_EQ(line->point_skin_bindings(5)->count(), 1);
    window->refresh();
    settle = 0;
    run_until([&] { return ++settle > 20; });
    save(window, "x-skin-after");

    // The tool windows are deleted before the figure they show.
    delete_tool_windows();
    delete figure;
}

}  // namespace
