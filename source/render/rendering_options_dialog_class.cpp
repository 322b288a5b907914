/*
 * Edits a figure's rendering settings through two modal dialogs. load copies one
 * rendering_settings_record, plus its plug-in lists, into the main dialog's member fields. Data
 * exchange moves those fields to and from the controls, and store writes them back into a record.
 * check_rendering_options runs the main dialog, stores the result, and re-sizes or re-lays out the
 * image when the size, scale or pixel ratio changed. The settings list lets the user add, remove
 * or switch records while the dialog is open. more_pressed copies some fields into the secondary
 * dialog and takes them back on OK, converting units both ways. A counter of live main dialogs
 * answers whether one is open.
 */
#include "render/rendering_options_dialog_class.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_class.h"
#include "foundation/string_table.h"
#include "platform/ask_name.h"
#include "platform/capture_saver.h"
#include "render/image_size_dialog_class.h"
#include "render/render_commands.h"
#include "render/rendering_plugins.h"
#include "render/rendering_window_notice.h"
#include "scene/figure_class.h"
#include "scene/rendering_setting_data.h"
#include "scene/rendering_settings_record.h"
#include "scene/view_projection.h"

namespace {

// Controls of dialog 234.
enum : int {
    id_settings = 1300,
    id_method = 1301,
    id_method_set = 1302,
    id_subdivision = 1303,
    id_shading = 1304,
    id_orientation = 1305,
    id_shadow = 1306,
    id_shadow_kind = 1307,
    id_radiosity = 1308,
    id_energy = 1309,
    id_solve = 1310,
    id_illuminance = 1311,
    id_antialiasing = 1312,
    id_reflect_background = 1313,
    id_render_background = 1314,
    id_panorama = 1315,
    id_pixel_ratio = 1316,
    id_width = 1317,
    id_height = 1318,
    id_scale = 1319,
    id_threads = 1320,
    id_effector_slot = 1321,
    id_effector = 1322,
    id_effector_set = 1323,
    id_more = 1324,
    id_shading_label = 1325,
    id_threads_label = 1326,
    // These two ids are also the results passed to EndDialog, and check_rendering_options tells
    // them apart from IDOK by value.
    id_render_all = 1145,
    id_do_not_render = 1146,
};

// Controls of dialog 237.
enum : int {
    id_premultiplied = 1148,
    id_transparency_alpha = 1149,
    id_render_transparency = 1150,
    id_single_face = 1151,
    id_servers = 1152,
    id_servers_only = 1153,
    id_keep_z = 1068,
    id_real_color = 1069,
    id_ray_cast_level = 1175,
    id_quality = 1176,
    id_delta = 1177,
    id_fisheye = 1178,
    id_map_size = 1179,
    id_bias = 1180,
    id_servers_text = 1181,
    id_blur = 1070,
    id_over_sampling = 1211,
    id_default = 2036,
};

// Indexes in the method list. The three built-in methods come first, and registered renderer
// plug-ins follow from index 3 in registration order, because fill_lists appends them after the
// built-ins.
enum : int32_t { choice_scan_line = 0, choice_ray_tracing = 1, choice_distribution = 2, first_plugin_choice = 3 };

// Number of live main dialogs: each constructor raises it and each destructor lowers it.
int rendering_options_dialogs = 0;

// Appends the texts in the order given, so each text's list index is its position here; the
// DDX_CBIndex fields depend on that order.
void add_strings(CDialog& dialog, int id, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        dialog.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// Returns the child control or throws error 414 when the dialog has no control with this id, so an
// enabling rule never acts on a null handle.
HWND control(const CDialog& dialog, int id)
{
    HWND item = GetDlgItem(dialog.m_hWnd, id);
    if (!item)
        throw zolve_error(414, "rendering_options_dialog_class", __LINE__);
    return item;
}

// Inverse of scale_code_of: finds the index whose code 256 >> index equals the given code, for
// example 64 gives 2 and 1 gives 8. Any code that is not a power of two from 1 to 256 throws error
// 414.
int32_t scale_choice_of(int32_t code)
{
    for (int32_t choice = 0; choice < 9; ++choice)
        if (code == 256 >> choice)
            return choice;
    throw zolve_error(414, "rendering_options_dialog_class", __LINE__);
}

// Index 0 gives 256 and each further index halves it, so 3 gives 32 and 8 gives 1; indexes outside
// 0 to 8 throw.
int32_t scale_code_of(int32_t choice)
{
    if (choice < 0 || choice > 8)
        throw zolve_error(414, "rendering_options_dialog_class", __LINE__);
    return 256 >> choice;
}

// false lists renderers and true lists effectors; combo indexes are taken from this order, so it
// must be the same on every call.
std::vector<rendering_plugin_name> plugins(bool effectors)
{
    return registered_rendering_plugins(effectors);
}

}  // namespace

// ---- More Rendering Options

more_rendering_option_dialog_class::more_rendering_option_dialog_class() : CDialog(237) {}

// The over-sampling strings go in before the base set-up so that its data exchange can select the
// stored index; the hook's result becomes the return value.
BOOL more_rendering_option_dialog_class::OnInitDialog()
{
    add_strings(*this, id_over_sampling, {"1 x 1", "2 x 2", "3 x 3", "4 x 4"});
    CDialog::OnInitDialog();
    return release_capture_on_throw([this] { return init_hook(); });
}

// On saving, a cast level or quality outside 0 to 100 fails validation, and UpdateData(TRUE) then
// returns FALSE.
void more_rendering_option_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, id_premultiplied, premultiplied);
    DDX_Check(exchange, id_transparency_alpha, transparency_affects_alpha);
    DDX_Check(exchange, id_render_transparency, render_transparency);
    DDX_Text(exchange, id_ray_cast_level, ray_cast_level);
    DDV_MinMaxUInt(exchange, ray_cast_level, 0, 100);
    DDX_Text(exchange, id_quality, ray_tracing_quality);
    DDV_MinMaxUInt(exchange, ray_tracing_quality, 0, 100);
    DDX_Text(exchange, id_fisheye, fisheye_distortion);
    DDX_Text(exchange, id_delta, ray_tracing_delta);
    DDX_Text(exchange, id_servers_text, rendering_servers);
    DDX_Check(exchange, id_single_face, single_face);
    DDX_CBIndex(exchange, id_over_sampling, over_sampling);
    DDX_Check(exchange, id_keep_z, keep_z);
    DDX_Check(exchange, id_real_color, real_color);
    DDX_Check(exchange, id_servers, use_servers);
    DDX_Check(exchange, id_servers_only, servers_only);
    DDX_Text(exchange, id_bias, shadow_map_bias);
    DDX_Text(exchange, id_blur, shadow_map_blur);
    DDX_Text(exchange, id_map_size, shadow_map_size);
}

// The server controls are always hidden but still get an enabled state. Every method except scan
// line enables the traced options. Over-sampling is enabled only for plain ray tracing or a
// plug-in renderer (index 3 and up), so distribution ray tracing leaves it disabled.
BOOL ktmore_rendering_options_dialog_class::init_hook()
{
    for (int id : {id_servers, id_servers_only, id_servers_text})
        ::ShowWindow(control(*this, id), SW_HIDE);
    const bool traced = method_choice != choice_scan_line;
    for (int id : {id_servers, id_servers_only, id_servers_text, id_ray_cast_level, id_quality, id_delta, id_fisheye})
        ::EnableWindow(control(*this, id), traced);
    ::EnableWindow(control(*this, id_over_sampling), method_choice == choice_ray_tracing || method_choice >= 3);
    return TRUE;
}

BOOL ktmore_rendering_options_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    // Reading the controls first keeps whatever shadow map values are currently typed in; if any
    // field fails validation, nothing is reset.
    if (LOWORD(wparam) == id_default && HIWORD(wparam) == BN_CLICKED) {
        // The shadow map values stay.
        if (!UpdateData(TRUE))
            return TRUE;
        premultiplied = 1;
        transparency_affects_alpha = 1;
        render_transparency = 0;
        single_face = 0;
        keep_z = 0;
        real_color = 0;
        use_servers = 1;
        servers_only = 0;
        ray_cast_level = 5;
        ray_tracing_quality = 50;
        ray_tracing_delta = 0.0f;
        fisheye_distortion = 1.0f;
        rendering_servers.clear();
        over_sampling = 0;
        // Pushes the reset values back into the controls.
        UpdateData(FALSE);
        return TRUE;
    }
    return ktmore_rendering_options_dialog_class_::OnCommand(wparam, lparam);
}

// ---- Rendering Options

rendering_options_dialog_class::rendering_options_dialog_class() : CDialog(234) {}

// Runs both when filling the controls and when reading them; the size checks below only take
// effect when reading.
void rendering_options_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, id_antialiasing, antialiasing);
    // Before the sides: their range is that of the scale chosen with them.
    DDX_CBIndex(exchange, id_scale, scale_choice);
    // A side of 0 gives a sliver of an image window and a grey perspective
    // pane; past 32000 screen pixels the image window cannot show it.
    const int32_t scale = scale_choice >= 0 && scale_choice <= 8 ? scale_code_of(scale_choice) : 16;
    const unsigned largest = unsigned(largest_image_side(scale));
    DDX_Text(exchange, id_width, width);
    DDV_MinMaxUInt(exchange, width, 1, largest);
    DDX_Text(exchange, id_height, height);
    DDV_MinMaxUInt(exchange, height, 1, largest);
    // The pair is checked together, since each side may pass its own range while their combination
    // does not; message 943 is shown and the exchange fails.
    if (exchange->m_bSaveAndValidate && !image_size_addressable(width, height)) {
        AfxMessageBox(resource_text(943), MB_OK | MB_ICONWARNING);
        exchange->Fail();
    }
    DDX_CBIndex(exchange, id_threads, thread_choice);
    DDX_Check(exchange, id_panorama, panorama);
    DDX_Text(exchange, id_pixel_ratio, pixel_ratio);
    DDX_Check(exchange, id_reflect_background, reflect_background);
    DDX_Check(exchange, id_render_background, render_background);
    DDX_Check(exchange, id_shadow, shadow);
    DDX_CBIndex(exchange, id_method, method_choice);
    DDX_CBIndex(exchange, id_subdivision, subdivision_choice);
    DDX_CBIndex(exchange, id_effector_slot, effector_slot_choice);
    DDX_Check(exchange, id_radiosity, radiosity);
    DDX_Check(exchange, id_illuminance, illuminance);
    DDX_Check(exchange, id_solve, solve);
    DDX_CBIndex(exchange, id_settings, settings_choice);
    DDX_CBIndex(exchange, id_shadow_kind, shadow_kind_choice);
    DDX_CBIndex(exchange, id_shading, shading_choice);
    DDX_CBIndex(exchange, id_energy, energy_choice);
    DDX_CBIndex(exchange, id_orientation, orientation_choice);
}

// Counted so rendering_options_dialog_is_open reports true while any main dialog exists.
ktrendering_options_dialog_class::ktrendering_options_dialog_class(figure_class* figure_) : figure(figure_)
{
    ++rendering_options_dialogs;
}

ktrendering_options_dialog_class::~ktrendering_options_dialog_class()
{
    --rendering_options_dialogs;
}

bool rendering_options_dialog_is_open()
{
    return rendering_options_dialogs > 0;
}

// A nonzero renderer_id selects the matching registered plug-in, and the last match wins. When the
// id is zero or not registered, the method code maps 0 to ray tracing, 1 to distribution and 2 to
// scan line. For example, method 1 gives choice 2.
void ktrendering_options_dialog_class::load(const rendering_settings_record& setting, int32_t index)
{
    int32_t plugin_choice = -1;
    if (setting.renderer_id != 0) {
        const std::vector<rendering_plugin_name> renderers = plugins(false);
        for (size_t i = 0; i < renderers.size(); ++i)
            if (renderers[i].id == setting.renderer_id)
                plugin_choice = first_plugin_choice + int32_t(i);
    }
    if (plugin_choice >= 0)
        method_choice = plugin_choice;
    else
        switch (setting.method) {
        case 0: method_choice = choice_ray_tracing; break;
        case 1: method_choice = choice_distribution; break;
        case 2: method_choice = choice_scan_line; break;
        default: break;  // any other code keeps the choice
        }
    subdivision_choice = setting.surface_division_level;
    orientation_choice = setting.sideways ? 1 : 0;
    shading_choice = setting.show_texture ? 1 : 0;
    antialiasing = setting.antialiasing;
    reflect_background = setting.reflect_background;
    render_background = setting.show_background;
    shadow = setting.show_shadow;
    panorama = setting.panorama;
    radiosity = setting.radiosity;
    energy_choice = setting.total_energy ? 1 : 0;
    solve = setting.solve;
    illuminance = setting.illuminance;
    pixel_ratio = setting.pixel_ratio;
    width = unsigned(setting.width);
    height = unsigned(setting.height);
    // Records count these settings from 1 and the lists from 0, so shadow kind 1 becomes index 0
    // and 8 threads become index 7.
    shadow_kind_choice = setting.shadow_kind - 1;
    thread_choice = setting.number_of_threads - 1;
    over_sampling_choice = setting.over_sampling - 1;
    // The scale comes from the figure's current setting, not from the record passed in; an
    // image_scale that is not a power of two from 1 to 256 throws.
    scale_choice = scale_choice_of(figure->current_rendering_settings().image_scale);
    effector_slot_choice = 0;
    const rendering_setting_data* data = static_cast<const figure_class*>(figure)->rendering_setting_data_at(index);
    // A setting with no data entry gets empty plug-in lists.
    effectors = data ? data->effectors : plugin_attribute_list();
    renderers = data ? data->renderers : plugin_attribute_list();
    premultiplied = setting.premultiplied_pixel;
    transparency_affects_alpha = setting.transparency_affects_alpha;
    render_transparency = setting.render_transparency;
    single_face = setting.single_sided_face;
    keep_z = setting.z;
    real_color = setting.real_color;
    use_servers = setting.use_rendering_servers;
    servers_only = setting.rendering_servers_only;
    ray_cast_level = setting.ray_cast_level;
    ray_tracing_quality = setting.ray_tracing_quality;
    ray_tracing_delta = setting.ray_tracing_delta;
    fisheye_distortion = setting.fisheye_distortion;
    shadow_map_size = setting.shadow_map_size;
    shadow_map_bias = setting.shadow_map_bias;
    shadow_map_blur = setting.shadow_map_blur;
}

// Inverse of load. A plug-in choice sets only renderer_id and leaves setting.method as it was.
void ktrendering_options_dialog_class::store(rendering_settings_record& setting, int32_t index)
{
    switch (method_choice) {
    case choice_scan_line: setting.method = 2, setting.renderer_id = 0; break;
    case choice_ray_tracing: setting.method = 0, setting.renderer_id = 0; break;
    case choice_distribution: setting.method = 1, setting.renderer_id = 0; break;
    default: {
        const std::vector<rendering_plugin_name> renderers = plugins(false);
        const size_t at = size_t(method_choice - first_plugin_choice);
        // Guards against a choice that no longer matches the registered renderers, which throws
        // error 414.
        if (method_choice < first_plugin_choice || at >= renderers.size())
            throw zolve_error(414, "rendering_options_dialog_class", __LINE__, 0, "Index out of range.");
        setting.renderer_id = renderers[at].id;
    }
    }
    setting.surface_division_level = subdivision_choice;
    setting.sideways = orientation_choice == 1;
    setting.show_texture = shading_choice == 1;
    setting.antialiasing = antialiasing != 0;
    setting.reflect_background = reflect_background != 0;
    setting.show_background = render_background != 0;
    setting.show_shadow = shadow != 0;
    setting.panorama = panorama != 0;
    setting.radiosity = radiosity != 0;
    setting.total_energy = energy_choice == 1;
    setting.solve = solve != 0;
    setting.illuminance = illuminance != 0;
    setting.pixel_ratio = pixel_ratio;
    setting.width = int32_t(width);
    setting.height = int32_t(height);
    // Adds back the 1 that load subtracted from each of these counts.
    setting.shadow_kind = shadow_kind_choice + 1;
    setting.number_of_threads = thread_choice + 1;
    setting.over_sampling = over_sampling_choice + 1;
    setting.image_scale = scale_code_of(scale_choice);
    // The plug-in lists go to the data entry at index, while the other fields go to the record
    // passed in.
    rendering_setting_data& data = figure->rendering_setting_data_at(index);
    data.effectors = effectors;
    data.renderers = renderers;
    setting.premultiplied_pixel = premultiplied != 0;
    setting.transparency_affects_alpha = transparency_affects_alpha != 0;
    setting.render_transparency = render_transparency != 0;
    setting.single_sided_face = single_face != 0;
    setting.z = keep_z != 0;
    setting.real_color = real_color != 0;
    setting.use_rendering_servers = use_servers != 0;
    setting.rendering_servers_only = servers_only != 0;
    setting.ray_cast_level = ray_cast_level;
    setting.ray_tracing_quality = ray_tracing_quality;
    setting.ray_tracing_delta = ray_tracing_delta;
    setting.fisheye_distortion = fisheye_distortion;
    setting.shadow_map_size = shadow_map_size;
    setting.shadow_map_bias = shadow_map_bias;
    setting.shadow_map_blur = shadow_map_blur;
}

// The settings list holds "Add" and "Remove" before the setting names, so setting i sits at list
// index i + 2 throughout this file.
BOOL ktrendering_options_dialog_class::OnInitDialog()
{
    add_strings(*this, id_settings, {"Add", "Remove"});
    add_strings(*this, id_method, {"Scan Line", "Ray Tracing", "Distribution Ray Tracing"});
    add_strings(*this, id_subdivision, {"No Subdivision", "Coarse", "Regular", "Fine", "Very Fine"});
    add_strings(*this, id_shading, {"Flat Shading", "Smooth Shading"});
    add_strings(*this, id_shadow_kind, {"Ray Tracing", "Shadow Map"});
    add_strings(*this, id_energy, {"Indirect Energy", "Total Energy"});
    add_strings(*this, id_orientation, {"Upright", "Sideways"});
    add_strings(*this, id_scale, {"16", "8", "4", "2", "1", "1/2", "1/4", "1/8", "1/16"});
    add_strings(*this, id_effector_slot, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    add_strings(*this, id_effector, {"None"});
    // The platform's own set-up puts the members into controls that are not filled yet.
    CDialog::OnInitDialog();
    // Fills the remaining lists and exchanges data again, so choices that pointed past the fixed
    // lists are now selected.
    fill_lists();
    return TRUE;
}

// Renderer names land at method index 3 + i and effector names at index i + 1, after "None".
// Setting names are appended in setting order, with an empty name for a setting without data. The
// energy, solve and illuminance controls are hidden.
void ktrendering_options_dialog_class::fill_lists()
{
    add_strings(*this, id_threads, {"1", "2", "3", "4", "5", "6", "7", "8"});
    for (const rendering_plugin_name& renderer : plugins(false))
        SendDlgItemMessage(id_method, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(renderer.name.c_str()));
    for (const rendering_plugin_name& effector : plugins(true))
        SendDlgItemMessage(id_effector, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(effector.name.c_str()));
    for (int32_t i = 0; i < figure->rendering_settings.size(); ++i) {
        const rendering_setting_data* data = static_cast<const figure_class*>(figure)->rendering_setting_data_at(i);
        SendDlgItemMessage(id_settings, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(data ? data->name.c_str() : ""));
    }
    show_effector_slot();
    apply_enabling_rules();
    for (int id : {id_energy, id_solve, id_illuminance})
        ::ShowWindow(control(*this, id), SW_HIDE);
    UpdateData(FALSE);
    initialised = true;
}

void ktrendering_options_dialog_class::enable(int id, bool on)
{
    ::EnableWindow(control(*this, id), on);
}

// Shadow kind is always disabled. For scan line with flat shading, antialiasing and both
// background options are off. Ray tracing enables everything except shading. Distribution ray
// tracing also leaves antialiasing off.
void ktrendering_options_dialog_class::apply_enabling_rules()
{
    enable(id_shadow_kind, false);
    if (method_choice >= first_plugin_choice) {
        apply_plugin_enabling_rules();
        return;
    }
    const bool scan_line = method_choice == choice_scan_line;
    const bool smooth = shading_choice == 1;
    for (int id : {id_subdivision, id_orientation})
        enable(id, true);
    enable(id_panorama, !scan_line);
    enable(id_shadow, !scan_line);
    enable(id_shading, scan_line);
    enable(id_shading_label, scan_line);
    enable(id_antialiasing, (scan_line && smooth) || method_choice == choice_ray_tracing);
    enable(id_reflect_background, !scan_line || smooth);
    enable(id_render_background, !scan_line || smooth);
    enable(id_radiosity, !scan_line);
    enable(id_threads, !scan_line);
    enable(id_threads_label, !scan_line);
}

// A renderer plug-in says which options apply with it.
void ktrendering_options_dialog_class::apply_plugin_enabling_rules()
{
    const std::vector<rendering_plugin_name> renderers = plugins(false);
    const size_t at = size_t(method_choice - first_plugin_choice);
    // A choice outside the registered list queries the hook with id 0.
    const int32_t id = at < renderers.size() ? renderers[at].id : 0;
    auto applies = [&](renderer_plugin_option option) {
        // When no hook is installed, every option counts as applying, so all of these controls are
        // enabled.
        return !renderer_plugin_option_applies.installed() || renderer_plugin_option_applies(id, option);
    };
    using option = renderer_plugin_option;
    enable(id_subdivision, applies(option::surface_subdivision));
    enable(id_orientation, applies(option::orientation));
    enable(id_panorama, applies(option::panorama));
    enable(id_shadow, applies(option::shadow));
    const bool shading = applies(option::shading);
    enable(id_shading, shading);
    enable(id_shading_label, shading);
    enable(id_antialiasing, applies(option::antialiasing));
    enable(id_reflect_background, applies(option::reflect_background));
    enable(id_render_background, applies(option::render_background));
    enable(id_radiosity, applies(option::radiosity));
    const bool threads = applies(option::thread_count);
    enable(id_threads, threads);
    enable(id_threads_label, threads);
}

// A negative slot is treated as slot 0. A slot past the list end, an entry with id 0, or an
// effector that is not registered shows "None". A registered effector at position i shows list
// index i + 1.
void ktrendering_options_dialog_class::show_effector_slot()
{
    const int32_t slot = effector_slot_choice < 0 ? 0 : effector_slot_choice;
    int choice = 0;
    if (slot < effectors.count) {
        const std::vector<rendering_plugin_name> registered = plugins(true);
        for (size_t i = 0; i < registered.size(); ++i)
            if (registered[i].id == effectors.unchecked(slot).id && registered[i].id != 0)
                choice = int(i) + 1;
    }
    SendDlgItemMessage(id_effector, CB_SETCURSEL, WPARAM(choice));
}

// Only list selection changes and button clicks are handled here; every other command goes to the
// base class.
BOOL ktrendering_options_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    const int id = LOWORD(wparam);
    const int code = HIWORD(wparam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case id_settings: settings_changed(); return TRUE;
        case id_method: method_changed(); return TRUE;
        case id_shading: shading_changed(); return TRUE;
        case id_effector_slot: effector_slot_changed(); return TRUE;
        case id_effector: effector_changed(); return TRUE;
        default: break;
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case id_more: more_pressed(); return TRUE;
        case id_method_set: method_set_pressed(); return TRUE;
        case id_effector_set: effector_set_pressed(); return TRUE;
        case id_render_all:
        case id_do_not_render:
            // The dialog ends with the button's own id as its result, and only when every field
            // passes validation.
            if (UpdateData(TRUE))
                EndDialog(id);
            return TRUE;
        default: break;
        }
    }
    return ktrendering_options_dialog_class_::OnCommand(wparam, lparam);
}

// List index 0 adds a setting, index 1 removes one, and index 2 or higher switches to setting
// index − 2.
void ktrendering_options_dialog_class::settings_changed()
{
    const int32_t chosen = int32_t(SendDlgItemMessage(id_settings, CB_GETCURSEL));
    const int32_t current = figure->current_rendering_setting;
    if (chosen == 0) {
        // The list goes back to the current setting, so it does not stay on "Add", whether or not
        // a name is given.
        settings_choice = current + 2;
        SendDlgItemMessage(id_settings, CB_SETCURSEL, WPARAM(settings_choice));
        // What is on screen stays there, for the new setting.
        if (!UpdateData(TRUE))
            return;
        string_class name("New Setting");
        // A cancelled prompt or an empty name adds nothing. The new record copies the stored
        // record rather than the screen values, and it takes the current setting's plug-in lists.
        if (ask_name(name) && name.c_str()[0] != '\0') {
            const rendering_settings_record copy = figure->rendering_settings[current];
            rendering_setting_data data;
            if (const rendering_setting_data* shown =
                    static_cast<const figure_class*>(figure)->rendering_setting_data_at(current)) {
                data.renderers = shown->renderers;
                data.effectors = shown->effectors;
            }
            data.name = name.c_str();
            figure->rendering_settings.push_back(copy);
            const int32_t added = figure->rendering_settings.size() - 1;
            figure->rendering_setting_data_at(added) = data;
            // The new setting becomes current, so the screen values read above are stored into it
            // later, not into the setting that was shown.
            figure->current_rendering_setting = added;
            SendDlgItemMessage(id_settings, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
            settings_choice = added + 2;
        }
    } else if (chosen == 1) {
        settings_choice = current + 2;
        // Setting 0 can never be removed. For example, with current setting 3, list entry 5 is
        // deleted, setting 2 becomes current and list index 4 is selected.
        if (current > 0) {
            figure->rendering_settings.remove_at(current);
            if (size_t(current) < figure->rendering_setting_data_list.size())
                figure->rendering_setting_data_list.erase(figure->rendering_setting_data_list.begin() + current);
            figure->current_rendering_setting = current - 1;
            SendDlgItemMessage(id_settings, CB_DELETESTRING, WPARAM(current + 2));
            settings_choice = current + 1;
            load(figure->current_rendering_settings(), current - 1);
        }
    } else if (chosen >= 2) {
        // If the screen fails validation, the list goes back to the current setting and no switch
        // happens.
        if (!UpdateData(TRUE)) {
            settings_choice = current + 2;
            UpdateData(FALSE);
            return;
        }
        // The shown values are saved into the setting being left before the chosen one is loaded;
        // for example, choosing list index 4 loads setting 2.
        store(figure->current_rendering_settings(), current);
        figure->current_rendering_setting = chosen - 2;
        settings_choice = chosen;
        load(figure->current_rendering_settings(), chosen - 2);
        effector_slot_choice = 0;
        show_effector_slot();
        apply_enabling_rules();
    }
    // Pushes the members, including settings_choice, back into the controls.
    UpdateData(FALSE);
}

// Reads every control before applying the rules, since they depend on both method_choice and
// shading_choice.
void ktrendering_options_dialog_class::method_changed()
{
    if (UpdateData(TRUE))
        apply_enabling_rules();
}

// Shading takes part in the enabling rules, so it takes the same path as a method change.
void ktrendering_options_dialog_class::shading_changed()
{
    method_changed();
}

void ktrendering_options_dialog_class::more_pressed()
{
    if (!UpdateData(TRUE))
        return;
    // The method choice is given to the secondary dialog so it can enable its own controls.
    ktmore_rendering_options_dialog_class more(method_choice);
    const double units = figure->units_per_millimetre();
    more.premultiplied = premultiplied;
    more.transparency_affects_alpha = transparency_affects_alpha;
    more.render_transparency = render_transparency;
    more.single_face = single_face;
    more.keep_z = keep_z;
    more.real_color = real_color;
    more.use_servers = use_servers;
    more.servers_only = servers_only;
    more.ray_cast_level = unsigned(ray_cast_level);
    more.ray_tracing_quality = unsigned(ray_tracing_quality);
    // The delta is shown multiplied by the figure's units per millimetre and divided back on OK;
    // for example, 0.5 with 10 units is shown as 5.
    more.ray_tracing_delta = float(ray_tracing_delta * units);
    more.fisheye_distortion = fisheye_distortion;
    more.over_sampling = over_sampling_choice;
    more.shadow_map_size = shadow_map_size;
    // The bias is shown multiplied by 100, so 0.02 appears as 2, and it is divided by 100 on OK.
    more.shadow_map_bias = shadow_map_bias * 100.0f;
    more.shadow_map_blur = shadow_map_blur;
    more.rendering_servers = rendering_servers_text();
    // Any result other than OK leaves every member unchanged.
    if (more.DoModal() != IDOK)
        return;
    premultiplied = more.premultiplied;
    transparency_affects_alpha = more.transparency_affects_alpha;
    render_transparency = more.render_transparency;
    single_face = more.single_face;
    keep_z = more.keep_z;
    real_color = more.real_color;
    use_servers = more.use_servers;
    servers_only = more.servers_only;
    ray_cast_level = int32_t(more.ray_cast_level);
    ray_tracing_quality = int32_t(more.ray_tracing_quality);
    ray_tracing_delta = float(more.ray_tracing_delta / units);
    fisheye_distortion = more.fisheye_distortion;
    over_sampling_choice = more.over_sampling;
    shadow_map_size = more.shadow_map_size;
    shadow_map_bias = more.shadow_map_bias / 100.0f;
    shadow_map_blur = more.shadow_map_blur;
    // The server text is one process-wide string, not part of any setting.
    rendering_servers_text() = more.rendering_servers;
}

// Reads the selection straight from the control rather than through a full exchange, so the other
// fields are not validated here.
void ktrendering_options_dialog_class::effector_slot_changed()
{
    effector_slot_choice = int32_t(SendDlgItemMessage(id_effector_slot, CB_GETCURSEL));
    show_effector_slot();
}

void ktrendering_options_dialog_class::effector_changed()
{
    const int32_t slot = effector_slot_choice < 0 ? 0 : effector_slot_choice;
    const int32_t chosen = int32_t(SendDlgItemMessage(id_effector, CB_GETCURSEL));
    // Empty entries are appended until the slot exists.
    while (effectors.count <= slot)
        effectors.append(plugin_attribute_entry{});
    plugin_attribute_entry& entry = effectors[slot];
    // Whatever the slot held, including its plug-in settings stream, is released and replaced.
    // "None" leaves id 0, and choice c names registered effector c − 1.
    entry.free();
    entry = plugin_attribute_entry{};
    const std::vector<rendering_plugin_name> registered = plugins(true);
    if (chosen >= 1 && size_t(chosen - 1) < registered.size())
        entry.id = registered[size_t(chosen - 1)].id;
    // Each replaced entry gets a fresh stream holding one reference.
    entry.stream = new memory_stream_class();
    entry.stream->add_reference();
}

// Only plug-in renderers have settings to edit. The last entry matching the renderer's id is used,
// and if there is none, an entry with a fresh stream is appended first. false marks a renderer,
// while effectors pass true.
void ktrendering_options_dialog_class::method_set_pressed()
{
    if (method_choice < first_plugin_choice)
        return;
    const std::vector<rendering_plugin_name> registered = plugins(false);
    const size_t at = size_t(method_choice - first_plugin_choice);
    if (at >= registered.size())
        return;
    const int32_t id = registered[at].id;
    plugin_attribute_entry* found = nullptr;
    for (int32_t i = 0; i < renderers.count; ++i)
        if (renderers[i].id == id)
            found = &renderers[i];
    if (!found) {
        plugin_attribute_entry entry;
        entry.id = id;
        entry.stream = new memory_stream_class();
        entry.stream->add_reference();
        renderers.append(entry);
        // The pointer is taken after the append, because it must point at the entry now stored in
        // the list.
        found = &renderers[renderers.count - 1];
    }
    edit_rendering_plugin_settings(id, false, found->stream);
}

void ktrendering_options_dialog_class::effector_set_pressed()
{
    // An empty slot or a slot showing "None" has nothing to edit.
    const int32_t slot = effector_slot_choice < 0 ? 0 : effector_slot_choice;
    if (slot >= effectors.count || effectors[slot].id == 0)
        return;
    edit_rendering_plugin_settings(effectors[slot].id, true, effectors[slot].stream);
}

// A function-local static, so all dialogs and settings share one string for the life of the
// process.
std::string& rendering_servers_text()
{
    static std::string text;
    return text;
}

// Sides below 1 are raised to 1. A size that does not fit the current scale throws error 943
// before anything changes. Otherwise the size is set, the view matrices are updated and any
// rendering window is laid out and fitted to the image.
bool set_image_size(figure_class* figure, int32_t width, int32_t height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    rendering_settings_record& setting = figure->current_rendering_settings();
    if (!image_size_fits(width, height, setting.image_scale))
        throw zolve_error(943, "rendering_options_dialog_class", __LINE__, 0, "Image is too large.");
    setting.width = width;
    setting.height = height;
    update_view_matrices(*figure);
    if (rendering_window_notice* window = rendering_window_of(figure)) {
        window->lay_out();
        window->fit_view_to_image();
    }
    return true;
}

// noted is the setting that was current when the dialog opened. Adding, removing or switching
// settings in the list changes the figure at once, so those changes stay even when this returns
// false.
bool check_rendering_options(figure_class* figure, bool* render_all)
{
    figure->open_image_window();
    const rendering_settings_record noted = figure->current_rendering_settings();
    ktrendering_options_dialog_class dialog(figure);
    // Selects the current setting's list entry, which sits two places after "Add" and "Remove".
    dialog.settings_choice = figure->current_rendering_setting + 2;
    dialog.load(figure->current_rendering_settings(), figure->current_rendering_setting);
    const INT_PTR result = dialog.DoModal();
    // Any other result, such as cancelling, stores nothing from the screen and returns false.
    if (result != IDOK && result != id_render_all && result != id_do_not_render)
        return false;
    rendering_settings_record& setting = figure->current_rendering_settings();
    // Stores into whichever setting is current when the dialog closes.
    dialog.store(setting, figure->current_rendering_setting);
    // A change of scale alone also goes through set_image_size, which checks the unchanged size
    // against the new scale. A change of pixel ratio alone only lays the window out again.
    if (setting.width != noted.width || setting.height != noted.height || setting.image_scale != noted.image_scale) {
        const int32_t w = setting.width, h = setting.height;
        // The setting keeps its old size when the new one is refused.
        setting.width = noted.width;
        setting.height = noted.height;
        set_image_size(figure, w, h);
    } else if (setting.pixel_ratio != noted.pixel_ratio) {
        if (rendering_window_notice* window = rendering_window_of(figure))
            window->lay_out();
    }
    // Passes whether the method or antialiasing changed.
    figure->set_modified(setting.method != noted.method || setting.antialiasing != noted.antialiasing);
    // render_all is optional. OK and "do not render" both leave it false, and only "do not render"
    // makes the function return false.
    if (render_all)
        *render_all = result == id_render_all;
    return result != id_do_not_render;
}

// Registers this file's dialog runner and open-check with their hooks.
void install_rendering_options()
{
    run_rendering_options_dialog.install(check_rendering_options);
    rendering_options_dialog_open.install(rendering_options_dialog_is_open);
}
