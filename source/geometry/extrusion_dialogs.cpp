/*
 * Holds two plain dialogs. OnInitDialog runs CDialog's initialisation first and then the virtual
 * init_controls hook, wrapped by release_capture_on_throw. DoDataExchange binds each field to a
 * control by id. The hooks are empty at this level. The disk dialog also routes one button to the
 * pure virtual set_default_values.
 */
#include "geometry/extrusion_dialogs.h"

#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "platform/capture_saver.h"

// 157 is the resource passed to CDialog.
extruded_line_object_dialog_class::extruded_line_object_dialog_class(CWnd* parent) : CDialog(157, parent) {}

BOOL extruded_line_object_dialog_class::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The hook runs after the base initialisation, so the controls already exist when it runs.
    release_capture_on_throw([this] { init_controls(); });
    // Returning TRUE leaves the initial focus to the dialog manager.
    return TRUE;
}

// Empty here; subclasses override it to fill the controls from their shape.
void extruded_line_object_dialog_class::init_controls() {}

void extruded_line_object_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // The check boxes exchange 0 or 1 through the int fields.
    DDX_Check(exchange, 1031, closed);
    DDX_Check(exchange, 1032, hole);
    // The text controls are exchanged as floats.
    DDX_Text(exchange, 1066, extrusion_x);
    DDX_Text(exchange, 1067, extrusion_y);
    DDX_Text(exchange, 1068, extrusion_z);
}

extruded_disk_dialog_class::extruded_disk_dialog_class(CWnd* parent) : CDialog(159, parent) {}

// Button 2036 calls on_default, which forwards to set_default_values.
BEGIN_MESSAGE_MAP(extruded_disk_dialog_class, CDialog)
ON_BN_CLICKED(2036, &extruded_disk_dialog_class::on_default)
END_MESSAGE_MAP()

BOOL extruded_disk_dialog_class::OnInitDialog()
{
    CDialog::OnInitDialog();
    release_capture_on_throw([this] { init_controls(); });
    return TRUE;
}

void extruded_disk_dialog_class::init_controls() {}

void extruded_disk_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // Each field is tied to its control only by id; the calls here do not follow the field or id
    // order.
    DDX_Text(exchange, 1034, centre_x);
    DDX_Text(exchange, 1035, centre_y);
    DDX_Check(exchange, 1031, closed);
    DDX_Text(exchange, 1040, extrusion_x);
    DDX_Text(exchange, 1041, extrusion_y);
    DDX_Text(exchange, 58114, extrusion_z);
    DDX_Text(exchange, 1037, from);
    DDX_Text(exchange, 1069, radius_x);
    DDX_Text(exchange, 1070, radius_y);
    DDX_Text(exchange, 1038, to);
    DDX_Text(exchange, 1036, centre_z);
}
