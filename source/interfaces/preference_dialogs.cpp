/*
 * Builds the preferences dialog and the OpenGL settings dialog. Each one is a property sheet
 * filled from the current preference values and written back only when the user accepts. A
 * dialog_session pairs a new preference interface with a dialog; its check, choice and colour
 * helpers each append one property with a current value and an offered default, then return the
 * property index. That index is kept and later passed to checked, chosen or colour_of. Colours are
 * driven from a table of getter and setter member pointers so that the append and read-back loops
 * stay in step, and every open figure window is redrawn after saving.
 */
#include "interfaces/preference_dialogs.h"

#include <cstdint>
#include <iterator>

#include "files/dialog_value_records.h"
#include "files/settings_dialogs.h"
#include "foundation/string_table.h"
#include "foundation/vec3.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/preference_interface.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/zolve_interface.h"
#include "scene/figure_class.h"
#include "scene/pane_repaint_notice.h"

namespace {

using dialog_pointer = interface_pointer_template<dialog_interface>;
using preference_pointer = interface_pointer_template<preference_interface>;

constexpr char choice_separator = '|';

// The texts, as string 1000 + k.
enum preference_text : int32_t {
    // Values are string identifiers passed to resource_text. Identifiers 895 to 905 are used as
    // bare numbers in colour_rows and are not named here.
    text_preferences = 885,
    text_backward_compatible_file = 886,
    text_add_preview_image = 887,
    text_language = 888,
    text_cross_up_menu = 889,
    text_sticky_mouse = 890,
    text_background = 894,
    text_colored_wireframe = 906,
    text_cursor = 907,
    text_accelerator = 908,
    text_backing_store = 909,
    text_cursor_mode = 910,
    text_vertex_array = 911,
    text_scroll = 912,
    text_texture = 913,
    text_break_menu = 914,
    text_cache_line_objects = 915,
    text_opengl_settings = 916,
};

struct dialog_session {
    // Both interfaces come from the root host at construction, and the separator is set before any
    // property is appended.
    dialog_session()
        : preferences(root_host_interface()->new_preference_interface()),
          dialog(root_host_interface()->new_dialog_interface(nullptr))
    {
        dialog->set_choice_separator(choice_separator);
    }

    // value is what the dialog shows now and offered is its default, both sent as 1 or 0. The
    // returned index is the only handle for reading the answer back with checked.
    int32_t check(int32_t text, bool value, bool offered)
    {
        const int32_t index = dialog->append_property(property_bool, resource_text(text), -1, nullptr);
        dialog->set_bool_property_value(index, value ? 1 : 0);
        dialog->set_bool_property_default(index, offered ? 1 : 0);
        return index;
    }
    int32_t choice(int32_t text, int32_t value, int32_t offered)
    {
        const int32_t index = dialog->append_property(property_selection, resource_text(text), -1, nullptr);
        dialog->set_selection_property_value(index, value);
        dialog->set_selection_property_default(index, offered);
        return index;
    }
    int32_t colour(int32_t text, const vec3& value, const vec3& offered)
    {
        const int32_t index = dialog->append_property(property_rgb, resource_text(text), -1, nullptr);
        dialog->set_rgb_property_value(index, value);
        dialog->set_rgb_property_default(index, offered);
        return index;
    }
    // value starts at 0, so a getter that leaves it unwritten reads as unchecked.
    bool checked(int32_t index)
    {
        uint8_t value = 0;
        dialog->get_bool_property_value(index, value);
        return value != 0;
    }
    // value starts at 0 for the same reason, so an unwritten answer reads as the first choice.
    int32_t chosen(int32_t index)
    {
        int32_t value = 0;
        dialog->get_selection_property_value(index, value);
        return value;
    }
    vec3 colour_of(int32_t index)
    {
        vec3 value;
        dialog->get_rgb_property_value(index, value);
        return value;
    }

    // Members initialise in declaration order, so preferences exists before dialog; destruction
    // runs in reverse, with dialog first.
    preference_pointer preferences;
    dialog_pointer dialog;
};

// The colour items in the dialog's order, with their strings and offered defaults.
struct colour_row {
    int32_t text;
    // Member pointers matching the preference interface's out-pointer getter and in-pointer setter
    // shapes. The trailing void* is passed as nullptr at both call sites.
    vec3* (preference_interface::*get)(vec3*, void*);
    void (preference_interface::*set)(const vec3*, void*);
    vec3 offered;
};

// Array order is dialog order and also the index into colours[] in preferences_dialog, so moving a
// row moves it in both places at once.
const colour_row colour_rows[] = {
    {text_background,
     &preference_interface::get_background_color,
     &preference_interface::set_background_color,
     {1, 1, 1}},
    {895,
     &preference_interface::get_active_wireframe_color,
     &preference_interface::set_active_wireframe_color,
     {0, 0, 0}},
    {896,
     &preference_interface::get_modify_wireframe_color,
     &preference_interface::set_modify_wireframe_color,
     {0, 0, 1}},
    {897,
     &preference_interface::get_inactive_wireframe_color,
     &preference_interface::set_inactive_wireframe_color,
     {0.85f, 0.85f, 0.85f}},
    {898, &preference_interface::get_ruler_color, &preference_interface::set_ruler_color, {0, 0, 0}},
    {899,
     &preference_interface::get_major_grid_color,
     &preference_interface::set_major_grid_color,
     {0.9f, 0.9f, 0.9f}},
    {900,
     &preference_interface::get_minor_grid_color,
     &preference_interface::set_minor_grid_color,
     {0.95f, 0.95f, 0.95f}},
    {901,
     &preference_interface::get_active_control_point_color,
     &preference_interface::set_active_control_point_color,
     {0, 0, 0}},
    {902,
     &preference_interface::get_inactive_control_point_color,
     &preference_interface::set_inactive_control_point_color,
     {1, 0.25f, 0.25f}},
    {903,
     &preference_interface::get_x_axis_color,
     &preference_interface::set_x_axis_color,
     {0.9f, 0.9f, 0.9f}},
    {904,
     &preference_interface::get_y_axis_color,
     &preference_interface::set_y_axis_color,
     {0.9f, 0.9f, 0.9f}},
    {905,
     &preference_interface::get_z_axis_color,
     &preference_interface::set_z_axis_color,
     {0.9f, 0.9f, 0.9f}},
};

// Walks open_figure_list by position and skips any figure that has no window.
void redraw_modelling_windows()
{
    for (int32_t i = 0; i < open_figure_list.count; ++i) {
        figure_class* figure = open_figure_list.unchecked(i);
        if (figure->figure_window)
            figure->figure_window->redraw();
    }
}

}  // namespace

// Every property is appended from the current values before ask, and nothing is written until ask
// succeeds.
void preferences_dialog()
{
    dialog_session session;
    preference_interface& p = *session.preferences.get();
    session.dialog->set_dialog_title(resource_text(text_preferences));
    const int32_t backward =
        session.check(text_backward_compatible_file, p.get_backward_compatible_file(), true);
    const int32_t preview = session.check(text_add_preview_image, p.get_add_preview_image(), true);
    const int32_t language = session.check(text_language, p.get_language(), true);
    const int32_t cross_up = session.check(text_cross_up_menu, p.get_cross_up_menu(), false);
    const int32_t sticky = session.check(text_sticky_mouse, p.get_sticky_mouse(), false);
    // colours[i] holds the dialog index for colour_rows[i].
    int32_t colours[std::size(colour_rows)];
    for (size_t i = 0; i < std::size(colour_rows); ++i) {
        vec3 value;
        (p.*colour_rows[i].get)(&value, nullptr);
        colours[i] = session.colour(colour_rows[i].text, value, colour_rows[i].offered);
    }
    const int32_t colored = session.choice(text_colored_wireframe, p.get_colored_wireframe(), 0);
    // The white-cursor bool becomes choice 0 or 1. On save it is read back with != 0, so any other
    // choice also counts as white.
    const int32_t cursor = session.choice(text_cursor, p.get_white_cursor() ? 1 : 0, 0);
    const int32_t cache = session.check(text_cache_line_objects, p.get_cache_line_objects(), true);

    // On cancel nothing is saved and no window is redrawn.
    if (!session.dialog->ask())
        return;
    p.set_backward_compatible_file(session.checked(backward));
    p.set_add_preview_image(session.checked(preview));
    p.set_language(session.checked(language));
    p.set_cross_up_menu(session.checked(cross_up));
    p.set_sticky_mouse(session.checked(sticky));
    for (size_t i = 0; i < std::size(colour_rows); ++i) {
        const vec3 value = session.colour_of(colours[i]);
        (p.*colour_rows[i].set)(&value, nullptr);
    }
    p.set_colored_wireframe(session.chosen(colored));
    p.set_white_cursor(session.chosen(cursor) != 0);
    p.set_cache_line_objects(session.checked(cache));
    // The motion window's curves take the colours too once it exists.
    redraw_modelling_windows();
}

void opengl_settings_dialog()
{
    dialog_session session;
    preference_interface& p = *session.preferences.get();
    session.dialog->set_dialog_title(resource_text(text_opengl_settings));
    const int32_t accelerator = session.check(text_accelerator, p.get_accelerator(), true);
    const int32_t backing_store = session.check(text_backing_store, p.get_backing_store(), true);
    // Answers are read by saved index, so the save order below, with scroll before cursor mode,
    // does not need to match the append order.
    const int32_t cursor_mode = session.choice(text_cursor_mode, p.get_cursor_mode(), 0);
    const int32_t vertex_array = session.check(text_vertex_array, p.get_vertex_array(), true);
    const int32_t scroll = session.choice(text_scroll, p.get_scroll_mode(), 4);
    const int32_t texture = session.choice(text_texture, p.get_texture_format(), 3);
    const int32_t break_menu = session.check(text_break_menu, p.get_break_menu(), true);

    if (!session.dialog->ask())
        return;
    p.set_accelerator(session.checked(accelerator));
    p.set_backing_store(session.checked(backing_store));
    p.set_scroll_mode(session.chosen(scroll));
    p.set_cursor_mode(session.chosen(cursor_mode));
    p.set_vertex_array(session.checked(vertex_array));
    p.set_texture_format(session.chosen(texture));
    p.set_break_menu(session.checked(break_menu));
    redraw_modelling_windows();
}

// Hands each dialog function to its run hook's install. Both functions take no arguments and
// return nothing.
void install_preference_dialogs()
{
    run_preferences_dialog.install(preferences_dialog);
    run_opengl_settings_dialog.install(opengl_settings_dialog);
}
