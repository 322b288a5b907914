// The Surface window headless: its title and height, which controls are
// enabled, and the main edits through its controls (a slider, the base
// colour box with Ctrl, New/Delete with undo, the Use menu).

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compat/automation.h"
#include "compat/choose_colour.h"
#include "compat/keyboard.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "platform/toolkit_hooks.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/mapping_class.h"
#include "scene/master_surface_class.h"
#include "scene/master_surfaces.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"
#include "support/part_tree.h"
#include "support/script_capture.h"
#include "toolwindows/surface_window.h"
#include "toolwindows/tool_window_creators.h"

namespace {

// Copies the title into a zero-filled local buffer and returns it as std::string so EXPECT_EQ
// compares text rather than pointers.
std::string title_of(ktwindow_class* window)
{
    char buffer[256] = {};
    window->get_title(buffer);
    return buffer;
}

// A part holding two spheres that share one surface, a third sphere apart;
// the window made, shown and refreshed.
struct surface_window_test : ::testing::Test, part_tree_builder {
    figure_class* figure = nullptr;
    part_class* part = nullptr;
    sphere_class* first = nullptr;
    sphere_class* second = nullptr;
    texture_window_class* window = nullptr;
    // Lives for the whole test, so script_capture::records() holds everything the window records
    // from SetUp on.
    script_capture script;

    // No figure is made here; tests that need a document call make_figure, so the window is first
    // seen with nothing to edit.
    void SetUp() override
    {
        reset_automation();
        adopt_main_thread();
        load_string_table();
        create_shared_fonts();
        create_pattern_brushes();
        install_toolkit_hooks();
        create_surface_window();
        // The creator stores the window in surface_window; the fixture keeps its own pointer to
        // it.
        window = surface_window;
        ASSERT_NE(window, nullptr);
        window->move_client_to(40, 40);
        window->show();
    }
    void TearDown() override
    {
        delete_tool_windows();
        // figure stays nullptr in tests that never call make_figure, and deleting nullptr does
        // nothing.
        delete figure;
        clear_colour_script();
        reset_automation();
    }
    void make_figure()
    {
        figure = new figure_class;
        // owner tells part_tree_builder which figure add_part and add_sphere build into.
        owner = figure;
        part = add_part(figure->root_part.get(), "Part");
        first = add_sphere(part, "First");
        second = add_sphere(part, "Second");
        first->new_surface();
        // Second now uses first's surface object, which the Delete test relies on when first loses
        // its surface and second keeps it.
        second->surface.assign(first->surface.get());
        figure->selection.assign_single(first);
    }
    void refresh()
    {
        window->refresh();
        // run_until_idle lets the refresh relayout the window before sizes and enabled states are
        // read.
        run_until_idle();
    }
    int32_t client_height() { return window->client_rect().height(); }
};

TEST_F(surface_window_test, without_a_document_every_control_is_disabled)
{
    refresh();
    // With no document the title has no suffix; the client size checked here is the same height
    // later seen when the surface has no pattern.
    EXPECT_EQ(title_of(window), "Surface");
    EXPECT_EQ(window->client_rect().width(), 183);
    EXPECT_EQ(client_height(), 287);
    for (control_class* control : window->controls) {
        SCOPED_TRACE(control->id);
        EXPECT_FALSE(control->enabled);
    }
}

TEST_F(surface_window_test, title_and_height_follow_the_active_shape)
{
    make_figure();
    refresh();
    EXPECT_EQ(title_of(window), "Surface");
    EXPECT_TRUE(window->highlight_slider->is_enabled());
    EXPECT_STREQ(window->new_button->label, "Delete");

    // Giving layer 0 a check pattern makes the window taller; setting it back to none returns the
    // height to the document-free value.
    first->surface->layers[0].pattern_kind = pattern_kind_check;
    refresh();
    EXPECT_EQ(client_height(), 439);
    first->surface->layers[0].pattern_kind = pattern_kind_none;
    refresh();
    EXPECT_EQ(client_height(), 287);

    // First's surface is made a master named M; selecting it gives the Master title and a Dup.
    // button, while second, set up to share first's surface, shows as an Instance with its reg
    // button disabled.
    master_surface_class* master = make_master_surface(first->surface.get(), false, rgb(1, 1, 1), 0, false, "M");
    ASSERT_NE(master, nullptr);
    figure->selection.assign_single(master);
    refresh();
    EXPECT_EQ(title_of(window), "Surface (Master)");
    EXPECT_STREQ(window->new_button->label, "Dup.");
    figure->selection.assign_single(second);
    refresh();
    EXPECT_EQ(title_of(window), "Surface (Instance)");
    EXPECT_FALSE(window->reg_button->is_enabled());
}

TEST_F(surface_window_test, a_light_keeps_only_the_base_colour_controls)
{
    make_figure();
    auto* light = new light_class(figure);
    figure->root_part->insert_child(light, -1);
    figure->selection.assign_single(light);
    refresh();
    // For a light, New, the highlight slider and the specular box are disabled while the base
    // colour switch and box stay enabled.
    EXPECT_FALSE(window->new_button->is_enabled());
    EXPECT_FALSE(window->highlight_slider->is_enabled());
    EXPECT_FALSE(window->specular_color_box->is_enabled());
    EXPECT_TRUE(window->base_color_switch->is_enabled());
    EXPECT_TRUE(window->base_color_box->is_enabled());
    // The diffuse slider follows the switch.
    EXPECT_FALSE(window->diffuse_slider->is_enabled());
    window->base_color_switch->toggle();
    refresh();
    EXPECT_TRUE(window->diffuse_slider->is_enabled());
}

TEST_F(surface_window_test, a_slider_stores_and_records_its_value)
{
    make_figure();
    refresh();
    // value_changing alone writes the highlight into first's shared surface and appends a
    // set_highlight record; EXPECT_DOUBLE_EQ compares the record with 0.8f widened to double, so
    // the stored value must be the float 0.8.
    window->highlight_slider->value_changing(0.8f);
    EXPECT_FLOAT_EQ(first->surface->highlight, 0.8f);
    ASSERT_FALSE(script_capture::records().empty());
    EXPECT_STREQ(script_capture::records().back().operation, "set_highlight");
    EXPECT_DOUBLE_EQ(script_capture::records().back().value, 0.8f);
}

TEST_F(surface_window_test, the_layer_box_records_the_files_its_picture_came_from_and_went_to)
{
    make_figure();
    refresh();
    // Each call adds one record, in call order, with the path as its text and first, the selected
    // shape, as its shape.
    window->layer_box->file_loaded("/pictures/in.bmp");
    window->layer_box->file_saved("/pictures/out.tga");
    ASSERT_EQ(script_capture::records().size(), 2u);
    EXPECT_EQ(script_capture::operations(), (std::vector<std::string>{"load_mapping_picture", "save_mapping_picture"}));
    EXPECT_EQ(script_capture::texts(), (std::vector<std::string>{"/pictures/in.bmp", "/pictures/out.tga"}));
    EXPECT_EQ(script_capture::records()[1].shape, first);
}

TEST_F(surface_window_test, ctrl_choosing_a_base_colour_overrides_the_parts_children)
{
    make_figure();
    // First gets its own green base colour at 0.5 before the part is selected, so the checks
    // afterwards show the part's choice overriding it.
    set_shape_base_color(first, rgb(0, 1, 0), 0.5f);
    figure->selection.assign_single(part);
    refresh();
    // The scripted answer stands in for the colour dialog's reply, so the click needs no user.
    script_colour_answer(0x000000FF);  // red
    // The click lands 5 pixels inside the base colour box, in host window coordinates, with Ctrl
    // held.
    inject_click(window->host_window(), window->base_color_box->left + 5, window->base_color_box->top + 5, 0,
                 {VK_CONTROL});
    run_until_idle();
    // The part takes red as its own colour with value 1.0, first no longer has its own colour, and
    // both spheres, the box and its switch show the change.
    EXPECT_EQ(part->base_color, rgb(1, 0, 0));
    EXPECT_EQ(part->own_base_color, 1);
    EXPECT_FLOAT_EQ(base_color_value(part), 1.0f);
    EXPECT_EQ(first->own_base_color, 0);
    EXPECT_EQ(first->base_color, rgb(1, 0, 0));
    EXPECT_EQ(second->base_color, rgb(1, 0, 0));
    EXPECT_EQ(window->base_color_box->color(), rgb(1, 0, 0));
    EXPECT_EQ(window->base_color_switch->value, 1);
}

TEST_F(surface_window_test, delete_and_undo_give_the_surface_back)
{
    make_figure();
    refresh();
    texture_class* surface = first->surface.get();
    surface->highlight = 0.25f;
    // With a surface present the button is Delete; pressing it clears first's surface while second
    // keeps the same object.
    window->new_button->press();
    EXPECT_EQ(first->surface.get(), nullptr);
    EXPECT_EQ(second->surface.get(), surface);
    // Undo gives first a surface again; only its highlight of 0.25 is checked, not whether it is
    // the same object.
    figure->undo_manager.undo();
    ASSERT_NE(first->surface.get(), nullptr);
    EXPECT_FLOAT_EQ(first->surface->highlight, 0.25f);

    figure->selection.assign_single(part);
    refresh();
    EXPECT_STREQ(window->new_button->label, "New");
    // The part has no surface, so the button reads New and pressing it creates one with four
    // layers.
    window->new_button->press();
    ASSERT_NE(part->surface.get(), nullptr);
    EXPECT_EQ(part->surface->layers.count, 4);
}

TEST_F(surface_window_test, the_use_menu_lists_master_surfaces_while_open)
{
    make_figure();
    // Made B before A; the menu lists A first, and it holds entries only between menu_opening and
    // menu_closed.
    make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, "B");
    make_master_surface(nullptr, false, rgb(1, 1, 1), 0, false, "A");
    figure->selection.assign_single(part);
    refresh();
    EXPECT_TRUE(window->use_button->is_enabled());
    window->use_button->menu_opening();
    ktmenu_class* menu = window->use_button->menu();
    ASSERT_EQ(menu->item_count(), 2);
    char text[256];
    menu->item_text(0, text);
    EXPECT_STREQ(text, "A");
    EXPECT_EQ(menu->command_at(1), 15001);
    window->use_button->menu_closed();
    EXPECT_EQ(menu->item_count(), 0);
}

TEST_F(surface_window_test, closing_hides_and_records)
{
    // Closing hides the window and appends show_surface_window as the last record.
    window->close();
    EXPECT_FALSE(window->is_visible());
    ASSERT_FALSE(script_capture::records().empty());
    EXPECT_STREQ(script_capture::records().back().operation, "show_surface_window");
}

}  // namespace
