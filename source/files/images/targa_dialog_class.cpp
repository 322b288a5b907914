/*
 * Shows the Targa options: the combo box 1135 gets three entries in order, so the selected index
 * is the resolution (0 for 16 bits, 1 for 24, 2 for 32), and the exchange moves resolution and the
 * compression check box 1136 in and out.
 */
#include "files/images/targa_dialog_class.h"

#include "compat/controls/combo_box.h"
#include "compat/dialogs/data_exchange.h"

targa_dialog_class::targa_dialog_class() : CDialog(230) {}

BOOL targa_dialog_class::OnInitDialog()
{
    // The list is filled before the exchange puts the selection in it.
    for (const char* text : {"16 bits/pixel", "24 bits/pixel", "32 bits/pixel"})
        SendDlgItemMessage(1135, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return CDialog::OnInitDialog();
}

void targa_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_CBIndex(exchange, 1135, resolution);
    DDX_Check(exchange, 1136, compression);
}
