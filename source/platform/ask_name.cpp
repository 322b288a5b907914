/*
 * Runs the modal Name dialog, which exchanges the name text with edit 1023 and puts the focus on
 * that edit. ask_name releases any mouse capture for the dialog's lifetime and gives it back
 * afterwards if the holder still exists.
 */
#include "platform/ask_name.h"

#include "compat/dialogs/data_exchange.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/window_tree.h"
#include "foundation/string_class.h"
#include "platform/capture_saver.h"

namespace {
constexpr UINT name_template = 137;
constexpr int name_edit = 1023;
}  // namespace

name_dialog_class::name_dialog_class() : CDialog(name_template) {}

BOOL name_dialog_class::OnInitDialog()
{
    // If initialisation throws, the capture is released before the exception continues.
    return release_capture_on_throw([this] {
        CDialog::OnInitDialog();
        return init_hook();
    });
}

void name_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, name_edit, name);
}

BOOL ktname_dialog_class::init_hook()
{
    if (CWnd* edit = GetDlgItem(name_edit))
        GotoDlgCtrl(edit);
    // Returning FALSE tells the dialog manager that the focus has already been placed, so it does
    // not move the focus to the first control.
    return FALSE;
}

bool ask_name(string_class& name)
{
    HWND captured = GetCapture();
    if (captured)
        ReleaseCapture();
    ktname_dialog_class dialog;
    dialog.name = name.c_str();
    const bool accepted = dialog.DoModal() == IDOK;
    if (accepted)
        name.set_text(dialog.name.c_str());
    // The capturing window may have been destroyed while the dialog ran, so it is checked before
    // the capture is restored.
    if (captured && IsWindow(captured))
        SetCapture(captured);
    return accepted;
}
