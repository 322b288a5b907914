#include "render/shape_export_dialog_class.h"

#include "compat/controls/combo_box.h"
#include "compat/dialogs/data_exchange.h"
#include "foundation/string_table.h"
#include "platform/capture_saver.h"

shape_export_dialog_class::shape_export_dialog_class() : CDialog(181) {}

BOOL shape_export_dialog_class::OnInitDialog()
{
    // The list is filled before the exchange puts the selection in it.
    for (int32_t text : {406, 407})  // "Selected Objects", "All Objects"
        SendDlgItemMessage(1126, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(text)));
    CDialog::OnInitDialog();
    release_capture_on_throw([this] { after_init(); });
    return TRUE;
}

void shape_export_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_CBIndex(exchange, 1126, output);
    DDX_Check(exchange, 1244, surface_attributes);
}
