/*
 * Runs the Light dialog on a light and keeps its preview in step with the fields.
 * light_dialog_class moves the fields to and from the controls and turns control notices into
 * virtual calls. ktlight_dialog_class_ adds a platform window around the dialog, and
 * ktlight_dialog_class answers those calls by re-reading fields, enabling controls, moving
 * trackbars and re-rendering the preview. edit_light_shape fills the fields from the light, runs
 * the dialog modally, and on OK records an undo step, stores the fields back and reports them to
 * the script recorder.
 */
#include "toolwindows/light_dialog.h"

#include <memory>

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/restorer_template.h"
#include "foundation/string_table.h"
#include "platform/capture_saver.h"
#include "platform/ktwindow_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/undo/undo_manager_class.h"
#include "script/script_interface.h"
#include "toolwindows/local_light_preview_class.h"

namespace {

constexpr UINT light_template = 156;
constexpr int id_intensity = 1046;
constexpr int id_lumen = 1056;
constexpr int id_preview_place = 1086;
constexpr int id_spotlight = 1047;
constexpr int id_attenuation = 1048;
constexpr int id_angle_label = 1051;
constexpr int id_angle = 1049;
constexpr int id_angle_slider = 1057;
constexpr int id_softness_label = 1053;
constexpr int id_softness = 1050;
constexpr int id_softness_slider = 1058;
constexpr int id_shadow = 1005;
constexpr int id_shadow_slider = 1059;
constexpr int id_shadow_softness = 1052;
constexpr int id_shadow_softness_slider = 1060;
constexpr int id_specular = 1063;
constexpr int id_specular_slider = 1065;
constexpr int id_diffuse = 1066;
constexpr int id_diffuse_slider = 1068;
constexpr int id_size_check = 1069;
constexpr int id_size = 1179;
constexpr int id_bias_check = 1061;
constexpr int id_bias = 1180;
constexpr int id_blur_check = 1062;
constexpr int id_blur = 1070;
constexpr int id_shadow_type_label = 1253;
constexpr int id_shadow_type = 1246;

// The angle slider comes first and is set apart (whole degrees, range 0 to 180); set_trackbars
// pairs the other five, from index 1 on, with fractions shown in hundredths.
constexpr int sliders[] = {id_angle_slider,           id_softness_slider, id_shadow_slider,
                           id_shadow_softness_slider, id_specular_slider, id_diffuse_slider};

int hundredths(float value)
{
    // Rounds half up for positive values, for example 0.374 gives 37.9, truncated to 37.
    return static_cast<int>(value * 100.0f + 0.5f);
}

}  // namespace

// ---- The plain dialog

light_dialog_class::light_dialog_class(CWnd* parent) : CDialog(light_template, parent) {}

BOOL light_dialog_class::OnInitDialog()
{
    return release_capture_on_throw([this] {
        // The lists are filled before the base initialisation so that the DDX_CBIndex exchange it
        // runs has entries to select by index.
        for (int32_t text : {1031, 1032})  // "Linear", "Quadratic"
            SendDlgItemMessage(id_attenuation, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(text)));
        for (int32_t text : {1020, 1021, 1022})  // "Inherit", "Ray Tracing", "Shadow Map"
            SendDlgItemMessage(id_shadow_type, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(text)));
        CDialog::OnInitDialog();
        after_init();
        return TRUE;
    });
}

void light_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    // The shadow-map size, bias and blur edits are exchanged here too, but they raise no change
    // handling of their own in OnCommand.
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, id_angle, angle);
    DDX_Text(exchange, id_softness, edge_softness);
    DDX_Text(exchange, id_intensity, intensity);
    DDX_Text(exchange, id_shadow, shadow);
    DDX_Text(exchange, id_shadow_softness, shadow_softness);
    DDX_Check(exchange, id_spotlight, spotlight);
    DDX_Text(exchange, id_specular, specular);
    DDX_Text(exchange, id_diffuse, diffuse);
    DDX_Check(exchange, id_lumen, lumen);
    DDX_Text(exchange, id_bias, shadow_map_bias);
    DDX_Text(exchange, id_blur, shadow_map_blur);
    DDX_Check(exchange, id_bias_check, bias_override);
    DDX_Check(exchange, id_blur_check, blur_override);
    DDX_Text(exchange, id_size, shadow_map_size);
    DDX_Check(exchange, id_size_check, size_override);
    DDX_CBIndex(exchange, id_shadow_type, shadow_type);
    DDX_CBIndex(exchange, id_attenuation, attenuation);
}

BOOL light_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    const int id = LOWORD(wparam);
    const WORD code = HIWORD(wparam);
    if (code == BN_CLICKED && id == id_spotlight) {
        spotlight_changed();
        return TRUE;
    }
    // The three checks share one handler: any of them only changes which shadow-map edits are
    // enabled.
    if (code == BN_CLICKED && (id == id_size_check || id == id_bias_check || id == id_blur_check)) {
        shadow_map_checks_changed();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == id_attenuation) {
        attenuation_changed();
        return TRUE;
    }
    // Only these seven edits are followed while typing. Every other notice, OK and Cancel among
    // them, falls through to the base class.
    if (code == EN_CHANGE) {
        for (int edit : {id_angle, id_shadow, id_shadow_softness, id_softness, id_diffuse, id_specular, id_intensity})
            if (id == edit) {
                edit_changed(id);
                return TRUE;
            }
    }
    return CDialog::OnCommand(wparam, lparam);
}

void light_dialog_class::OnHScroll(UINT code, UINT position, CWnd* scroll_bar)
{
    // Only a trackbar's own notice carries a control; without one there is no id to dispatch on.
    if (scroll_bar == nullptr)
        return;
    const HWND control = scroll_bar->m_hWnd;
    // The control's id chooses the field in trackbar_moved, and the position is read from the
    // notice code and the control.
    trackbar_moved(GetDlgCtrlID(control), trackbar_scroll_position(code, position, control));
}

// ---- The host window

ktlight_dialog_class_::~ktlight_dialog_class_()
{
    drop_host();
}

void ktlight_dialog_class_::make_host()
{
    // An older host is deleted first, so at most one host exists.
    drop_host();
    host = new ktwindow_class(this);
}

void ktlight_dialog_class_::drop_host()
{
    // Children such as the preview's window go with it; the dialog stays.
    delete host;
    host = nullptr;
}

// ---- The behaviour

ktlight_dialog_class::~ktlight_dialog_class()
{
    // Runs before the base destructor's drop_host, so the preview and its window are deleted while
    // the host that parents them still exists.
    drop_preview();
}

void ktlight_dialog_class::drop_preview()
{
    if (!preview)
        return;
    // The preview's window is deleted before the preview that refers to it.
    delete preview->window;
    delete preview;
    preview = nullptr;
}

void ktlight_dialog_class::make_preview()
{
    drop_preview();
    if (!host)
        make_host();
    // The preview takes the place of the placeholder control: the placeholder's client size, at
    // its origin mapped into dialog coordinates. For example, a 120 x 90 placeholder whose origin
    // maps to (10, 20) gives the rectangle {10, 20, 130, 110}.
    const HWND place = ::GetDlgItem(m_hWnd, id_preview_place);
    if (!place)
        return;
    RECT client{};
    ::GetClientRect(place, &client);
    POINT corner{0, 0};
    MapWindowPoints(place, m_hWnd, &corner, 1);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    // A missing or zero-sized placeholder leaves preview null, and render_preview then does
    // nothing.
    if (width <= 0 || height <= 0)
        return;
    preview = new local_light_preview_class(width, height, host);
    preview->window->move_to_rect({corner.x, corner.y, corner.x + width, corner.y + height});
    preview->window->show();
}

void ktlight_dialog_class::show_fields()
{
    // Without this flag, writing the edits would raise EN_CHANGE, and edit_changed would read the
    // fields back and move the trackbars while one is being dragged.
    restorer_template<uint8_t> updating(updating_, 1);
    UpdateData(FALSE);
}

void ktlight_dialog_class::apply_enabling()
{
    // Reads the checkboxes themselves rather than the fields, so the enabling follows a click
    // before UpdateData(TRUE) has run.
    const bool spot = IsDlgButtonChecked(id_spotlight) != 0;
    for (int id : {id_angle_label, id_angle, id_angle_slider, id_softness_label, id_softness, id_softness_slider})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), spot);
    for (int id : {id_angle_slider, id_softness_slider})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), spot ? SW_SHOW : SW_HIDE);
    ::EnableWindow(::GetDlgItem(m_hWnd, id_size), IsDlgButtonChecked(id_size_check) != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, id_bias), IsDlgButtonChecked(id_bias_check) != 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, id_blur), IsDlgButtonChecked(id_blur_check) != 0);
}

void ktlight_dialog_class::set_trackbars()
{
    // Whole degrees, rounded: 45.6 gives 46.
    SendDlgItemMessage(id_angle_slider, TBM_SETPOS, TRUE, static_cast<int>(angle + 0.5f));
    const float values[] = {edge_softness, shadow, shadow_softness, specular, diffuse};
    // values[i] goes with sliders[i + 1], in the order of the sliders array after the angle
    // slider.
    for (int i = 0; i < 5; ++i)
        SendDlgItemMessage(sliders[i + 1], TBM_SETPOS, TRUE, hundredths(values[i]));
}

void ktlight_dialog_class::render_preview()
{
    if (!preview)
        return;
    // A point light is previewed as a 360-degree cone, and any non-zero attenuation index as
    // quadratic.
    preview->render(spotlight ? angle : 360.0f, edge_softness, attenuation != 0);
    if (preview->window)
        preview->window->invalidate_all();
}

void ktlight_dialog_class::after_init()
{
    // The angle slider alone gets a range here: 0 to 180 degrees of full cone.
    SendDlgItemMessage(id_angle_slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 180));
    for (int id : sliders)
        SendDlgItemMessage(id, TBM_SETTICFREQ, 10, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, id_shadow_type), FALSE);
    ::EnableWindow(::GetDlgItem(m_hWnd, id_shadow_type_label), FALSE);
    // The preview has to exist before render_preview, and initialised is set last, so the change
    // handlers ignore notices raised during setup.
    make_preview();
    apply_enabling();
    set_trackbars();
    render_preview();
    initialised = 1;
}

void ktlight_dialog_class::spotlight_changed()
{
    if (!initialised)
        return;
    // Reads every field back, not only the checkbox, before enabling the cone controls and
    // redrawing.
    UpdateData(TRUE);
    apply_enabling();
    render_preview();
}

void ktlight_dialog_class::attenuation_changed()
{
    if (!initialised)
        return;
    UpdateData(TRUE);
    render_preview();
}

void ktlight_dialog_class::shadow_map_checks_changed()
{
    if (!initialised)
        return;
    // The shadow-map checks do not affect the preview, so nothing is re-rendered.
    UpdateData(TRUE);
    apply_enabling();
}

void ktlight_dialog_class::trackbar_moved(int id, int position)
{
    // The other sliders work in hundredths: position 37 gives 0.37. The angle slider's position is
    // taken as whole degrees.
    const float value = static_cast<float>(position) * 0.01f;
    switch (id) {
    case id_angle_slider:
        angle = static_cast<float>(position);
        render_preview();
        break;
    case id_softness_slider:
        edge_softness = value;
        render_preview();
        break;
    // The shadow, shadow softness, specular and diffuse values do not appear in the preview, so
    // only the field changes.
    case id_shadow_slider: shadow = value; break;
    case id_shadow_softness_slider: shadow_softness = value; break;
    case id_specular_slider: specular = value; break;
    case id_diffuse_slider: diffuse = value; break;
    // An unknown trackbar returns before show_fields, so the edits are not rewritten.
    default: return;
    }
    // Echoes the new value into the edits, with their change notices ignored.
    show_fields();
}

void ktlight_dialog_class::edit_changed(int id)
{
    // Our own writing of the fields is no typing; nor are the values going
    // in one by one at the start, when the later fields are still empty.
    if (updating_ || !initialised)
        return;
    // A refused text keeps the trackbars and the preview as they were.
    if (!UpdateData(TRUE))
        return;
    set_trackbars();
    // Only the angle and the edge softness shape the preview.
    if (id == id_angle || id == id_softness)
        render_preview();
}

// ---- Running it

namespace {

void fill(ktlight_dialog_class& dialog, const light_class& light, double u)
{
    // The dialog shows the intensity multiplied by the figure's units per millimetre, and the cone
    // as twice the light's angle: 22.5 gives 45.
    dialog.intensity = static_cast<float>(light.intensity * u);
    dialog.angle = light.angle * 2.0f;
    dialog.edge_softness = light.softness;
    dialog.shadow = light.shadow;
    dialog.shadow_softness = light.shadow_softness;
    dialog.specular = light.specular;
    dialog.diffuse = light.diffuse;
    dialog.spotlight = light.spotlight ? 1 : 0;
    dialog.lumen = light.lumen ? 1 : 0;
    dialog.attenuation = light.square ? 1 : 0;
    dialog.shadow_type = light.shadows.shadow_type;
    const shadow_settings& own = light.shadows;
    const rendering_settings_record& setting = light.figure->current_rendering_settings();
    dialog.size_override = own.map_size_enabled ? 1 : 0;
    // With an override off, the edit shows the figure's current rendering setting, so the field is
    // never blank.
    dialog.shadow_map_size = own.map_size_enabled ? own.map_size : setting.shadow_map_size;
    dialog.bias_override = own.map_bias_enabled ? 1 : 0;
    // The bias is shown in hundredths: 0.005 appears as 0.5.
    dialog.shadow_map_bias = (own.map_bias_enabled ? own.map_bias : setting.shadow_map_bias) * 100.0f;
    dialog.blur_override = own.map_blur_enabled ? 1 : 0;
    dialog.shadow_map_blur = own.map_blur_enabled ? own.map_blur : setting.shadow_map_blur;
}

void store(const ktlight_dialog_class& dialog, light_class& light, double u)
{
    light.shadow = dialog.shadow;
    light.softness = dialog.edge_softness;
    light.spotlight = dialog.spotlight != 0 ? 1 : 0;
    light.shadow_softness = dialog.shadow_softness;
    light.lumen = dialog.lumen != 0 ? 1 : 0;
    light.specular = dialog.specular;
    light.square = dialog.attenuation != 0 ? 1 : 0;
    light.diffuse = dialog.diffuse;
    shadow_settings& own = light.shadows;
    own.map_size_enabled = dialog.size_override != 0 ? 1 : 0;
    // Reverses fill: the intensity is divided by the same u, the angle halved and the bias
    // multiplied by 0.01, so unchanged fields return to their stored values.
    light.intensity = static_cast<float>(dialog.intensity / u);
    light.angle = dialog.angle * 0.5f;
    // With an override off, the light keeps its previous own value, and only the enabled flag
    // changes.
    if (own.map_size_enabled)
        own.map_size = dialog.shadow_map_size;
    own.map_bias_enabled = dialog.bias_override != 0 ? 1 : 0;
    if (own.map_bias_enabled)
        own.map_bias = dialog.shadow_map_bias * 0.01f;
    own.map_blur_enabled = dialog.blur_override != 0 ? 1 : 0;
    if (own.map_blur_enabled)
        own.map_blur = dialog.shadow_map_blur;
    own.shadow_type = dialog.shadow_type;
}

void report(const ktlight_dialog_class& dialog, const light_class* light)
{
    // The recording mode holds only for this scope. Each value is recorded against the light as
    // the dialog shows it, so the angle is the full cone and the intensity is in the displayed
    // scale.
    script_mode_scope recording(script_mode_record);
    script_interface& script = global_script_interface();
    const struct {
        const char* operation;
        double value;
    } values[] = {{"set_light_intensity", dialog.intensity},
                  {"set_light_angle", dialog.angle},
                  {"set_light_edge_softness", dialog.edge_softness},
                  {"set_light_shadow", dialog.shadow},
                  {"set_light_shadow_softness", dialog.shadow_softness},
                  {"set_spotlight", dialog.spotlight != 0 ? 1.0 : 0.0},
                  {"set_light_attenuation", dialog.attenuation != 0 ? 1.0 : 0.0},
                  {"set_light_specular", dialog.specular},
                  {"set_light_diffuse", dialog.diffuse}};
    for (const auto& v : values)
        script.record(v.operation, light, nullptr, v.value);
}

}  // namespace

bool edit_light_shape(light_class* light)
{
    if (!light || !light->figure)
        return false;
    figure_class* figure = light->figure;
    // Taken once, so fill and store scale by the same factor.
    const double u = figure->units_per_millimetre();
    // The preview and the host window go with the dialog on every way out.
    auto dialog = std::make_unique<ktlight_dialog_class>();
    fill(*dialog, *light, u);
    // Cancel leaves the light untouched and records nothing.
    if (dialog->DoModal() != IDOK)
        return false;
    // The undo step captures the light before store overwrites it; reversing this order would
    // record the new values as the old ones.
    figure->undo_manager.start_new_step(true).record_replace_light_info(light);
    store(*dialog, *light, u);
    light->redraw_figure_window();
    report(*dialog, light);
    return true;
}
