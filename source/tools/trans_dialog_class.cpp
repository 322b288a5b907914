/*
 * Binds the Transformation dialog's nine edit fields to its float members by control id.
 * kttrans_dialog_class answers the Reset button by writing the identity values back.
 */
#include "tools/trans_dialog_class.h"

#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "resources/dialog_ids.h"

trans_dialog_class::trans_dialog_class(CWnd* parent) : CDialog(dialog_transformation, parent) {}

void trans_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1091, rotate_x);
    DDX_Text(exchange, 1092, rotate_y);
    DDX_Text(exchange, 1093, rotate_z);
    DDX_Text(exchange, 1088, scale_x);
    DDX_Text(exchange, 1089, scale_y);
    DDX_Text(exchange, 1090, scale_z);
    DDX_Text(exchange, 1094, translate_x);
    DDX_Text(exchange, 1095, translate_y);
    DDX_Text(exchange, 1096, translate_z);
}

BEGIN_MESSAGE_MAP(kttrans_dialog_class, trans_dialog_class)
ON_BN_CLICKED(1097, &kttrans_dialog_class::on_reset)
END_MESSAGE_MAP()

void kttrans_dialog_class::on_reset()
{
    scale_x = scale_y = scale_z = 1;
    rotate_x = rotate_y = rotate_z = 0;
    translate_x = translate_y = translate_z = 0;
    // FALSE copies the members into the controls, so the fields show the reset values at once.
    // Without this call only the members would change.
    UpdateData(FALSE);
}
