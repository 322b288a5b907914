// The Surface window's mapping layers with real X input: each pattern chosen
// from the layer row's pattern menu in turn and its preview waited for, then a
// picture layer given a picture, and "+" held, moved off and back, released.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/CMenu.h"
#include "compat/menu_window.h"
#include "compat/system_metrics.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/sphere_class.h"
#include "scene/texture_class.h"
#include "shell/dispatch_command.h"
#include "shell/install_model_seams.h"
#include "support/snapshot.h"
#include "toolwindows/layer_preview.h"
#include "toolwindows/preview_sphere_table.h"
#include "toolwindows/surface_window.h"
#include "toolwindows/tool_window_creators.h"
#include "views/figure_window_class.h"
#include "x_input_fixture.h"

namespace {

class surface_layers_x : public x_input_test {
protected:
    static void save(ktwindow_class* window, const std::string& name)
    {
        save_snapshot(window->host_window(), name.c_str(), false);
    }
    static std::string screen(ktwindow_class* window, int32_t x, int32_t y)
    {
        const point p = window->content_to_screen(point{x, y});
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    static void settle()
    {
        int n = 0;
        run_until([&] { return ++n > 10; });
    }
};

TEST_F(surface_layers_x, every_pattern_from_its_menu_a_picture_layer_and_plus_held)
{
    install_model_seams();
    adopt_main_thread();
    load_string_table();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    build_preview_sphere_table();
    command_dispatcher.install([](uint32_t id, uint32_t modifiers) {
        return dispatch_command(static_cast<uint16_t>(id), static_cast<int32_t>(modifiers));
    });
    auto* figure = new figure_class;
    auto* ball = new sphere_class(figure);
    ball->rename("Ball");
    figure->root_part->insert_child(ball, -1);
    ball->new_surface();
    ball->surface->highlight = 0.6f;
    figure->selection.assign_single(ball);
    // The modelling window beside the surface window shows the size outline.
    auto* modelling = new figure_window_class(figure);
    figure->figure_window.owned_pointer_reset(modelling);
    modelling->move_client_to(300, 40);
    modelling->set_client_size(800, 600, 0);
    modelling->show();
    create_surface_window();
    texture_window_class* window = surface_window;
    ASSERT_NE(window, nullptr);
    dispatch_command(32794, 0);  // Window > Surface
    ASSERT_TRUE(window->is_visible());
    window->refresh();
    // High on the screen, so that the full window's menus open below the pointer.
    window->move_to(40, 40);
    const point corner = window->content_to_screen(point{90, 20});
    ASSERT_TRUE(run_until([&] { return window_at_screen_point(corner) == window; }));
    settle();
    mapping_class& layer = ball->surface->layers[0];

    // The pattern menu opens at the click on the layer row's second box, with
    // its top left corner under the pointer; the item is clicked where the
    // menu lays it out (counting arrow keys from an item the pointer happens
    // to light misses). The clicks come from the background while the menu's
    // own loop runs.
    struct choice {
        int32_t position;
        int32_t pattern;
        const char* name;
    };
    const choice choices[] = {{1, 2, "stripe"}, {2, 3, "check"}, {3, 4, "spotted"}, {4, 5, "marble"},
                              {5, 6, "woody"},  {6, 7, "log"},   {7, 10, "wave"},   {8, 11, "ocean"},
                              {9, 12, "cloud"}, {10, 14, "image"}};
    surface_popup_menu_class* row = window->layer_menu;
    for (const choice& c : choices) {
        SCOPED_TRACE(c.name);
        const point at = window->content_to_screen(point{row->left + 23 + 30, row->top + 6});
        const popup_menu_layout layout = lay_out_popup_menu(row->menu(1)->first_popup()->GetSafeHmenu());
        ASSERT_LT(c.position, static_cast<int32_t>(layout.items.size()));
        // Kept on the screen, the menu would not open at the pointer.
        ASSERT_LT(at.y + layout.size.cy, GetSystemMetrics(SM_CYSCREEN));
        const RECT& item = layout.items[static_cast<size_t>(c.position)];
        const std::string item_at = std::to_string(at.x + (item.left + item.right) / 2) + " " +
                                    std::to_string(at.y + (item.top + item.bottom) / 2);
        const int32_t before = window->preview_thread->handed_over.load();
        ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) +
                            " click 1 sleep 0.5 mousemove --sync " + item_at + " click 1 &"));
        ASSERT_TRUE(run_until([&] { return layer.pattern_kind == c.pattern; })) << layer.pattern_kind;
        window->refresh();
        ASSERT_TRUE(run_until([&] { return window->preview_thread->handed_over.load() > before; }));
        settle();
        save(window, std::string("x-layer-") + c.name);
    }
    EXPECT_EQ(window->client_rect().height(), surface_window_full_height);
    EXPECT_TRUE(window->repetition_x_menu->is_enabled());

    // A picture for the picture layer, as a drop hands it to the box.
    auto* picture = new offscreen_class(64, 32, 32);
    picture->add_reference();
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x)
            picture->set_color(x, y, rgb(x / 63.0f, y / 31.0f, 0.5f));
    EXPECT_EQ(window->layer_box->take_image(picture), 1);
    picture->release_reference();
    ASSERT_NE(layer.mapping_image.get(), nullptr);
    EXPECT_EQ(layer.area, (rectangle{0, 0, 64, 32}));
    window->refresh();
    ASSERT_TRUE(run_until([&] { return window->layer_box->picture == layer.mapping_image.get(); }));
    settle();
    save(window, "x-layer-picture");

    // "+" held, moved off and back, released on it: the scale doubles once.
    const float scale = layer.mapping_scale;
    surface_push_button_class* plus = window->size_up_button;
    ASSERT_TRUE(plus->is_enabled());
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, plus->left + 5, plus->top + 5) + " mousedown 1"));
    ASSERT_TRUE(run_ticks_until([&] { return layer.mapping_scale == scale * 2; }));
    EXPECT_NE(figure->overlay_drawable.get(), nullptr);
    settle();
    save(modelling, "x-modelling-plus-held");
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, plus->left - 40, plus->top + 5)));
    ASSERT_TRUE(run_ticks_until([&] { return layer.mapping_scale == scale; }));
    ASSERT_TRUE(xdotool("mousemove --sync " + screen(window, plus->left + 5, plus->top + 5) + " sleep 0.2 mouseup 1"));
    ASSERT_TRUE(run_ticks_until([&] { return layer.mapping_scale == scale * 2; }));
    settle();
    EXPECT_FLOAT_EQ(layer.mapping_scale, scale * 2);
    EXPECT_EQ(figure->overlay_drawable.get(), nullptr);

    delete_tool_windows();
    delete figure;
}

}  // namespace
