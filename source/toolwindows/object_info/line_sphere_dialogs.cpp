/*
 * Exchanges the Line Object and Sphere dialog fields with their controls; the line dialog also
 * fills its shadow-type list and sends clicks on its override checks to a subclass hook.
 */
#include "toolwindows/object_info/line_sphere_dialogs.h"

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/window_messages.h"
#include "foundation/string_table.h"

line_object_dialog_class::line_object_dialog_class(CWnd* parent) : parameter_dialog_class(153, parent) {}

void line_object_dialog_class::base_initialisation()
{
    // The items must exist before base_initialisation runs the exchange, or DDX_CBIndex would have
    // nothing to select for shadow_type; the order of these three texts fixes which index each one
    // gets.
    for (int32_t text : {1020, 1021, 1022})  // "Inherit", "Ray Tracing", "Shadow Map"
        SendDlgItemMessage(1246, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(text)));
    parameter_dialog_class::base_initialisation();
}

void line_object_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, 1031, closed);
    DDX_Check(exchange, 1032, hole);
    DDX_Text(exchange, 1046, intensity);
    DDX_Check(exchange, 1056, lumen);
    DDX_Text(exchange, 1063, specular);
    DDX_Check(exchange, 1057, visible);
    DDX_Check(exchange, 1061, bias_override);
    DDX_Check(exchange, 1062, blur_override);
    DDX_Check(exchange, 1069, size_override);
    DDX_CBIndex(exchange, 1246, shadow_type);
    DDX_Text(exchange, 1180, bias);
    DDX_Text(exchange, 1070, blur);
    DDX_Text(exchange, 1179, size);
}

BOOL line_object_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    const int id = LOWORD(wparam);
    // 1069, 1061 and 1062 are the size, bias and blur override checks exchanged above; their
    // clicks are handled here and never passed on to the base class.
    if (HIWORD(wparam) == BN_CLICKED && (id == 1069 || id == 1061 || id == 1062)) {
        shadow_map_checks_changed();
        return TRUE;
    }
    return parameter_dialog_class::OnCommand(wparam, lparam);
}

sphere_dialog_class::sphere_dialog_class(CWnd* parent) : parameter_dialog_class(154, parent) {}

void sphere_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1034, centre_x);
    DDX_Text(exchange, 1035, centre_y);
    DDX_Text(exchange, 1036, centre_z);
    DDX_Text(exchange, 1069, radius_x);
    DDX_Text(exchange, 1070, radius_y);
    DDX_Text(exchange, 1071, radius_z);
}
