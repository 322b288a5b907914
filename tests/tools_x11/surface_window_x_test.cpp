// The Surface window with real X input: opened by Window > Surface, New
// clicked, "Specular 1" dragged, the base colour box Ctrl-clicked.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "shell/dispatch_command.h"
#include "shell/install_model_seams.h"
#include "support/snapshot.h"
#include "toolwindows/surface_window.h"
#include "toolwindows/tool_window_creators.h"
#include "x_input_fixture.h"

namespace {

// Helpers for the test below: snapshots of the whole host window, conversion of content
// coordinates into the "x y" text that xdotool commands take, and a short wait for queued work.
class surface_window_x : public x_input_test {
protected:
    static void save(ktwindow_class* window, const char* name)
    {
        save_snapshot(window->host_window(), name, false);
    }
    static std::string screen(ktwindow_class* window, int32_t x, int32_t y)
    {
        // content_to_screen maps a point in the window's content to screen pixels, and the result
        // is joined with one space, as xdotool's mousemove expects.
        const point p = window->content_to_screen(point{x, y});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static void settle()
    {
        int n = 0;
        // The predicate counts its own calls and first returns true on the 11th, so this waits a
        // fixed number of rounds rather than for any condition, leaving time for pending paints.
        run_until([&] { return ++n > 10; });
    }
};

TEST_F(surface_window_x, new_a_slider_drag_and_a_ctrl_chosen_base_colour)
{
    // Model seams, main thread, strings, fonts, brushes and toolkit hooks are all set up before
    // any window exists.
    install_model_seams();
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    // Commands reach dispatch_command with the id narrowed to 16 bits; the New click and the
    // Window > Surface call below both go this way.
    command_dispatcher.install([](uint32_t id, uint32_t modifiers) {
        return dispatch_command(static_cast<uint16_t>(id), static_cast<int32_t>(modifiers));
    });
    // The colour dialog answers red at once; the click that opens it is real.
    set_colour_chooser([](const CHOOSECOLORA&, DWORD& chosen) {
        chosen = 0x000000FF;
        return true;
    });
    // A figure with Part under the root and Ball under Part, with Ball selected alone, gives the
    // Surface window one object to edit.
    auto* figure = new figure_class;
    auto* part = new part_class(figure);
    part->rename("Part");
    figure->root_part->insert_child(part, -1);
    auto* ball = new sphere_class(figure);
    ball->rename("Ball");
    part->insert_child(ball, -1);
    figure->selection.assign_single(ball);
    create_surface_window();
    // create_surface_window fills the global surface_window, which is read back here.
    texture_window_class* window = surface_window;
    ASSERT_NE(window, nullptr);

    dispatch_command(32794, 0);  // Window > Surface
    ASSERT_TRUE(window->is_visible());
    window->refresh();
    const point corner = window->content_to_screen(point{90, 20});
    // The click is sent only once X reports this window at a point inside its content.
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(corner) == window; }));
    settle();
    save(window, "x-surface-compact");

    ktwindow_class* button = window;
    // The click lands 10 pixels right of and 5 below the New button's corner, inside the button;
    // --sync makes xdotool wait until the pointer has moved.
    ASSERT_TRUE(xdotool("mousemove --sync " +
                        screen(button, window->new_button->left + 10, window->new_button->top + 5) + " click 1"));
    // The ball gaining a surface shows that the click was handled; the button then reads "Delete"
    // and the highlight slider is enabled.
    ASSERT_TRUE(run_until([&] { return ball->surface.get() != nullptr; }));
    window->refresh();
    settle();
    EXPECT_STREQ(window->new_button->label, "Delete");
    EXPECT_TRUE(window->highlight_slider->is_enabled());

    // Drag the thumb of "Specular 1" to the left end of its track.
    const rectangle thumb = window->highlight_slider->thumb_rect();
    // The old value is kept so that the drag is judged only by its direction, whatever the
    // starting highlight.
    const float before = ball->surface->highlight;
    // Presses at the thumb's centre, moves to 5 pixels left of the slider at the same height,
    // pauses, then releases.
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2) +
                        " mousedown 1 mousemove --sync " + screen(window, window->highlight_slider->left - 5,
                                                                  (thumb.top + thumb.bottom) / 2) +
                        " sleep 0.2 mouseup 1"));
    ASSERT_TRUE(run_ticks_until([&] { return ball->surface->highlight < before; }));

    // A Ctrl-click inside the base colour box opens the chooser set above, which answers red at
    // once.
    ASSERT_TRUE(xdotool("mousemove --sync " +
                        screen(window, window->base_color_box->left + 8, window->base_color_box->top + 6) +
                        " keydown ctrl click 1 keyup ctrl"));
    ASSERT_TRUE(run_until([&] { return ball->base_color == rgb(1, 0, 0); }));
    // The colour is stored as the ball's own, and base_color_value reads 1.
    EXPECT_EQ(ball->own_base_color, 1);
    EXPECT_FLOAT_EQ(base_color_value(ball), 1.0f);
    window->refresh();
    settle();
    EXPECT_EQ(window->base_color_box->color(), rgb(1, 0, 0));
    save(window, "x-surface-edited");

    // A check pattern on the first layer makes the window grow to its full height, which is
    // checked next.
    ball->surface->layers[0].pattern_kind = pattern_kind_check;
    window->refresh();
    settle();
    EXPECT_EQ(window->client_rect().height(), surface_window_full_height);
    save(window, "x-surface-full");

    // The chooser hook and the tool windows are removed before the figure is deleted.
    set_colour_chooser({});
    delete_tool_windows();
    delete figure;
}

}  // namespace
