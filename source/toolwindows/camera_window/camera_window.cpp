/*
 * Builds and runs the camera tool window, whose controls each show and edit a field of the active
 * figure's current camera. Every control picks its behaviour from the id it is built with. refresh
 * reads the camera into the control and returns whether anything changed; edit handlers write
 * back, record a script operation and redraw. Free functions let other code read the window's
 * motion mode, speed and Cube toggle, with defaults when no window exists. Shortcut entries
 * forward to the same controls.
 */
#include "toolwindows/camera_window/camera_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "foundation/errors.h"
#include "foundation/scalar_functions.h"
#include "foundation/string_table.h"
#include "platform/control_drawing.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/program_state.h"
#include "platform/system_colors.h"
#include "platform/tool_window_table.h"
#include "plugins/plugin_registry.h"
#include "scene/current_camera.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "script/script_interface.h"
#include "toolwindows/camera_window/camera_commands.h"
#include "toolwindows/camera_window/camera_tracker.h"
#include "toolwindows/camera_window_operations.h"
#include "toolwindows/tool_window_commands.h"

namespace {

// Float pi, used for the Bank slider's range and to turn its radians into the degrees that are
// recorded.
constexpr float pi = std::numbers::pi_v<float>;

// Control ids, unique within a class.
enum : int32_t { info_id = 2, memory_id = 19, restore_id = 20, focus_button_id = 21, set_id = 22, save_id = 23,
                 load_id = 24, back_id = 29, forward_id = 30 };
// Toggle ids; volume, sight and path map onto camera display flags through shown_flag.
enum : int32_t { distant_id = 4, cube_id = 6, volume_id = 25, sight_id = 26, path_id = 27 };
// Slider ids run contiguously from focus_id (7) to lens_tilt_id (18); the range checks in the
// slider handlers rely on that.
enum : int32_t { focus_id = 7, correction_id = 8, bank_id = 9, shift_id = 10, rise_id = 11, film_shift_id = 12,
                 film_rise_id = 13, scale_id = 14, film_swing_id = 15, film_tilt_id = 16, lens_swing_id = 17,
                 lens_tilt_id = 18 };
// Pop-up ids; view_popup_id also selects the only pop-up with its own display text.
enum : int32_t { view_popup_id = 1, speed_popup_id = 3, mode_popup_id = 5, master_popup_id = 28 };

// Handlers check the result for null before touching a camera, except where a null figure is
// passed straight on.
figure_class* figure_open()
{
    return active_figure();
}

// Returns what set_enabled reports, which the refresh methods fold into their changed result.
bool enable(control_class* control, bool on)
{
    return control->set_enabled(on ? 1 : 0);
}

// Uses the same flags[2] test that menu_opening uses to fill the Info menu, so Info is enabled
// only when that menu would have at least one item.
bool any_camera_attribute_plugin()
{
    for (const plugin_entry& entry : attribute_entries())
        if (entry.flags[2])
            return true;
    return false;
}

// The camera field a slider shows and edits; null for Bank and Focus, which
// are written their own way.
float* slider_field(camera_class& camera, int32_t id)
{
    // Swing ids map to the x of a tilt vector and tilt ids to its y; for example, lens_swing_id
    // gives lens_tilt.x.
    switch (id) {
    case correction_id: return &camera.correction_value;
    case shift_id: return &camera.shift.x;
    case rise_id: return &camera.shift.y;
    case film_shift_id: return &camera.film_shift.x;
    case film_rise_id: return &camera.film_shift.y;
    case film_swing_id: return &camera.film_tilt.x;
    case film_tilt_id: return &camera.film_tilt.y;
    case lens_swing_id: return &camera.lens_tilt.x;
    case lens_tilt_id: return &camera.lens_tilt.y;
    case scale_id: return &camera.scale_factor;
    default: return nullptr;
    }
}

// The value a slider should show. In camera mode 2 Bank shows 0, because there the slider turns
// the rotation rather than setting bank.
float slider_shown(const camera_class& camera, int32_t id)
{
    switch (id) {
    case focus_id: return camera.focus;
    case bank_id: return camera.camera_mode == 2 ? 0.0f : *camera.bank;
    // Any other id must be one slider_field maps. The const_cast only shares that lookup; the
    // field is read, never written.
    default: return *slider_field(const_cast<camera_class&>(camera), id);
    }
}

// Records one script operation with a single numeric value and no other arguments.
void record(const char* operation, double value)
{
    global_script_interface().record(operation, nullptr, nullptr, value);
}

// Only the three display toggles have a flag; the toggle refresh reaches this only for those ids.
uint8_t* shown_flag(camera_class& camera, int32_t id)
{
    switch (id) {
    case volume_id: return &camera.show_volume;
    case sight_id: return &camera.show_sight;
    case path_id: return &camera.show_path;
    default: return nullptr;
    }
}

}  // namespace

// ---- Push buttons

bool camera_push_button_class::refresh()
{
    // With no active figure every push button is disabled.
    figure_class* figure = figure_open();
    if (!figure)
        return enable(this, false);
    const view_history_class& history = current_camera(*figure).view_history;
    switch (id) {
    case info_id: return enable(this, any_camera_attribute_plugin());
    case set_id: {
        // Set takes the camera from the cursor, and is offered only in the eye and target motion
        // modes.
        const int32_t mode = camera_motion_mode();
        return enable(this, mode == motion_eye || mode == motion_target);
    }
    // History position 0 is the newest entry. With 3 entries at position 0, Back is enabled (1 <
    // 3) and Forward is disabled; at position 2 it is the other way round.
    case back_id: return enable(this, history.position + 1 < history.entries.count);
    case forward_id: return enable(this, history.position > 0);
    default: return enable(this, true);
    }
}

void camera_push_button_class::clicked(uint32_t modifiers)
{
    figure_class* figure = figure_open();
    // The scope is held for the whole action, so whatever it does is recorded.
    script_mode_scope recording(script_mode_record);
    switch (id) {
    // Focus, Set, Load, Back and Forward receive the figure even when it is null; Save checks for
    // one first.
    case focus_button_id: set_camera_focus_from_cursor(figure); return;
    case set_id: set_camera_from_cursor(figure, camera_motion_mode()); return;
    case load_id: load_camera(figure); return;
    case save_id:
        if (figure)
            save_camera(modifier_bits() | modifiers);
        return;
    case back_id: camera_history_back(figure); return;
    case forward_id: camera_history_forward(figure); return;
    default: return;
    }
}

// Only the Info button's menu is rebuilt, on each opening, from the plugin entries.
void camera_push_button_class::menu_opening()
{
    if (id != info_id)
        return;
    if (!menu())
        throw zolve_error(414, "camera1", __LINE__);
    // Clearing first keeps items from the last opening from piling up.
    menu()->truncate(0);
    menu()->begin_append();
    for (const plugin_entry& entry : attribute_entries())
        if (entry.flags[2])
            menu()->append_item(entry.command_id + 2, entry.name.c_str(), false, 0);
}

// ---- Toggles

bool camera_bool_button_class::refresh()
{
    figure_class* figure = figure_open();
    if (!figure)
        return enable(this, false);
    camera_class& camera = current_camera(*figure);
    // now starts at the control's value, so a case that sets no camera value leaves the toggle as
    // it is.
    uint8_t now = value;
    bool changed = false;
    switch (id) {
    case distant_id:
        changed = enable(this, true);
        now = camera.distant;
        break;
    // Cube is window state only: it is always enabled and never read from the camera;
    // camera_cube_shown reports it.
    case cube_id: return enable(this, true);
    default:
        // Volume, sight and path are enabled only when the figure has a camera joint.
        changed = enable(this, figure->camera_joint != nullptr);
        now = *shown_flag(camera, id);
        break;
    }
    if (now != value) {
        set_value(now);
        changed = true;
    }
    return changed;
}

void camera_bool_button_class::value_changed(uint32_t)
{
    figure_class* figure = figure_open();
    if (!figure || id == cube_id)
        return;
    // The Distant change is recorded and executed as a script operation.
    script_mode_scope recording(script_mode_record | script_mode_execute);
    camera_class& camera = current_camera(*figure);
    if (id == distant_id) {
        camera.distant = value;
        record("set_camera_distant", value);
        // Distant goes through the camera-change redraw; the three display flags only need the
        // figure redrawn.
        redraw_after_camera_change(figure, true);
        return;
    }
    *shown_flag(camera, id) = value;
    figure->redraw();
}

// ---- The motion-mode selector

bool camera_radio_button_class::refresh()
{
    figure_class* figure = figure_open();
    enable(this, figure != nullptr);
    if (figure)
        show_zoom(*current_camera(*figure).zoom);
    return true;
}

void camera_radio_button_class::show_zoom(float zoom)
{
    // The zoom item's label is a resource format filled with 18 / zoom rounded half away from
    // zero; zoom 0.5 shows 36 and zoom 2 shows 9.
    std::snprintf(zoom_label, sizeof zoom_label, resource_text(225), long(round_half_away(18.0 / zoom)));
    set_label(motion_zoom, zoom_label);
}

void camera_radio_button_class::value_changed(uint32_t)
{
    // Marks the window for a refresh, so controls that depend on the mode, such as Set, follow the
    // new choice.
    window->refresh_pending = 1;
}

// ---- Sliders

camera_volume_class::camera_volume_class(window_class* window, int32_t id, int32_t x, int32_t y, const char* label)
    : slider_class(window, id, x, y, 100, false, label, false)
{
}

bool camera_volume_class::refresh()
{
    figure_class* figure = figure_open();
    if (!figure)
        return enable(this, false);
    bool changed = enable(this, true);
    const float now = slider_shown(current_camera(*figure), id);
    // The value is set only when it differs, so an unchanged slider does not report a change.
    if (now != float(value())) {
        set_value(now);
        changed = true;
    }
    return changed;
}

// Keeps a copy of the camera from the start of the drag, which mode-2 Bank turns from. changed is
// cleared so a release without movement records nothing.
void camera_volume_class::change_begins(float)
{
    if (figure_class* figure = figure_open())
        drag_start_camera.assign(current_camera(*figure));
    changed = 0;
}

void camera_volume_class::value_changing(float v)
{
    figure_class* figure = figure_open();
    if (!figure)
        return;
    // An id outside the slider range raises error 414.
    if (id < focus_id || id > lens_tilt_id)
        throw zolve_error(414, "camera1", __LINE__);
    changed = 1;
    camera_class& camera = current_camera(*figure);
    if (id == bank_id) {
        if (camera.camera_mode == 2) {
            // A quaternion from the half-angle of -v, applied to the rotation copied at the drag
            // start. Each step replaces the previous one rather than adding to it: moving to 0.3
            // and then 0.5 turns by 0.5 in all, not 0.8.
            const quaternion turn(std::cos(-v / 2.0f), 0.0f, 0.0f, std::sin(-v / 2.0f));
            *camera.rotation = turn.product(*drag_start_camera.rotation);
        } else {
            *camera.bank = v;
        }
    } else if (float* field = slider_field(camera, id)) {
        *field = v;
    }
    // Redraws with false while dragging; value_changed redraws with true once the drag ends.
    redraw_after_camera_change(figure, false);
}

void camera_volume_class::value_changed(float v, bool)
{
    figure_class* figure = figure_open();
    if (!figure || !changed)
        return;
    if (id < focus_id || id > lens_tilt_id)
        throw zolve_error(414, "camera1", __LINE__);
    script_mode_scope recording(script_mode_record);
    camera_class& camera = current_camera(*figure);
    switch (id) {
    case focus_id:
        camera.focus = v;
        record("set_camera_focus", v);
        break;
    case bank_id:
        // In mode 2 the slider snaps back to 0 after release, matching what slider_shown reports.
        if (camera.camera_mode == 2) {
            set_value(0.0f);
            invalidate(false);
        }
        // Bank is recorded in degrees; v = pi/2 records 90.
        record("set_camera_bank", v / pi * 180.0f);
        refresh_light_window_after_camera_change();
        break;
    // Only Focus, Bank, Shift and Rise are recorded; the film, lens, correction and scale fields
    // change the camera without recording.
    case shift_id: record("set_camera_shift", camera.shift.x); break;
    case rise_id: record("set_camera_rise", camera.shift.y); break;
    default: break;
    }
    redraw_after_camera_change(figure, true);
    // Cleared so that a later value_changed without a new drag does nothing.
    changed = 0;
}

// ---- Pop-ups

bool camera_popup_menu_class::refresh()
{
    figure_class* figure = figure_open();
    if (!figure)
        return enable(this, false);
    camera_class& camera = current_camera(*figure);
    switch (id) {
    case view_popup_id:
        enable(this, true);
        return true;
    case mode_popup_id: {
        bool changed = enable(this, true);
        // The mode pop-up follows camera_mode and the master pop-up follows master_mode; the
        // master pop-up is enabled only with a camera joint.
        if (value != camera.camera_mode) {
            set_value(camera.camera_mode);
            changed = true;
        }
        return changed;
    }
    case master_popup_id: {
        bool changed = enable(this, figure->camera_joint != nullptr);
        if (value != camera.master_mode) {
            set_value(camera.master_mode);
            changed = true;
        }
        return changed;
    }
    default: return enable(this, true);
    }
}

// Other pop-ups return null; the view pop-up shows the camera joint's name if there is one, else
// the numbered camera.
const char* camera_popup_menu_class::display_text()
{
    if (id != view_popup_id)
        return nullptr;
    figure_class* figure = figure_open();
    // Without a figure the text from the last call is kept.
    if (!figure)
        return text_;
    if (figure->camera_joint)
        std::snprintf(text_, sizeof text_, "%s", shape_display_name(figure->camera_joint));
    else
        std::snprintf(text_, sizeof text_, resource_text(869), figure->cameras.current);
    return text_;
}

void camera_view_menu_class::update_states()
{
    truncate(0);
    figure_class* figure = figure_open();
    if (!figure)
        return;
    begin_append();
    const int32_t count = figure->cameras.count();
    // With more than one camera and no joint, item 199 is placed first, ahead of the camera items.
    if (count > 1 && !figure->camera_joint)
        append_item(199, resource_text(981), false, 0);
    char text[256];
    for (int32_t i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, resource_text(869), i);
        // Cameras take command ids from 5000 up; camera objects continue the same sequence after
        // them.
        append_item(5000 + i, text, false, 0);
    }
    int32_t n = count;
    bool first = true;
    for (part_class* object : camera_objects(*figure)) {
        // The third argument is true only for the first object item.
        append_item(5000 + n++, shape_display_name(object), first, 0);
        first = false;
    }
    if (owner) {
        // The pop-up index skips the leading item when it is present; with 3 cameras, no joint and
        // camera_menu_index 1, the pop-up value is 2.
        const int32_t removal = count > 1 && !figure->camera_joint ? 1 : 0;
        owner->set_value(camera_menu_index(figure) + removal);
    }
}

// ---- Joystick

joystick_class::joystick_class(window_class* window, int32_t id, int32_t x, int32_t y)
    : control_class(window, id, x, y, 86, 86)
{
}

// Draws the 86 by 86 pad with two horizontal and two vertical lines marking the band edges, and
// its frame. The lines are grey while the pad is disabled.
void joystick_class::draw(ktgraphic_context_class* context)
{
    if (!paints())
        return;
    refresh_if_flagged();
    const rectangle r = own_rect();
    fill_rect_in(context, r, face_color);
    color_scope_class colour(*context, enabled ? text_color : gray_text_color);
    context->move_to(r.left, band_top);
    context->line_to(r.right, band_top);
    context->move_to(r.left, band_bottom);
    context->line_to(r.right, band_bottom);
    context->move_to(band_left, r.top);
    context->line_to(band_left, r.bottom);
    context->move_to(band_right, r.top);
    context->line_to(band_right, r.bottom);
    context->frame_rect(r);
}

bool joystick_class::refresh()
{
    return enable(this, figure_open() != nullptr);
}

// Clamps the point into the control, then returns how far it lies beyond the band edges, or 0 on
// an axis inside them. If band_left were 30, x = 20 would give dx = -10.
point joystick_class::deflection(int32_t x, int32_t y) const
{
    x = std::clamp(x, left, left + width - 1);
    y = std::clamp(y, top, top + height - 1);
    const int32_t dx = x < band_left ? x - band_left : x > band_right ? x - band_right : 0;
    const int32_t dy = y < band_top ? y - band_top : y > band_bottom ? y - band_bottom : 0;
    return {dx, dy};
}

void joystick_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t, uint32_t time)
{
    figure_class* figure = figure_open();
    // Only a button-0 press in the centre, where deflection is (0, 0), with a figure open, starts
    // tracking.
    if (button != 0 || !figure || deflection(x, y) != point{0, 0})
        return;
    // The new tracker is handed to active_tracker_holder.
    active_tracker_holder::set(new joystick_tracker_class(this, {x, y}, time, figure));
}

// ---- The window

camera_window_class::camera_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr) {}

bool camera_window_class::close()
{
    // Only during shutdown is the window really closed; otherwise it is hidden and the hiding is
    // recorded.
    if (program_state.shutting_down)
        return window_class::close();
    hide();
    script_mode_scope recording(script_mode_record);
    record("show_camera_window", 0.0);
    return true;
}

void camera_window_class::build_controls()
{
    // The joystick and the motion-mode buttons use id 0, which is outside every enum range.
    joystick = new joystick_class(this, 0, 1, 1);
    memory_button = new camera_push_button_class(this, memory_id, 1, 88, 48, 14, resource_text(867));
    auto* memory_menu = new ktmenu_class;
    memory_menu->load(252);
    memory_button->set_menu(memory_menu);
    restore_button = new camera_push_button_class(this, restore_id, 50, 88, 48, 14, resource_text(868));
    auto* restore_menu = new ktmenu_class;
    restore_menu->load(10005);
    restore_button->set_menu(restore_menu);
    focus_button = new camera_push_button_class(this, focus_button_id, 6, 152, 40, 14, resource_text(209));
    load_button = new camera_push_button_class(this, load_id, 160, 88, 36, 14, resource_text(205));
    save_button = new camera_push_button_class(this, save_id, 160, 104, 36, 14, resource_text(206));
    volume_button = new camera_bool_button_class(this, volume_id, 1, 104, 48, 14, resource_text(870));
    sight_button = new camera_bool_button_class(this, sight_id, 50, 104, 48, 14, resource_text(871));
    path_button = new camera_bool_button_class(this, path_id, 99, 104, 48, 14, resource_text(219));
    auto* view_menu = new camera_view_menu_class;
    view_menu->load(285);
    view_popup = new camera_popup_menu_class(this, view_popup_id, 88, 1, "", 98, 0, view_menu, nullptr);
    view_popup->font_kind = 3;
    // The view menu keeps its pop-up as owner so update_states can set the pop-up's selection.
    view_menu->owner = view_popup;
    motion_mode_buttons = new camera_radio_button_class(this, 0, 88, 15, 98, 14, resource_text(216));
    set_button = new camera_push_button_class(this, set_id, 88, 72, 28, 14, resource_text(210));
    info_button = new camera_push_button_class(this, info_id, 116, 72, 28, 14, resource_text(264));
    auto* info_menu = new ktmenu_class;
    info_menu->load(274);
    info_button->set_menu(info_menu);
    cube_button = new camera_bool_button_class(this, cube_id, 145, 72, 48, 14, resource_text(337));
    correction_slider = new camera_volume_class(this, correction_id, 104, 121, resource_text(872));
    // Correction and Scale run from 0 to 2, Bank from -pi to pi, and the eight shift, rise, swing
    // and tilt sliders from -1 to 1. Focus gets no range here.
    correction_slider->set_range(0.0f, 2.0f);
    bank_slider = new camera_volume_class(this, bank_id, 104, 136, resource_text(221));
    bank_slider->set_range(-pi, pi);
    focus_slider = new camera_volume_class(this, focus_id, 104, 151, resource_text(931));
    shift_slider = new camera_volume_class(this, shift_id, 104, 166, resource_text(212));
    rise_slider = new camera_volume_class(this, rise_id, 104, 179, resource_text(873));
    film_shift_slider = new camera_volume_class(this, film_shift_id, 104, 194, resource_text(874));
    film_rise_slider = new camera_volume_class(this, film_rise_id, 104, 207, resource_text(875));
    film_swing_slider = new camera_volume_class(this, film_swing_id, 104, 222, resource_text(876));
    film_tilt_slider = new camera_volume_class(this, film_tilt_id, 104, 235, resource_text(877));
    lens_swing_slider = new camera_volume_class(this, lens_swing_id, 104, 250, resource_text(878));
    lens_tilt_slider = new camera_volume_class(this, lens_tilt_id, 104, 263, resource_text(879));
    for (camera_volume_class* slider : {shift_slider, rise_slider, film_shift_slider, film_rise_slider,
                                        film_swing_slider, film_tilt_slider, lens_swing_slider, lens_tilt_slider})
        slider->set_range(-1.0f, 1.0f);
    scale_slider = new camera_volume_class(this, scale_id, 104, 278, resource_text(880));
    scale_slider->set_range(0.0f, 2.0f);
    scale_slider->allow_small_values = 0;
    distant_button = new camera_bool_button_class(this, distant_id, 1, 292, 60, 14, resource_text(214));
    auto* mode_menu = new ktmenu_class;
    mode_menu->load(282);
    mode_popup = new camera_popup_menu_class(this, mode_popup_id, 62, 292, "", 49, 0, mode_menu, nullptr);
    auto* master_menu = new ktmenu_class;
    master_menu->load(287);
    master_popup = new camera_popup_menu_class(this, master_popup_id, 112, 292, "", 49, 0, master_menu, nullptr);
    back_button = new camera_push_button_class(this, back_id, 162, 292, 18, 14, "<<");
    forward_button = new camera_push_button_class(this, forward_id, 181, 292, 18, 14, ">>");
    auto* speed_menu = new ktmenu_class;
    speed_menu->load(146);
    speed_popup = new camera_popup_menu_class(this, speed_popup_id, 100, 89, "", 49, 0, speed_menu, nullptr);
    // Speed starts at index 1, which camera_speed_factor maps to 5.
    speed_popup->set_value(1);
}

void make_camera_window()
{
    // Any previous window in this entry is deleted first, so rebuilding never leaves two.
    delete tool_window_table[camera_entry];
    tool_window_table[camera_entry] = nullptr;
    auto* window = new camera_window_class;
    // The global and the table point at the new window before its controls are built and it is
    // placed.
    camera_window = window;
    tool_window_table[camera_entry] = window;
    window->set_title(resource_text(65));
    window->build_controls();
    window->set_client_size(camera_window_width, camera_window_height, 0);
    place_tool_window(window);
}

// ---- Window state others read

int32_t camera_motion_mode()
{
    // Without a window the mode is motion_eye.
    return camera_window ? camera_window->motion_mode_buttons->selected : motion_eye;
}

float camera_speed_factor()
{
    // Index 0 gives 1.25, 1 gives 5 and 2 gives 20; any other index, or no window, gives 5.
    switch (camera_window ? camera_window->speed_popup->value : 1) {
    case 0: return 1.25f;
    case 2: return 20.0f;
    default: return 5.0f;
    }
}

void select_camera_speed(int32_t command)
{
    // Commands from command_slow to command_faster map by offset onto the speed pop-up, so
    // command_slow selects index 0.
    if (command < command_slow || command > command_faster || !camera_window)
        return;
    camera_window->speed_popup->set_value(command - command_slow);
    camera_window->speed_popup->invalidate(false);
}

bool camera_cube_shown()
{
    // Reports false when the window does not exist.
    return camera_window && camera_window->cube_button->value != 0;
}

void flag_camera_window()
{
    flag_tool_window(camera_entry);
}

// ---- Shortcut entries

void camera_shortcut_motion_mode(int32_t mode)
{
    // Selects only while the buttons are enabled, and repaints only when select reports a change.
    if (camera_window && camera_window->motion_mode_buttons->enabled && camera_window->motion_mode_buttons->select(mode))
        camera_window->motion_mode_buttons->invalidate(false);
}

// Defines a parameterless entry that calls one action on one control, and does nothing without a
// window.
#define CAMERA_ENTRY(name, control, action) \
    void name()                             \
    {                                       \
        if (camera_window)                  \
            camera_window->control->action(); \
    }
CAMERA_ENTRY(camera_shortcut_set, set_button, press)
CAMERA_ENTRY(camera_shortcut_cube, cube_button, toggle)
CAMERA_ENTRY(camera_shortcut_save, save_button, press)
CAMERA_ENTRY(camera_shortcut_load, load_button, press)
CAMERA_ENTRY(camera_shortcut_volume, volume_button, toggle)
CAMERA_ENTRY(camera_shortcut_sight, sight_button, toggle)
CAMERA_ENTRY(camera_shortcut_path, path_button, toggle)
CAMERA_ENTRY(camera_shortcut_correction, correction_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_shift, shift_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_rise, rise_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_film_shift, film_shift_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_film_rise, film_rise_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_film_swing, film_swing_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_film_tilt, film_tilt_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_lens_swing, lens_swing_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_lens_tilt, lens_tilt_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_scale, scale_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_back, back_button, press)
CAMERA_ENTRY(camera_shortcut_forward, forward_button, press)
CAMERA_ENTRY(camera_shortcut_bank, bank_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_focus_button, focus_button, press)
CAMERA_ENTRY(camera_shortcut_focus, focus_slider, activate_or_edit)
CAMERA_ENTRY(camera_shortcut_distant, distant_button, toggle)
#undef CAMERA_ENTRY
