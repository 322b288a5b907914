/*
 * Fills a given window with a set of toolkit controls preset to fixed values, and defines a slider
 * whose change hooks append to a log string a test can compare. The gallery keeps only pointers to
 * reach the controls later; of all it makes, it holds a reference to just the two menus passed to
 * the popup, released in its destructor.
 */
#pragma once
// One window holding one control of each kind of the toolkit, laid out for
// the tests, the pictures a person looks at and the real-input test.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/bar_class.h"
#include "platform/bool_button_class.h"
#include "platform/color_box_class.h"
#include "platform/color_disk_class.h"
#include "platform/flasher_class.h"
#include "platform/graph_class.h"
#include "platform/image_box_class.h"
#include "platform/ktmenu_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/number_class.h"
#include "platform/popup_menu_class.h"
#include "platform/push_button_class.h"
#include "platform/radio_button_class.h"
#include "platform/slider_class.h"
#include "platform/static_text_class.h"
#include "platform/window_class.h"

// A slider that notes its hooks as "begin 0.25 changing 0.3 ...".
struct logging_slider : slider_class {
    using slider_class::slider_class;
    void change_begins(float v) override { note("begin", v); }
    void value_changing(float v) override { note("changing", v); }
    // Each hook appends the word, the value by %g and a space; value_changed with false writes
    // "same", so value_changed(0.3, false) appends "same 0.3 ".
    void value_changed(float v, bool changed) override { note(changed ? "changed" : "same", v); }
    void note(const char* what, float v)
    {
        // snprintf cuts any longer text to fit the 48 bytes.
        char text[48];
        std::snprintf(text, sizeof text, "%s %g ", what, v);
        log += text;
    }
    std::string log;
};

struct control_gallery {
    // Read as position and size, every control fits within width by height; the graph, at 20,200
    // and sized 280 by 40, ends at 300,240.
    static constexpr int32_t width = 360;
    static constexpr int32_t height = 260;

    // The controls go into the window, which owns them.
    explicit control_gallery(window_class* into) : window(into)
    {
        // The second argument numbers the controls 0 to 15 in the order they are made, no two
        // alike.
        title = new static_text_class(window, 0, 10, 6, 0, 14, "Gallery of controls");
        button = new push_button_class(window, 1, 10, 26, 70, 0, "Render");
        check = new bool_button_class(window, 2, 90, 26, 0, 0, "Shadows");
        check->set_value(1);
        disclosure = new disclosure_button_class(window, 3, 180, 26, 14, 14);
        radio = new radio_button_class(window, 4, 10, 48, 90, 0, "Flat|Smooth|Phong");
        slider = new logging_slider(window, 5, 215, 60, 100, false, "Gain", true);
        slider->set_value(0.25f);
        markers = new slider_class(window, 6, 215, 86, 100, false, "Range", false);
        // Markers are set before the value, and 0.4 lies between them.
        markers->set_markers(0.2f, 0.6f);
        markers->set_value(0.4f);
        number = new number_class(window, 7, 160, 106, 70, 0, entry_time_code);
        number->set_value(21690);
        // The gallery holds a reference to each menu until its destructor.
        menu = new ktmenu_class;
        menu->add_reference();
        menu->load(279);
        value_menu = new ktmenu_class;
        value_menu->add_reference();
        value_menu->load(281);
        choice = new popup_menu_class(window, 8, 200, 128, "Plane", 60, 70, menu, value_menu);
        box_a = new color_box_class(window, 9, 10, 100, 40, 20);
        box_a->set_color(rgb{0.9f, 0.2f, 0.1f});
        box_a->set_label("Red");
        box_b = new color_box_class(window, 10, 56, 100, 40, 20);
        box_b->set_color(rgb{0.2f, 0.4f, 0.9f});
        box_b->set_label("Blue");
        disk = new color_disk_class(window, 11, 11, 132);
        disk->set_point(0.5f, 0.3f);
        image = new image_box_class(window, 12, 70, 132, 60, 40);
        // Red rises across the 60 columns, green down the 40 rows, blue stays 0.6; pixel 30,20
        // gets 0.5, 0.5, 0.6.
        for (int32_t j = 0; j < 40; ++j)
            for (int32_t i = 0; i < 60; ++i)
                image->picture->set_pixel_colour(i, j, rgb{i / 60.0f, j / 40.0f, 0.6f});
        flasher = new flasher_class(window, 13, 310, 26, 12, 12);
        bar = new bar_class(window, 14, 200, 150, 140, 12, "Done");
        bar->set_position(60);
        graph = new graph_class(window, 15, 20, 200, 280, 40);
        // Heights form a wave with a period of 70 columns: columns 0 to 34 climb from 20 to 34,
        // column 35 gives 35, then it falls back to 20 by column 69, four times over.
        for (int32_t i = 0; i < 280; ++i)
            graph->set_column(
                i, 20 + static_cast<int32_t>(15 * ((i % 70) < 35 ? (i % 35) / 35.0 : 1 - (i % 35) / 35.0)));
        graph->keys.append(graph_key{60, 30, 0});
        graph->keys.append(graph_key{200, 25, 0});
        graph->set_current_time(120);
    }
    // Only the menus are released; copying is deleted so two galleries never release them twice.
    ~control_gallery()
    {
        menu->release_reference();
        value_menu->release_reference();
    }
    control_gallery(const control_gallery&) = delete;
    control_gallery& operator=(const control_gallery&) = delete;

    window_class* window;
    static_text_class* title;
    push_button_class* button;
    bool_button_class* check;
    disclosure_button_class* disclosure;
    radio_button_class* radio;
    logging_slider* slider;
    slider_class* markers;
    number_class* number;
    ktmenu_class* menu;
    ktmenu_class* value_menu;
    popup_menu_class* choice;
    color_box_class* box_a;
    color_box_class* box_b;
    color_disk_class* disk;
    image_box_class* image;
    flasher_class* flasher;
    bar_class* bar;
    graph_class* graph;
};
