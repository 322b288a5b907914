/*
 * Drives the distant-light tool window: it builds the window's controls, keeps each control in
 * step with the active figure, and writes user edits back into the figure. Each control's refresh
 * reads the current light (chosen by the light-number popup) or the figure's fog and sky-light
 * fields, disables itself when no figure is open, and answers whether anything changed. Edits
 * arrive through value_changed and color_changed handlers. These store the value, record a script
 * operation, mark the figure modified and, for values the preview shows, redraw the preview and
 * the figure. Several helpers branch on the control id, so the ids and the switch cases must stay
 * in step.
 */
#include "toolwindows/light_window/light_window.h"

#include "files/setting_file_commands.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "platform/keys.h"
#include "platform/ktmenu_class.h"
#include "platform/ktoffscreen_class.h"
#include "platform/program_state.h"
#include "platform/tool_window_table.h"
#include "scene/distant_light_record.h"
#include "scene/figure_class.h"
#include "scene/view_projection.h"
#include "script/script_interface.h"
#include "toolwindows/tool_window_commands.h"

namespace {

// Control ids, unique within a class.
enum : int32_t { light_color_id = 0, fog_color_id = 1, sky_light_color_id = 2 };
enum : int32_t { info_id = 10, save_id = 11, load_id = 12 };
// These ids are matched in the switches below. light_field, slider_field and recorded_name all
// expect the slider ids 13 to 22, and the override buttons pair with their numbers as 24/25, 26/27
// and 28/29.
enum : int32_t { highlight_id = 8, show_all_id = 9, lux_id = 23, size_override_id = 24, bias_override_id = 26,
                 blur_override_id = 28 };
enum : int32_t { intensity_id = 13, ambient_id = 14, shadow_id = 15, softness_id = 16, fog_id = 17,
                 sky_light_id = 18, glare_id = 19, size_id = 20, specular_id = 21, diffuse_id = 22 };
enum : int32_t { size_number_id = 25, bias_number_id = 27, blur_number_id = 29 };
enum : int32_t { light_number_id = 7, shadow_type_id = 30 };

// These are the menu resources loaded in build_controls for the light-number popup, the
// shadow-type popup and the info button's menu.
constexpr int32_t menu_light_number = 1014;
constexpr int32_t menu_shadow_type = 10006;
constexpr int32_t menu_light_info = 275;

figure_class* figure_open()
{
    return active_figure();
}

// The result of set_enabled is passed back, and each refresh method uses it as its first "changed"
// flag.
bool enable(control_class* control, bool on)
{
    return control->set_enabled(on ? 1 : 0);
}

// Records one scalar operation for script playback, under a script_mode_record scope held for the
// length of the call.
void record(const char* operation, double value)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record(operation, nullptr, nullptr, value);
}

void record_vector(const char* operation, const vec3& value)
{
    script_mode_scope recording(script_mode_record);
    global_script_interface().record_point(operation, nullptr, &value, 0.0);
}

// The colour is handed on as the vec3 that the recorder takes, so colours are recorded as points.
void record_color(const char* operation, const rgb& colour)
{
    record_vector(operation, colour);
}

// The preview drawn again and shown.
void show_preview()
{
    // The preview is rendered before the box is invalidated, so the redraw shows the new picture;
    // render_light_preview itself returns early when the window or its picture is missing.
    render_light_preview();
    if (light_window)
        light_window->preview_box->invalidate(false);
}

// Maps a slider id to the float it edits on the light; ids that have no light field give nullptr.
float* light_field(distant_light_record& light, int32_t id)
{
    switch (id) {
    case intensity_id: return &light.intensity;
    case ambient_id: return &light.ambient;
    case shadow_id: return &light.shadow;
    case softness_id: return &light.softness;
    case glare_id: return &light.glare;
    case size_id: return &light.size;
    case specular_id: return &light.specular;
    case diffuse_id: return &light.diffuse;
    default: return nullptr;
    }
}

// Fog and sky light belong to the figure, and the rest belong to the current light. Callers use
// the result directly, so the id must be one of the ten slider ids.
float* slider_field(figure_class& figure, int32_t id)
{
    if (id == fog_id)
        return &figure.fog;
    if (id == sky_light_id)
        return &figure.sky_light.intensity;
    return light_field(current_light_of(figure), id);
}

// Gives the script operation recorded for each slider, using the same ids as slider_field.
const char* recorded_name(int32_t id)
{
    switch (id) {
    case intensity_id: return "set_distant_light_intensity";
    case ambient_id: return "set_distant_light_ambient";
    case shadow_id: return "set_distant_light_shadow";
    case softness_id: return "set_distant_light_softness";
    case specular_id: return "set_distant_light_specular";
    case diffuse_id: return "set_distant_light_diffuse";
    case glare_id: return "set_distant_light_glare";
    case size_id: return "set_distant_light_size";
    case sky_light_id: return "set_sky_light";
    case fog_id: return "set_fog";
    default: return nullptr;
    }
}

// Bit i is set when light i is on; for example, with three lights where 0 and 2 are on, the mask
// is 0b101 = 5. The mask drives the light-number popup's check marks.
int32_t on_lights_mask(const figure_class& figure)
{
    int32_t mask = 0;
    for (int32_t i = 0; i < figure.distant_lights.count; ++i)
        if (figure.distant_lights.unchecked(i).is_on())
            mask |= 1 << i;
    return mask;
}

}  // namespace

// ---- Operations

distant_light_record& current_light_of(figure_class& figure)
{
    // The index is the light-number popup's value. An index outside the figure's lights throws
    // instead of returning a bad reference, so any caller below may unwind with zolve_error.
    const int32_t index = current_distant_light();
    if (index < 0 || index >= figure.distant_lights.count)
        throw zolve_error(414, "glights", __LINE__);
    return figure.distant_lights.unchecked(index);
}

int32_t current_distant_light()
{
    // Without the window, light 0 is the current light.
    return light_window ? light_window->light_number_popup->value : 0;
}

int32_t light_window_view_mode()
{
    // Without the window, the view mode is Pers (3), the same mode build_controls selects at
    // start.
    return light_window ? light_window->view_mode_buttons->selected : 3;
}

void select_current_distant_light(int32_t index)
{
    // Only indexes 0 to 9 are accepted, matching the ten entries of a preview set. The script
    // records the index one-based, so light 0 is recorded as 1. Setting refresh_pending flags the
    // window to refresh its controls against the new light.
    if (index < 0 || index > 9 || !light_window)
        return;
    light_window->light_number_popup->set_value(index);
    light_window->light_number_popup->redraw();
    light_window->refresh_pending = 1;
    record("set_current_distant_light", index + 1);
}

void set_distant_light_shadow_type(int32_t type)
{
    figure_class* figure = figure_open();
    if (!figure)
        return;
    // This throws through current_light_of if the popup points past the figure's lights.
    current_light_of(*figure).shadow_type = type;
    // Closing would otherwise drop the change without asking to save it.
    figure->set_modified(false);
    if (light_window)
        light_window->refresh_pending = 1;
}

// Called after a direction edit: it records the vector, redraws the preview and the figure, and
// invalidates both hemispheres so that each redraws the new direction.
void light_direction_changed(figure_class* figure, const vec3& direction)
{
    record_vector("set_distant_light_direction", direction);
    show_preview();
    figure->redraw();
    if (light_window) {
        light_window->front_hemisphere->invalidate(false);
        light_window->back_hemisphere->invalidate(false);
    }
}

// The view matrices are updated first because the preview set holds each light's direction in view
// space.
void render_light_preview()
{
    figure_class* figure = figure_open();
    if (!figure || !light_window || !light_window->preview_box->picture)
        return;
    update_view_matrices(*figure);
    const light_preview_set lights =
        make_light_preview_set(*figure, light_window_view_mode(), current_distant_light(),
                               light_window->highlight_button->value != 0, light_window->show_all_button->value != 0);
    shade_light_preview(lights, *light_window->preview_box->picture);
}

// ---- The controls

bool light_radio_button_class::refresh()
{
    // The view-mode buttons are enabled only while a figure is open; their selection is never read
    // from the figure.
    return enable(this, figure_open() != nullptr);
}

void light_radio_button_class::value_changed(uint32_t)
{
    // A new view mode changes how the preview and hemispheres look, so the whole window is flagged
    // to refresh.
    window->refresh_pending = 1;
}

bool light_push_button_class::refresh()
{
    figure_class* figure = figure_open();
    // The info button is left disabled whatever the figure; Load and Save are enabled whenever a
    // figure is open.
    return enable(this, figure && id != info_id);
}

void light_push_button_class::clicked(uint32_t modifiers)
{
    figure_class* figure = figure_open();
    if (!figure)
        return;
    // Load and save both run under recording mode for the whole switch.
    script_mode_scope recording(script_mode_record);
    switch (id) {
    // After loading, the tool-window entry is flagged, and the figure is redrawn and marked
    // modified.
    case load_id:
        load_distant_light_file();
        flag_tool_window(distant_light_entry);
        figure->redraw();
        figure->set_modified(false);
        return;
    case save_id: {
        // Modifiers held now and those held at the click both count. Z or Ctrl adds 0x1000 to the
        // save flags and X adds 0x2000, so Ctrl with X held gives 0x3000.
        const uint32_t held = modifier_bits() | modifiers;
        int32_t flags = 0;
        if (held & (modifier_z | modifier_ctrl))
            flags |= 0x1000;
        if (held & modifier_x)
            flags |= 0x2000;
        save_distant_light_file(flags);
        return;
    }
    // Any id other than load and save, the info button included, beeps.
    default: beep_error(); return;
    }
}

bool light_bool_button_class::refresh()
{
    figure_class* figure = figure_open();
    // With no figure open, the lx button is also cleared so it does not keep showing the last
    // figure's setting; the other buttons keep their values.
    if (!figure) {
        bool changed = enable(this, false);
        if (id == lux_id && value) {
            set_value(0);
            changed = true;
        }
        return changed;
    }
    bool changed = enable(this, true);
    // This starts from the current value, so Highlight and Show All, which have no figure field,
    // compare equal and report only the enable change.
    uint8_t now = value;
    const distant_light_record& light = current_light_of(*figure);
    switch (id) {
    case lux_id: now = figure->sky_light.lx ? 1 : 0; break;
    case size_override_id: now = light.shadow_map_size_override; break;
    case bias_override_id: now = light.shadow_map_bias_override; break;
    case blur_override_id: now = light.shadow_map_blur_override; break;
    default: break;  // Highlight and Show All keep their own state
    }
    if (now != value) {
        set_value(now);
        changed = true;
    }
    return changed;
}

void light_bool_button_class::value_changed(uint32_t)
{
    figure_class* figure = figure_open();
    if (!figure)
        return;
    light_window_class* owner = light_window;
    distant_light_record& light = current_light_of(*figure);
    const rendering_settings_record& settings = figure->current_rendering_settings();
    distant_light::number_class* number = nullptr;
    switch (id) {
    // Highlight and Show All only change how the preview is drawn, so nothing in the figure is
    // touched or marked modified.
    case highlight_id:
    case show_all_id:
        show_preview();
        return;
    // lx switches both the intensity slider and the sky-light slider to scaled display; each
    // slider is invalidated only when its flag really changes.
    case lux_id:
        figure->sky_light.lx = value != 0;
        for (slider_class* slider : {static_cast<slider_class*>(owner->intensity_slider),
                                     static_cast<slider_class*>(owner->sky_light_slider)}) {
            if (slider->scaled_display != value) {
                slider->scaled_display = value;
                slider->invalidate(false);
            }
        }
        figure->set_modified(false);
        return;
    // Turning an override on seeds the light's own value from the current rendering settings, so
    // the shown number does not jump. Turning it off keeps the stored value, and
    // number_class::refresh falls back to the settings value.
    case size_override_id:
        light.shadow_map_size_override = value;
        if (value)
            light.shadow_map_size = settings.shadow_map_size;
        number = owner->shadow_map_size_number;
        break;
    case bias_override_id:
        light.shadow_map_bias_override = value;
        if (value)
            light.shadow_map_bias = settings.shadow_map_bias;
        number = owner->shadow_map_bias_number;
        break;
    case blur_override_id:
        light.shadow_map_blur_override = value;
        if (value)
            light.shadow_map_blur = settings.shadow_map_blur;
        number = owner->shadow_map_blur_number;
        break;
    // Only the six ids above are bool buttons; any other id throws before number is dereferenced.
    default: throw zolve_error(414, "glights", __LINE__);
    }
    // This redraws the paired number field, so it switches between the light's value and the
    // settings value.
    number->invalidate(true);
    figure->set_modified(false);
}

light_volume_class::light_volume_class(window_class* window, int32_t id, int32_t x, int32_t y, const char* label)
    : slider_class(window, id, x, y, 50, false, label, false)
{
}

bool light_volume_class::refresh()
{
    figure_class* figure = figure_open();
    if (!figure)
        return enable(this, false);
    bool changed = enable(this, true);
    // The slider is reset from the figure on every refresh. Only intensity and sky light carry the
    // lx scaled-display flag.
    const float now = *slider_field(*figure, id);
    if (now != float(value())) {
        set_value(now);
        changed = true;
    }
    if (id == intensity_id || id == sky_light_id) {
        const uint8_t scaled = figure->sky_light.lx ? 1 : 0;
        if (scaled != scaled_display) {
            scaled_display = scaled;
            changed = true;
        }
    }
    return changed;
}

// While dragging, only intensity and ambient are written live; these are the two sliders whose
// value_changed redraws the preview. The other sliders wait for value_changed.
void light_volume_class::value_changing(float v)
{
    figure_class* figure = figure_open();
    if (!figure || (id != intensity_id && id != ambient_id))
        return;
    *slider_field(*figure, id) = v;
}

// Every slider's value is stored and recorded, and marks the figure modified. Intensity and
// ambient also redraw the preview and the figure, and intensity and glare invalidate the
// light-number popup.
void light_volume_class::value_changed(float v, bool)
{
    figure_class* figure = figure_open();
    if (!figure)
        return;
    *slider_field(*figure, id) = v;
    light_window_class* owner = light_window;
    switch (id) {
    case intensity_id:
    case ambient_id:
        record(recorded_name(id), v);
        if (id == intensity_id)
            owner->light_number_popup->invalidate(true);
        show_preview();
        figure->redraw();
        break;
    case glare_id:
        owner->light_number_popup->invalidate(true);
        record(recorded_name(id), v);
        break;
    default: record(recorded_name(id), v); break;
    }
    figure->set_modified(false);
}

// Each colour box reads its own source: the current light's colour, the fog colour or the
// sky-light colour. Any other id throws.
bool light_color_box_class::refresh()
{
    figure_class* figure = figure_open();
    if (!figure)
        return enable(this, false);
    bool changed = enable(this, true);
    rgb now;
    switch (id) {
    case light_color_id: now = current_light_of(*figure).color; break;
    case fog_color_id: now = figure->fog_color; break;
    case sky_light_color_id: now = figure->sky_light.color; break;
    default: throw zolve_error(414, "glights", 1101);
    }
    // set_color is called only when the colour differs, so a refresh with no change reports no
    // change.
    if (!(now == color())) {
        set_color(now);
        changed = true;
    }
    return changed;
}

void light_color_box_class::color_changed(const rgb& colour, uint32_t)
{
    figure_class* figure = figure_open();
    if (!figure)
        return;
    // The box shows the chosen colour at once. Only the light colour feeds the preview and needs
    // the figure redrawn.
    set_color(colour);
    invalidate(false);
    switch (id) {
    case light_color_id:
        current_light_of(*figure).color = colour;
        figure->set_modified(false);
        record_color("set_distant_light_color", colour);
        show_preview();
        figure->redraw();
        return;
    case fog_color_id:
        figure->fog_color = colour;
        figure->set_modified(false);
        record_color("set_fog_color", colour);
        return;
    case sky_light_color_id:
        figure->sky_light.color = colour;
        figure->set_modified(false);
        record_color("set_sky_light_color", colour);
        return;
    default: throw zolve_error(414, "glights", 1101);
    }
}

namespace distant_light {

// Shows the light's value when its override is on, and the rendering settings' value otherwise.
// Bias is shown multiplied by 100, so a bias of 0.005 reads 0.5.
bool number_class::refresh()
{
    figure_class* figure = figure_open();
    if (!figure)
        return enable(this, false);
    bool changed = enable(this, true);
    const distant_light_record& light = current_light_of(*figure);
    const rendering_settings_record& settings = figure->current_rendering_settings();
    double now = 0.0;
    switch (id) {
    case size_number_id:
        now = light.shadow_map_size_override ? light.shadow_map_size : settings.shadow_map_size;
        break;
    case bias_number_id:
        now = double(light.shadow_map_bias_override ? light.shadow_map_bias : settings.shadow_map_bias) * 100.0;
        break;
    case blur_number_id:
        now = light.shadow_map_blur_override ? light.shadow_map_blur : settings.shadow_map_blur;
        break;
    default: throw zolve_error(414, "glights", __LINE__);
    }
    if (now != entry.value) {
        entry.value = now;
        changed = true;
    }
    return changed;
}

// Values are written back with the inverse scales: entering a bias of 0.5 stores 0.005, and the
// size is truncated to an integer. The light's value is written even while its override is off,
// when refresh shows the settings value instead.
void number_class::value_changed(int32_t)
{
    figure_class* figure = figure_open();
    if (!figure)
        return;
    distant_light_record& light = current_light_of(*figure);
    switch (id) {
    case size_number_id: light.shadow_map_size = int32_t(entry.value); break;
    case bias_number_id: light.shadow_map_bias = float(entry.value * 0.01); break;
    case blur_number_id: light.shadow_map_blur = float(entry.value); break;
    default: throw zolve_error(414, "glights", __LINE__);
    }
    // Not recorded; marked so that closing asks to save it.
    figure->set_modified(false);
}

}  // namespace distant_light

// The light-number popup shows check marks for the lights that are on, and loses them when no
// figure is open.
bool light_popup_menu_class::refresh()
{
    figure_class* figure = figure_open();
    if (!figure) {
        bool changed = enable(this, false);
        if (id == light_number_id && check_mask != 0) {
            check_mask = 0;
            changed = true;
        }
        return changed;
    }
    // The shadow-type popup is kept disabled and only mirrors the current light's type;
    // set_distant_light_shadow_type is what changes that type.
    if (id == shadow_type_id) {
        bool changed = enable(this, false);
        const int32_t type = current_light_of(*figure).shadow_type;
        if (type != value) {
            set_value(type);
            changed = true;
        }
        return changed;
    }
    bool changed = enable(this, true);
    const int32_t mask = on_lights_mask(*figure);
    if (mask != check_mask) {
        check_mask = mask;
        changed = true;
    }
    return changed;
}

// Re-renders the preview on every refresh and always reports a change, so the box is redrawn each
// time.
bool light_image_box_class::refresh()
{
    const bool open = figure_open() != nullptr;
    set_enabled(open ? 1 : 0);
    if (open)
        render_light_preview();
    return true;
}

// ---- The window

light_window_class::light_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr) {}

// Closing only hides the window and records that, so its controls survive; the base close runs
// only during program shutdown.
bool light_window_class::close()
{
    if (program_state.shutting_down)
        return window_class::close();
    hide();
    record("show_distant_light_window", 0.0);
    return true;
}

void light_window_class::build_controls()
{
    // Pers (3) is the starting mode, matching light_window_view_mode's default when there is no
    // window.
    view_mode_buttons = new light_radio_button_class(this, 6, 79, 3, 51, 14, resource_text(255));
    view_mode_buttons->set_selected(3);
    info_button = new light_push_button_class(this, info_id, 131, 3, 33, 14, resource_text(264));
    auto* info_menu = new ktmenu_class;
    info_menu->load(menu_light_info);
    info_button->set_menu(info_menu);
    load_button = new light_push_button_class(this, load_id, 131, 17, 36, 14, resource_text(205));
    save_button = new light_push_button_class(this, save_id, 131, 31, 36, 14, resource_text(206));
    lux_button = new light_bool_button_class(this, lux_id, 138, 97, 24, 14, "lx");
    intensity_slider = new light_volume_class(this, intensity_id, 78, 99, resource_text(256));
    ambient_slider = new light_volume_class(this, ambient_id, 78, 115, resource_text(257));
    shadow_slider = new light_volume_class(this, shadow_id, 78, 212, resource_text(258));
    softness_slider = new light_volume_class(this, softness_id, 78, 228, resource_text(259));
    specular_slider = new light_volume_class(this, specular_id, 78, 244, resource_text(260));
    diffuse_slider = new light_volume_class(this, diffuse_id, 78, 260, resource_text(261));
    glare_slider = new light_volume_class(this, glare_id, 78, 276, resource_text(269));
    // Glare is the only slider given a range here, 0 to 2.
    glare_slider->set_range(0.0f, 2.0f);
    size_slider = new light_volume_class(this, size_id, 78, 292, resource_text(271));
    sky_light_slider = new light_volume_class(this, sky_light_id, 78, 308, resource_text(974));
    sky_light_color_box = new light_color_box_class(this, sky_light_color_id, 139, 306, 25, 15);
    fog_slider = new light_volume_class(this, fog_id, 78, 325, resource_text(262));
    fog_color_box = new light_color_box_class(this, fog_color_id, 139, 322, 25, 15);
    shadow_map_size_button = new light_bool_button_class(this, size_override_id, 2, 339, 99, 14, resource_text(265));
    shadow_map_size_number = new distant_light::number_class(this, size_number_id, 102, 339, 56, 14, entry_integer);
    shadow_map_bias_button = new light_bool_button_class(this, bias_override_id, 2, 354, 99, 14, resource_text(266));
    shadow_map_bias_number = new distant_light::number_class(this, bias_number_id, 102, 354, 56, 14, entry_decimal);
    shadow_map_blur_button = new light_bool_button_class(this, blur_override_id, 2, 369, 99, 14, resource_text(267));
    shadow_map_blur_number = new distant_light::number_class(this, blur_number_id, 102, 369, 56, 14, entry_decimal);
    auto* shadow_types = new ktmenu_class;
    shadow_types->load(menu_shadow_type);
    shadow_type_popup =
        new light_popup_menu_class(this, shadow_type_id, 67, 384, resource_text(268), 97, 0, shadow_types, nullptr);
    auto* numbers = new ktmenu_class;
    numbers->load(menu_light_number);
    light_number_popup =
        new light_popup_menu_class(this, light_number_id, 91, 62, resource_text(20), 35, 0, numbers, nullptr);
    light_color_box = new light_color_box_class(this, light_color_id, 130, 62, 25, 15);
    highlight_button = new light_bool_button_class(this, highlight_id, 1, 80, 60, 14, resource_text(270));
    show_all_button = new light_bool_button_class(this, show_all_id, 62, 80, 62, 14, resource_text(274));
    // The preview is 74 x 74, the size shade_light_preview draws into. It takes no clicks or
    // dropped files and starts out black.
    preview_box = new light_image_box_class(this, 5, 3, 3, 74, 74);
    preview_box->set_accepts_files(false);
    preview_box->clickable = 0;
    if (preview_box->picture)
        preview_box->picture->fill(rgb{0.0f, 0.0f, 0.0f});
    // The two hemispheres sit side by side at y 132: the front one at x 5 and the back one at x
    // 86, each 71 pixels wide.
    front_hemisphere = new hemisphere_class(this, front_hemisphere_id, 5, 132);
    back_hemisphere = new hemisphere_class(this, back_hemisphere_id, 86, 132);
}

void create_light_window()
{
    // The old window is deleted only once. When the table and light_window name the same window,
    // only light_window is deleted; otherwise the table's entry is deleted.
    if (tool_window_table[distant_light_entry] != light_window || !light_window)
        delete tool_window_table[distant_light_entry];
    else
        delete light_window;
    tool_window_table[distant_light_entry] = nullptr;
    auto* window = new light_window_class;
    light_window = window;
    tool_window_table[distant_light_entry] = window;
    window->set_client_size(light_window_width, light_window_height, 0);
    window->set_title(resource_text(120));
    window->build_controls();
    place_tool_window(window);
}

void install_light_window_operations()
{
    // Hooks the script-facing select and shadow-type operations to the functions above.
    select_distant_light.install(select_current_distant_light);
    set_light_shadow_type.install(set_distant_light_shadow_type);
}

// ---- Shortcut entries

void light_shortcut_view_mode(int32_t mode)
{
    // A mode is applied only while the buttons are enabled, and the buttons are repainted only
    // when select returns true.
    if (light_window && light_window->view_mode_buttons->enabled && light_window->view_mode_buttons->select(mode))
        light_window->view_mode_buttons->invalidate(false);
}

// Each of these shortcuts does nothing when the window has not been created.
void light_shortcut_highlight() { if (light_window) light_window->highlight_button->toggle(); }
void light_shortcut_show_all() { if (light_window) light_window->show_all_button->toggle(); }
void light_shortcut_shadow_map_size() { if (light_window) light_window->shadow_map_size_button->toggle(); }
void light_shortcut_shadow_map_bias() { if (light_window) light_window->shadow_map_bias_button->toggle(); }
void light_shortcut_shadow_map_blur() { if (light_window) light_window->shadow_map_blur_button->toggle(); }
void light_shortcut_save() { if (light_window) light_window->save_button->press(); }
void light_shortcut_load() { if (light_window) light_window->load_button->press(); }
void light_shortcut_intensity() { if (light_window) light_window->intensity_slider->activate_or_edit(); }
void light_shortcut_ambient() { if (light_window) light_window->ambient_slider->activate_or_edit(); }
void light_shortcut_shadow() { if (light_window) light_window->shadow_slider->activate_or_edit(); }
void light_shortcut_softness() { if (light_window) light_window->softness_slider->activate_or_edit(); }
void light_shortcut_specular() { if (light_window) light_window->specular_slider->activate_or_edit(); }
void light_shortcut_diffuse() { if (light_window) light_window->diffuse_slider->activate_or_edit(); }
void light_shortcut_glare() { if (light_window) light_window->glare_slider->activate_or_edit(); }
void light_shortcut_size() { if (light_window) light_window->size_slider->activate_or_edit(); }
void light_shortcut_sky_light() { if (light_window) light_window->sky_light_slider->activate_or_edit(); }
void light_shortcut_fog() { if (light_window) light_window->fog_slider->activate_or_edit(); }
void light_shortcut_color() { if (light_window) light_window->light_color_box->choose(); }
void light_shortcut_sky_light_color() { if (light_window) light_window->sky_light_color_box->choose(); }
void light_shortcut_fog_color() { if (light_window) light_window->fog_color_box->choose(); }
// Direction goes straight to the Direction dialog without checking light_window here.
void light_shortcut_direction() { edit_light_direction(); }
void light_shortcut_shadow_map_size_value() { if (light_window) light_window->shadow_map_size_number->take_focus(); }
void light_shortcut_shadow_map_bias_value() { if (light_window) light_window->shadow_map_bias_number->take_focus(); }
void light_shortcut_shadow_map_blur_value() { if (light_window) light_window->shadow_map_blur_number->take_focus(); }
