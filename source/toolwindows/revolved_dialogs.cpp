/*
 * Moves each dialog field to and from its control through MFC data exchange, matched by control
 * id, for the revolved disk dialog and the revolved line object dialog. The order of the DDX calls
 * only sets the order in which controls are read or written. A failed text conversion inside
 * DDX_Text stops the exchange at that control.
 */
#include "toolwindows/revolved_dialogs.h"

#include "compat/dialogs/data_exchange.h"

revolved_disk_dialog_class::revolved_disk_dialog_class(CWnd* parent) : parameter_dialog_class(160, parent) {}

void revolved_disk_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    // The base exchange runs first, ahead of the field exchanges.
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1035, center_y);
    DDX_Text(exchange, 1036, center_z);
    DDX_Text(exchange, 1034, center_x);
    DDX_Check(exchange, 1031, closed);
    DDX_Text(exchange, 1037, arc_from);
    DDX_Text(exchange, 1069, radius_x);
    DDX_Text(exchange, 1070, radius_y);
    DDX_Text(exchange, 1041, revolve_from);
    DDX_Text(exchange, 1042, revolve_to);
    DDX_Text(exchange, 1038, arc_to);
}

revolved_line_object_dialog_class::revolved_line_object_dialog_class(CWnd* parent)
    : parameter_dialog_class(158, parent)
{
}

void revolved_line_object_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, 1031, closed);
    DDX_Text(exchange, 1037, revolve_from);
    DDX_Text(exchange, 1038, revolve_to);
}
