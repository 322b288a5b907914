/*
 * Runs the More Shading dialog for one surface of a shape. run_more_shading_dialog loads the
 * surface's switches and pseudo-caustics values into a ktmore_shading_dialog_class and shows the
 * current layer's origin in display units. After OK it writes everything back, marks the figure
 * modified if anything differs, and records each value through the script interface. While the
 * dialog is open, each numeric field is paired with the slider whose id follows it: moving a
 * slider rewrites its field, and typing in a field moves the sliders. updating_ keeps the two from
 * feeding each other. The Default and Current position buttons refill the controls without
 * touching the surface.
 */
#include "tools/more_shading_dialog_class.h"

#include <cerrno>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compat/controls/combo_box.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/restorer_template.h"
#include "foundation/string_table.h"
#include "platform/capture_saver.h"
#include "resources/dialog_ids.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"
#include "scene/world_matrices.h"
#include "script/script_interface.h"

namespace {

// Control ids of the dialog resource. Each slider id is its field's id plus one, which slider_of
// and OnCommand rely on.
enum : int {
    id_origin_x = 1098,
    id_origin_y = 1099,
    id_origin_z = 1100,
    id_current_position = 1101,
    id_no_shading = 1102,
    id_dont_cast_shadow = 1103,
    id_black_key_mask = 1104,
    id_white_key_mask = 1105,
    id_smoother_shading = 1107,
    id_dracula = 1108,
    id_texture_transformation = 1109,
    id_dont_show_shadow = 1111,
    id_pseudo_caustics = 1208,
    id_pseudo_caustics_slider = 1209,
    id_brightness = 1211,
    id_brightness_slider = 1212,
    id_bump = 1214,
    id_bump_slider = 1215,
    id_caustics_aberration = 1217,
    id_caustics_aberration_slider = 1218,
    id_aberration = 1220,
    id_aberration_slider = 1221,
    id_mapping_by = 1252,
    id_default = 2036,
};

// Each field's slider is the control after it.
constexpr int slider_of(int field)
{
    return field + 1;
}

// Adding 0.5 and truncating, within the sliders' range: a huge or undefined
// value must not reach the integer conversion.
int32_t rounded_position(double scaled)
{
    // Example: scaled 49.6 becomes 50.1 and truncates to 50, -3 gives 0, and 250 gives 100. NaN
    // fails the >= 0 test and yields 0.
    const double at = scaled + 0.5;
    if (!(at >= 0.0))
        return 0;
    if (at >= 100.0)
        return 100;
    return static_cast<int32_t>(at);
}

// A field's number as the data exchange would take it; false while the text
// is not one (the user may still be typing).
bool field_number(const std::string& text, float& value)
{
    // Only spaces and tabs around the number are trimmed, and an all-blank field is not a number.
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const size_t last = text.find_last_not_of(" \t");
    const std::string number = text.substr(first, last - first + 1);
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(number.c_str(), &end);
    // Trailing text such as "1.5x", an overflow, or a value beyond float's range is rejected, and
    // value is left unchanged.
    if (*end || errno == ERANGE || !(read >= -FLT_MAX && read <= FLT_MAX))
        return false;
    value = static_cast<float>(read);
    return true;
}

bool bit(uint8_t flags, uint8_t mask)
{
    return (flags & mask) != 0;
}

// A point in display units; adding 0 keeps "-0" out of the fields.
void show_origin(more_shading_dialog_class& dialog, const vec3& origin, double unit_factor)
{
    dialog.origin_x = static_cast<float>(origin.x * unit_factor) + 0.0f;
    dialog.origin_y = static_cast<float>(origin.y * unit_factor) + 0.0f;
    dialog.origin_z = static_cast<float>(origin.z * unit_factor) + 0.0f;
}

}  // namespace

// ---- The plain dialog

more_shading_dialog_class::more_shading_dialog_class(CWnd* parent)
    : CDialog(dialog_more_shading_attributes, parent)
{}

BOOL more_shading_dialog_class::OnInitDialog()
{
    // Strings 2033 "Distances" and 2034 "Parameters".
    for (int32_t k : {1033, 1034})
        SendDlgItemMessage(id_mapping_by, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(k)));
    // The combo box is filled before the base OnInitDialog, whose data exchange selects the entry
    // given by mapping_by.
    CDialog::OnInitDialog();
    release_capture_on_throw([this] { init_controls(); });
    return TRUE;
}

void more_shading_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    // Each member moves to or from its control, in the direction the exchange says. The origin and
    // pseudo-caustics fields are float text, and mapping_by is the combo index.
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, id_black_key_mask, black_key_mask);
    DDX_Check(exchange, id_dracula, dracula);
    DDX_Check(exchange, id_no_shading, no_shading);
    DDX_Text(exchange, id_origin_x, origin_x);
    DDX_Text(exchange, id_origin_y, origin_y);
    DDX_Text(exchange, id_origin_z, origin_z);
    DDX_Check(exchange, id_smoother_shading, smoother_shading);
    DDX_Check(exchange, id_texture_transformation, texture_transformation);
    DDX_Check(exchange, id_white_key_mask, white_key_mask);
    DDX_Check(exchange, id_dont_cast_shadow, dont_cast_shadow);
    DDX_Check(exchange, id_dont_show_shadow, dont_show_shadow);
    DDX_Text(exchange, id_caustics_aberration, pseudo_caustics_aberration);
    DDX_Text(exchange, id_brightness, pseudo_caustics_brightness);
    DDX_Text(exchange, id_bump, pseudo_caustics_bump);
    DDX_Text(exchange, id_pseudo_caustics, pseudo_caustics);
    DDX_Text(exchange, id_aberration, aberration);
    DDX_CBIndex(exchange, id_mapping_by, mapping_by);
}

// ---- Its behaviour

ktmore_shading_dialog_class::ktmore_shading_dialog_class(shape_class* shape, double unit_factor, CWnd* parent)
    : more_shading_dialog_class(parent), unit_factor(unit_factor), shape(shape)
{}

// The Default and Current position buttons go to their handlers; every other message goes to the
// plain dialog.
BEGIN_MESSAGE_MAP(ktmore_shading_dialog_class, more_shading_dialog_class)
ON_BN_CLICKED(id_default, &ktmore_shading_dialog_class::on_default)
ON_BN_CLICKED(id_current_position, &ktmore_shading_dialog_class::on_current_position)
END_MESSAGE_MAP()

int32_t ktmore_shading_dialog_class::signed_slider_position(float value)
{
    // Signed values from -1 to 1 map onto 0 to 100. For example, 0.3 gives 1.3 * 50 = 65, plus 0.5
    // truncates to 65.
    return rounded_position((static_cast<double>(value) + 1.0) * 50.0);
}

float ktmore_shading_dialog_class::signed_slider_value(int32_t position)
{
    // This is the inverse mapping: position 65 gives 1.3 - 1 = 0.3, up to float rounding.
    return static_cast<float>(position * 0.02 - 1.0);
}

int32_t ktmore_shading_dialog_class::brightness_slider_position(float value)
{
    // Brightness from 0 to 2 maps onto 0 to 100, so 1.0 gives 50.
    return rounded_position(static_cast<double>(value) * 50.0);
}

float ktmore_shading_dialog_class::brightness_slider_value(int32_t position)
{
    return static_cast<float>(position * 0.02);
}

int32_t ktmore_shading_dialog_class::bump_slider_position(float value)
{
    // Bump from 0 to 10 maps onto 0 to 100, so 2.5 gives 25.
    return rounded_position(static_cast<double>(value) * 10.0);
}

float ktmore_shading_dialog_class::bump_slider_value(int32_t position)
{
    return static_cast<float>(position * 0.1);
}

void ktmore_shading_dialog_class::load_values(const texture_class& surface)
{
    const uint8_t flags = surface.switches;
    no_shading = bit(flags, surface_no_shading);
    white_key_mask = bit(flags, surface_white_key_mask);
    black_key_mask = bit(flags, surface_black_key_mask);
    dont_cast_shadow = bit(flags, surface_dont_cast_shadow);
    dont_show_shadow = bit(flags, surface_dont_show_shadow);
    smoother_shading = bit(flags, surface_smoother_shading);
    dracula = bit(flags, surface_dracula);
    texture_transformation = bit(flags, surface_texture_transformation);
    // Only the low bit of switches_2 is read, giving the combo index 0 or 1.
    mapping_by = surface.switches_2 & 1;
    pseudo_caustics = surface.pseudo_caustics;
    pseudo_caustics_brightness = surface.pseudo_caustics_brightness;
    pseudo_caustics_bump = surface.pseudo_caustics_bump;
    pseudo_caustics_aberration = surface.pseudo_caustics_aberration;
    aberration = surface.aberration;
}

void ktmore_shading_dialog_class::init_controls()
{
    const struct {
        int id;
        int ticks;
    } sliders[] = {{id_pseudo_caustics_slider, 50},
                   {id_brightness_slider, 50},
                   {id_bump_slider, 10},
                   {id_caustics_aberration_slider, 50},
                   {id_aberration_slider, 50}};
    for (const auto& slider : sliders) {
        // Every slider spans 0 to 100, the range the position conversions assume. Ticks fall every
        // 50 steps, except bump, every 10.
        SendDlgItemMessage(slider.id, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        SendDlgItemMessage(slider.id, TBM_SETTICFREQ, slider.ticks, 0);
    }
    set_sliders();
    // Without a layer, the origin fields and the Current position button are disabled;
    // origin_enabled is set before DoModal.
    if (!origin_enabled)
        for (int id : {id_origin_x, id_origin_y, id_origin_z, id_current_position})
            ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
}

void ktmore_shading_dialog_class::set_sliders()
{
    const struct {
        int id;
        int32_t position;
    } positions[] = {{id_pseudo_caustics_slider, signed_slider_position(pseudo_caustics)},
                     {id_brightness_slider, brightness_slider_position(pseudo_caustics_brightness)},
                     {id_bump_slider, bump_slider_position(pseudo_caustics_bump)},
                     {id_caustics_aberration_slider, signed_slider_position(pseudo_caustics_aberration)},
                     {id_aberration_slider, signed_slider_position(aberration)}};
    for (const auto& slider : positions)
        SendDlgItemMessage(slider.id, TBM_SETPOS, TRUE, slider.position);
}

void ktmore_shading_dialog_class::show_field(int id, float& value)
{
    // updating_ is set while the field is written, so the EN_CHANGE this raises is ignored by
    // OnCommand instead of being read back into the sliders.
    restorer_template<uint8_t> updating(updating_, 1);
    CDataExchange exchange(this, FALSE);
    DDX_Text(&exchange, id, value);
}

void ktmore_shading_dialog_class::OnHScroll(UINT code, UINT position, CWnd* scroll_bar)
{
    // MFC passes a null scroll_bar for the dialog's own scroll bar, which has no paired field.
    if (scroll_bar == nullptr)
        return;
    const HWND control = scroll_bar->m_hWnd;
    slider_moved(GetDlgCtrlID(control), trackbar_scroll_position(code, position, control));
}

void ktmore_shading_dialog_class::slider_moved(int id, int32_t position)
{
    // Sets the member from the slider position, then shows it in the paired field. For example,
    // the aberration slider at 75 gives 0.5.
    switch (id) {
    case id_pseudo_caustics_slider:
        pseudo_caustics = signed_slider_value(position);
        show_field(id_pseudo_caustics, pseudo_caustics);
        break;
    case id_brightness_slider:
        pseudo_caustics_brightness = brightness_slider_value(position);
        show_field(id_brightness, pseudo_caustics_brightness);
        break;
    case id_bump_slider:
        pseudo_caustics_bump = bump_slider_value(position);
        show_field(id_bump, pseudo_caustics_bump);
        break;
    case id_caustics_aberration_slider:
        pseudo_caustics_aberration = signed_slider_value(position);
        show_field(id_caustics_aberration, pseudo_caustics_aberration);
        break;
    case id_aberration_slider:
        aberration = signed_slider_value(position);
        show_field(id_aberration, aberration);
        break;
    default: break;
    }
}

void ktmore_shading_dialog_class::field_changed(int id)
{
    // An id with no paired value leaves value null and is ignored; the origin fields land here
    // too, because their id plus one also names a control.
    float* value = id == id_pseudo_caustics       ? &pseudo_caustics
                   : id == id_brightness          ? &pseudo_caustics_brightness
                   : id == id_bump                ? &pseudo_caustics_bump
                   : id == id_caustics_aberration ? &pseudo_caustics_aberration
                   : id == id_aberration          ? &aberration
                                                  : nullptr;
    // Partial or invalid text leaves the member and the sliders as they were. Valid text updates
    // the member at once, without waiting for a data exchange.
    if (!value || !field_number(GetDlgItemText(id), *value))
        return;
    restorer_template<uint8_t> updating(updating_, 1);
    set_sliders();
}

BOOL ktmore_shading_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    // Edit changes count only when no programmatic update is running and the window exists. A
    // control whose id plus one names another control is passed on, and field_changed sorts out
    // which fields have sliders.
    if (HIWORD(wparam) == EN_CHANGE && !updating_ && m_hWnd) {
        const int id = LOWORD(wparam);
        if (::GetDlgItem(m_hWnd, slider_of(id)))
            field_changed(id);
    }
    // The base handler still runs for every command, so buttons and other notifications are
    // dispatched as usual.
    return more_shading_dialog_class::OnCommand(wparam, lparam);
}

void ktmore_shading_dialog_class::on_default()
{
    // A fresh texture_class supplies the default values. Its first layer, if there is one, gives
    // the default origin; otherwise a default-constructed vec3 is used.
    texture_class defaults;
    load_values(defaults);
    const mapping_class* first = defaults.layers.at(0);
    const vec3 origin = first ? first->origin() : vec3();
    show_origin(*this, origin, unit_factor);
    restorer_template<uint8_t> updating(updating_, 1);
    // The members are pushed to the controls, then the sliders follow them.
    UpdateData(FALSE);
    set_sliders();
}

void ktmore_shading_dialog_class::on_current_position()
{
    // The other fields keep what was typed in them.
    if (!UpdateData(TRUE))
        return;
    // The cursor's relative origin fills the origin fields, scaled to display units.
    const vec3 origin = shape->figure->cursor.relative_origin;
    show_origin(*this, origin, unit_factor);
    restorer_template<uint8_t> updating(updating_, 1);
    UpdateData(FALSE);
    set_sliders();
}

// ---- Running it

namespace {

uint8_t switches_of(const more_shading_dialog_class& dialog)
{
    // Builds the switches byte from the eight check boxes; any bit not in the table comes out
    // clear.
    uint8_t flags = 0;
    const struct {
        int on;
        uint8_t mask;
    } bits[] = {{dialog.no_shading, surface_no_shading},
                {dialog.white_key_mask, surface_white_key_mask},
                {dialog.black_key_mask, surface_black_key_mask},
                {dialog.dont_cast_shadow, surface_dont_cast_shadow},
                {dialog.dont_show_shadow, surface_dont_show_shadow},
                {dialog.smoother_shading, surface_smoother_shading},
                {dialog.dracula, surface_dracula},
                {dialog.texture_transformation, surface_texture_transformation}};
    for (const auto& b : bits)
        if (b.on)
            flags |= b.mask;
    return flags;
}

// The frame the origin is shown in: the shape's view matrix for a surface
// that follows the shape, else the local frame while the figure is local.
bool origin_frame(const shape_class* shape, bool texture_transformation, mat4& frame)
{
    if (texture_transformation) {
        frame = shape_view_matrix(shape);
        return true;
    }
    const figure_class* figure = shape->figure;
    // Returning false leaves frame untouched, and the origin is then used as stored.
    if (figure->settings.local_part) {
        frame = figure->view_matrix();
        return true;
    }
    return false;
}

void record_values(const more_shading_dialog_class& dialog, const shape_class* shape, bool with_origin)
{
    // Recording happens in record mode for the scope's lifetime. The origin is recorded only when
    // a layer exists; then each switch is recorded as 1 or 0, and each value as it is.
    script_mode_scope mode(script_mode_record);
    script_interface& script = global_script_interface();
    if (with_origin) {
        const vec3 origin(dialog.origin_x, dialog.origin_y, dialog.origin_z);
        script.record_point("set_mapping_origin", shape, &origin, 0.0);
    }
    const struct {
        const char* operation;
        double value;
    } values[] = {{"set_dont_cast_shadow", dialog.dont_cast_shadow != 0 ? 1.0 : 0.0},
                  {"set_dont_show_shadow", dialog.dont_show_shadow != 0 ? 1.0 : 0.0},
                  {"set_black_key_mask", dialog.black_key_mask != 0 ? 1.0 : 0.0},
                  {"set_white_key_mask", dialog.white_key_mask != 0 ? 1.0 : 0.0},
                  {"set_no_shading", dialog.no_shading != 0 ? 1.0 : 0.0},
                  {"set_smoother_shading", dialog.smoother_shading != 0 ? 1.0 : 0.0},
                  {"set_dracula", dialog.dracula != 0 ? 1.0 : 0.0},
                  {"set_texture_transformation", dialog.texture_transformation != 0 ? 1.0 : 0.0},
                  {"set_mapping_by_parameter", dialog.mapping_by == 1 ? 1.0 : 0.0},
                  {"set_pseudo_caustics", dialog.pseudo_caustics},
                  {"set_pseudo_caustics_brightness", dialog.pseudo_caustics_brightness},
                  {"set_pseudo_caustics_bump", dialog.pseudo_caustics_bump},
                  {"set_pseudo_caustics_aberration", dialog.pseudo_caustics_aberration},
                  {"set_aberration", dialog.aberration}};
    for (const auto& v : values)
        script.record(v.operation, shape, nullptr, v.value);
}

}  // namespace

bool run_more_shading_dialog(shape_class* shape, texture_class* surface)
{
    // A missing shape, surface or figure is reported by throwing.
    if (!shape || !surface || !shape->figure)
        throw zolve_error(414, "more_shading_dialog_class", __LINE__);
    figure_class* figure = shape->figure;
    // f converts stored lengths to display units: the shown value is stored * f, and the value
    // read back is field / f.
    const double f = figure->units_per_millimetre();
    // The surface window may have no layer chosen: then there is no origin to edit.
    mapping_class* layer = surface->layers.at(surface->current_layer);

    ktmore_shading_dialog_class dialog(shape, f);
    dialog.load_values(*surface);
    vec3 origin = layer ? layer->origin() : vec3();
    mat4 frame;
    // On the way in, the frame follows the surface's current texture transformation. On the way
    // out it follows the dialog's check box, so the origin is read back in the frame of the box as
    // finally set.
    if (origin_frame(shape, surface->texture_transformation(), frame))
        origin = transform_point(origin, frame);
    show_origin(dialog, origin, f);
    // With no layer there is no origin to edit, so the origin controls are disabled.
    dialog.origin_enabled = layer != nullptr;
    if (dialog.DoModal() != IDOK)
        return false;

    bool changed = false;
    if (layer) {
        origin = vec3(static_cast<float>(dialog.origin_x / f), static_cast<float>(dialog.origin_y / f),
                      static_cast<float>(dialog.origin_z / f));
        if (origin_frame(shape, dialog.texture_transformation != 0, frame))
            origin = transform_point(origin, frame.inverse());
        // The layer's matrix is compared byte for byte before and after move_to, so retyping the
        // same origin does not count as a change.
        const mat4 before = layer->matrix;
        layer->move_to(origin);
        if (std::memcmp(&before, &layer->matrix, sizeof before) != 0) {
            changed = true;
            notify_surface_changed(figure, shape);
        }
    }

    const uint8_t switches = switches_of(dialog);
    // Only bit 0 of switches_2 comes from the dialog, and the other bits are kept. For example,
    // 0x06 with mapping_by 1 becomes 0x07.
    const uint8_t switches_2 =
        static_cast<uint8_t>((surface->switches_2 & ~1) | (dialog.mapping_by == 1 ? 1 : 0));
    const float values[] = {dialog.pseudo_caustics, dialog.pseudo_caustics_brightness,
                            dialog.pseudo_caustics_bump, dialog.pseudo_caustics_aberration,
                            dialog.aberration};
    float* fields[] = {&surface->pseudo_caustics, &surface->pseudo_caustics_brightness,
                       &surface->pseudo_caustics_bump, &surface->pseudo_caustics_aberration,
                       &surface->aberration};
    // changed accumulates: once it is true the comparisons short-circuit, but the assignments
    // still happen.
    changed = changed || switches != surface->switches || switches_2 != surface->switches_2;
    surface->switches = switches;
    surface->switches_2 = switches_2;
    for (int i = 0; i < 5; ++i) {
        changed = changed || *fields[i] != values[i];
        *fields[i] = values[i];
    }
    // Closing the document must still ask to save the change.
    if (changed)
        figure->set_modified(false);

    // Values are recorded after the write-back, even when nothing changed.
    record_values(dialog, shape, layer != nullptr);
    return false;
}
