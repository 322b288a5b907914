/*
 * Drives the Backdrop tool window's controls from the active figure. Each control's refresh reads
 * the figure, or its absence, and reports whether anything it shows changed. The button's
 * value_changed and the image box hooks write back to the figure and record script operations. The
 * switch sets figure->backdrop_on, the two number fields show the backdrop picture's width and
 * height, and the image box holds that picture and takes offered images. create_backdrop_window
 * builds the window, replaces its tool-window table entry and sets the global backdrop_window,
 * which the shortcut entry points check before use and the destructor clears.
 */
#include "toolwindows/backdrop_window/backdrop_window.h"

#include <cstdio>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "scene/backdrop_picture.h"
#include "scene/figure_class.h"
#include "script/script_interface.h"
#include "toolwindows/tool_window_creators.h"
#include "toolwindows/tool_window_mouse_down.h"

namespace {

// Source name passed with every zolve_error thrown in this file.
constexpr const char* here = "backdrop";

// Ids given to the static texts in build_controls; refresh writes numbers only into width_id and
// height_id, so the two labels keep their resource text.
enum text_id : int32_t { width_label_id = 2, height_label_id = 3, width_id = 4, height_id = 5 };

figure_class* open_figure()
{
    return active_figure();
}

bool enable(control_class* control, bool on)
{
    return control->set_enabled(on ? 1 : 0);
}

}  // namespace

bool backdrop_bool_button_class::refresh()
{
    figure_class* figure = open_figure();
    // Enabled only while a figure is open; without one the switch keeps its old value, so the
    // result reflects only the enable change.
    bool changed = enable(this, figure != nullptr);
    const uint8_t shown = figure && figure->backdrop_on ? 1 : 0;
    if (figure && shown != value) {
        set_value(shown);
        changed = true;
    }
    return changed;
}

void backdrop_bool_button_class::value_changed(uint32_t)
{
    // Recording mode is in force for the whole call, including the record at the end.
    script_mode_scope recording(script_mode_record);
    figure_class* figure = open_figure();
    if (!figure)
        return;
    // Only the switch built with id 1 should reach here; any other id raises internal error 414.
    if (id != 1)
        throw zolve_error(414, here, __LINE__);
    figure->backdrop_on = value ? 1 : 0;
    figure->set_modified(false);
    global_script_interface().record("set_backdrop", nullptr, nullptr, value);
}

bool backdrop_static_text_class::refresh()
{
    figure_class* figure = open_figure();
    const offscreen_class* picture = figure ? figure->backdrop_picture.get() : nullptr;
    bool changed = enable(this, picture != nullptr);
    if (id != width_id && id != height_id)
        return changed;
    // Stays empty when there is no picture, so the field clears. Otherwise %4d right-aligns the
    // number in four columns, e.g. width 640 shows " 640".
    char shown[16] = "";
    if (picture)
        std::snprintf(shown, sizeof shown, "%4d", id == width_id ? picture->width : picture->height);
    // A null text counts as empty so strcmp never sees null; the text is set only on a difference,
    // so an unchanged number reports no change.
    const char* now = text() ? text() : "";
    if (std::strcmp(now, shown) != 0) {
        set_text(shown);
        changed = true;
    }
    return changed;
}

bool backdrop_image_box_class::refresh()
{
    figure_class* figure = open_figure();
    // The box follows the figure's current backdrop picture, or holds nothing without a figure,
    // and is repainted on every refresh; only the enable change is reported.
    hold_picture(figure ? figure->backdrop_picture.get() : nullptr);
    const bool changed = enable(this, figure != nullptr);
    invalidate(false);
    return changed;
}

uint8_t backdrop_image_box_class::take_image(ktoffscreen_class* offered)
{
    figure_class* figure = open_figure();
    // Without a figure, the base image box deals with the offer.
    if (!figure)
        return image_box_class::take_image(offered);
    // dynamic_cast gives null for a picture that is not an offscreen_class; the box then re-reads
    // the figure's picture rather than holding the offered one.
    set_backdrop_picture(figure, dynamic_cast<offscreen_class*>(offered));
    hold_picture(figure->backdrop_picture.get());
    invalidate(false);
    return 1;
}

void backdrop_image_box_class::file_loaded(const char* file_name)
{
    script_mode_scope recording(script_mode_record);
    // The loaded file's name is recorded as the string argument, with 0.0 as the value.
    global_script_interface().record("load_backdrop_picture", nullptr, nullptr, 0.0, file_name);
}

void backdrop_image_box_class::file_saved(const char* file_name)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record("save_backdrop_picture", nullptr, nullptr, 0.0, file_name);
}

void backdrop_image_box_class::pressed(uint32_t)
{
    make_active();
}

backdrop_window_class::backdrop_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr) {}

backdrop_window_class::~backdrop_window_class()
{
    // Guarded so that deleting an older window does not clear the pointer to a newer one.
    if (backdrop_window == this)
        backdrop_window = nullptr;
}

bool backdrop_window_class::close()
{
    // Closing hides the window rather than destroying it; hide_tool_window is handed the image box
    // and the name show_backdrop_window.
    return hide_tool_window(this, picture_box, "show_backdrop_window");
}

bool backdrop_window_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                       bool double_click)
{
    return tool_window_mouse_down(this, button, x, y, modifiers, tick, double_click);
}

void backdrop_window_class::build_controls()
{
    constexpr int32_t same = place_same;
    constexpr int32_t below = place_after;
    // Labels sit at x 80 and values at x 114; the height rows reuse the width rows' x and size
    // through same, and are placed below them with an offset of 2.
    backdrop_button = new backdrop_bool_button_class(this, 1, 80, 3, 80, 0, resource_text(438));
    width_label = new backdrop_static_text_class(this, width_label_id, 80, 20, 32, 15, resource_text(426));
    height_label = new backdrop_static_text_class(this, height_label_id, same, below | 2, same, same,
                                                  resource_text(427));
    // Made with a run of # characters and emptied at once; refresh writes the numbers later.
    width_text = new backdrop_static_text_class(this, width_id, 114, 20, 72, 15, "############");
    width_text->set_text("");
    height_text = new backdrop_static_text_class(this, height_id, same, below | 2, same, same, "############");
    height_text->set_text("");
    picture_box = new backdrop_image_box_class(this, 0, 3, 3, 72, 72);
    // The box accepts both dropped images and dropped files.
    picture_box->register_drop_target();
    picture_box->set_accepts_files(true);
    place_tool_window(this);
}

void create_backdrop_window()
{
    // The client size is set before the controls are built. The old table entry is deleted before
    // this window takes its slot.
    auto* window = new backdrop_window_class;
    window->set_client_size(164, 79, 0);
    delete tool_window_table[backdrop_entry];
    tool_window_table[backdrop_entry] = window;
    backdrop_window = window;
    window->set_title(resource_text(425));
    window->build_controls();
}

void focus_backdrop_image_box()
{
    // Both shortcuts do nothing until create_backdrop_window has run.
    if (backdrop_window)
        backdrop_window->picture_box->activate_if_enabled();
}

void toggle_backdrop()
{
    if (backdrop_window)
        backdrop_window->backdrop_button->toggle();
}
