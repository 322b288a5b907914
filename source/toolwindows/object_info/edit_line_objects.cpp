/*
 * Edits three kinds of line object through modal dialogs: a plain line with its area light and
 * shadow map options, an extruded line with its extrusion vector, and a revolved line with its
 * sweep angles. Each edit function copies the line's values into dialog fields, converting lengths
 * by the figure's units per millimetre and angles from radians to degrees. It then hands
 * apply_info_dialog the dialog, the line and three lambdas, which record the undo state, write the
 * typed values back through the inverse conversions and report to the script interface.
 */
#include <cmath>
#include <cstdint>

#include "compat/dialogs/control_message_map.h"
#include "compat/window_attributes.h"
#include "compat/window_tree.h"
#include "foundation/vec3.h"
#include "geometry/extrusion_dialogs.h"
#include "scene/line_class.h"
#include "scene/shape_modification_class.h"
#include "toolwindows/object_info/line_sphere_dialogs.h"
#include "toolwindows/object_info/shape_info_common.h"
#include "toolwindows/object_info/shape_info_dialogs.h"
#include "toolwindows/revolved_dialogs.h"

namespace {

class ktline_object_dialog_class final : public line_object_dialog_class {
protected:
    // Controls 1246 and 1253 are disabled for every line, and the three shadow-map edits are set
    // from their check boxes before the dialog starts answering check-box changes.
    BOOL init_hook() override
    {
        ::EnableWindow(::GetDlgItem(m_hWnd, 1246), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, 1253), FALSE);
        enable_shadow_map_edits();
        initialised_ = 1;
        return TRUE;
    }
    void shadow_map_checks_changed() override
    {
        // Before init_hook has run, or when UpdateData cannot read the fields, the edits keep
        // their current enabled state.
        if (!initialised_ || !UpdateData(TRUE))
            return;
        enable_shadow_map_edits();
    }

private:
    // Each edit is enabled exactly while its paired check box is checked: 1179 with 1069, 1180
    // with 1061, 1070 with 1062.
    void enable_shadow_map_edits()
    {
        ::EnableWindow(::GetDlgItem(m_hWnd, 1179), IsDlgButtonChecked(1069) != 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, 1180), IsDlgButtonChecked(1061) != 0);
        ::EnableWindow(::GetDlgItem(m_hWnd, 1070), IsDlgButtonChecked(1062) != 0);
    }
    uint8_t initialised_ = 0;
};

class ktextruded_line_object_dialog_class final : public extruded_line_object_dialog_class {};

// The layer between the plain dialog and its behaviour; it adds nothing here.
class ktrevolved_line_object_dialog_class_ : public revolved_line_object_dialog_class {};

class ktrevolved_line_object_dialog_class final : public ktrevolved_line_object_dialog_class_ {
private:
    // Button 2036 restores a closed line revolved through a full 0 to 360 degrees.
    void on_default()
    {
        set_dialog_defaults(*this, [this] {
            closed = 1;
            revolve_from = 0;
            revolve_to = 360;
        });
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ktrevolved_line_object_dialog_class, ktrevolved_line_object_dialog_class_)
ON_BN_CLICKED(2036, &ktrevolved_line_object_dialog_class::on_default)
END_MESSAGE_MAP()

// A typed size beyond what the record holds stops at its ends rather than
// overflowing the conversion.
int32_t truncated_size(float size)
{
    // The negated comparison also catches NaN, which fails every comparison and so gives
    // INT32_MIN; -3e9 gives INT32_MIN, 3e9 gives INT32_MAX and 1024.7 truncates to 1024.
    if (!(size > -2147483648.0f))
        return INT32_MIN;
    // 2147483648.0f is 2^31, one past INT32_MAX; the largest float below it, 2147483520, converts
    // without overflow.
    if (size >= 2147483648.0f)
        return INT32_MAX;
    return static_cast<int32_t>(size);
}

}  // namespace

bool edit_line_object(line_class* line)
{
    // Lengths are shown multiplied by u and stored divided by it: with u = 10 a stored intensity
    // of 0.5 shows as 5.
    const double u = line->figure->units_per_millimetre();
    const rendering_settings_record& setting = line->figure->current_rendering_settings();
    const shadow_settings& own = line->shadows;
    ktline_object_dialog_class dialog;
    dialog.closed = line->is_closed() ? 1 : 0;
    dialog.hole = line->hole ? 1 : 0;
    dialog.intensity = static_cast<float>(line->area_light_intensity * u);
    dialog.lumen = line->lumen ? 1 : 0;
    dialog.specular = line->area_light_specular;
    dialog.visible = line->area_light_visible ? 1 : 0;
    dialog.bias_override = own.map_bias_enabled ? 1 : 0;
    dialog.blur_override = own.map_blur_enabled ? 1 : 0;
    dialog.size_override = own.map_size_enabled ? 1 : 0;
    dialog.shadow_type = own.shadow_type;
    // With an override off, the field shows the figure's current rendering setting, the value in
    // effect; bias is shown as a percentage, so 0.02 shows as 2.
    dialog.bias = (own.map_bias_enabled ? own.map_bias : setting.shadow_map_bias) * 100.0f;
    dialog.blur = own.map_blur_enabled ? own.map_blur : setting.shadow_map_blur;
    dialog.size = static_cast<float>(own.map_size_enabled ? own.map_size : setting.shadow_map_size);
    return apply_info_dialog(
        dialog, line, [line](undo_manager_class& undo) { undo.record_replace_line_object_info(line); },
        [&dialog, line, u] {
            shadow_settings& shadows = line->shadows;
            line->set_closed(dialog.closed != 0);
            line->hole = dialog.hole != 0 ? 1 : 0;
            line->area_light_visible = dialog.visible != 0 ? 1 : 0;
            shadows.map_size_enabled = dialog.size_override != 0 ? 1 : 0;
            line->area_light_intensity = static_cast<float>(dialog.intensity / u);
            // With the override off, the line's own stored size is left as it was; bias and blur
            // below follow the same rule.
            if (shadows.map_size_enabled)
                shadows.map_size = truncated_size(dialog.size);
            shadows.map_bias_enabled = dialog.bias_override != 0 ? 1 : 0;
            // Inverse of the percentage on show: a typed 2 stores 0.02.
            if (shadows.map_bias_enabled)
                shadows.map_bias = dialog.bias * 0.01f;
            shadows.map_blur_enabled = dialog.blur_override != 0 ? 1 : 0;
            if (shadows.map_blur_enabled)
                shadows.map_blur = dialog.blur;
            shadows.shadow_type = dialog.shadow_type;
            line->lumen = dialog.lumen != 0 ? 1 : 0;
            // Shown and reported, so kept too.
            line->area_light_specular = dialog.specular;
        },
        [line](script_interface& script) {
            // Reads the line rather than the dialog, so the intensity is reported in stored units;
            // the shadow settings and lumen are not reported.
            script.record("set_line_closed", line, nullptr, line->is_closed() ? 1.0 : 0.0);
            script.record("set_line_hole", line, nullptr, line->hole);
            script.record("set_area_light_intensity", line, nullptr, line->area_light_intensity);
            script.record("set_area_light_specular", line, nullptr, line->area_light_specular);
            script.record("set_area_light_visible", line, nullptr, line->area_light_visible);
        });
}

bool edit_extruded_line_object(line_class* line)
{
    const double u = line->figure->units_per_millimetre();
    // The first three floats of the sweep's shape block hold the extrusion vector, converted
    // through u like the other lengths.
    const float* vector = line->sweep->shape_block;
    ktextruded_line_object_dialog_class dialog;
    dialog.closed = line->is_closed() ? 1 : 0;
    dialog.hole = line->hole ? 1 : 0;
    dialog.extrusion_x = static_cast<float>(vector[0] * u);
    dialog.extrusion_y = static_cast<float>(vector[1] * u);
    dialog.extrusion_z = static_cast<float>(vector[2] * u);
    return apply_info_dialog(
        dialog, line, [line](undo_manager_class& undo) { undo.record_replace_modified_polygon_info(line); },
        [&dialog, line, u] {
            line->set_closed(dialog.closed != 0);
            line->hole = dialog.hole != 0 ? 1 : 0;
            float* v = line->sweep->shape_block;
            v[0] = static_cast<float>(dialog.extrusion_x / u);
            v[1] = static_cast<float>(dialog.extrusion_y / u);
            v[2] = static_cast<float>(dialog.extrusion_z / u);
        },
        [&dialog, line](script_interface& script) {
            script.record("set_line_closed", line, nullptr, line->is_closed() ? 1.0 : 0.0);
            script.record("set_line_hole", line, nullptr, line->hole);
            // Unlike closed and hole, the extrusion is reported as typed, in display units.
            const vec3 typed(dialog.extrusion_x, dialog.extrusion_y, dialog.extrusion_z);
            script.record_point("set_extrusion", line, &typed, 0.0);
        });
}

bool edit_revolved_line_object(line_class* line)
{
    ktrevolved_line_object_dialog_class dialog;
    dialog.closed = line->is_closed() ? 1 : 0;
    // Sweep angles are stored in radians and edited in degrees; this dialog has no hole field, so
    // hole stays as it is.
    dialog.revolve_from = to_degrees(line->sweep->start_angle);
    dialog.revolve_to = to_degrees(line->sweep->end_angle);
    return apply_info_dialog(
        dialog, line, [line](undo_manager_class& undo) { undo.record_replace_modified_polygon_info(line); },
        [&dialog, line] {
            line->set_closed(dialog.closed != 0);
            line->sweep->start_angle = to_radians(dialog.revolve_from);
            line->sweep->end_angle = to_radians(dialog.revolve_to);
        },
        [&dialog, line](script_interface& script) {
            script.record("set_line_closed", line, nullptr, line->is_closed() ? 1.0 : 0.0);
            script.record("set_revolve_from", line, nullptr, dialog.revolve_from);
            script.record("set_revolve_to", line, nullptr, dialog.revolve_to);
        });
}
