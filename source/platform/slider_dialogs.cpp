/*
 * Backs the two slider value dialogs. Each constructor picks resource 248 or 249, OnInitDialog
 * runs the base setup and then init_hook, and DoDataExchange ties the float fields to the edit
 * controls. The plain classes' init_hook returns TRUE. The kt classes set the caption when one was
 * given and put the focus in the value field.
 */
#include "platform/slider_dialogs.h"

#include "compat/dialogs/data_exchange.h"
#include "platform/capture_saver.h"

namespace {

constexpr UINT value_template = 248;
constexpr UINT range_template = 249;
constexpr int value_edit = 1176;
constexpr int maximum_edit = 1178;
constexpr int minimum_edit = 1179;

// Returns FALSE because the focus has been placed here, in the value edit, whenever the template
// has one.
BOOL start_in_value(CDialog& dialog, bool has_caption, const std::string& caption)
{
    if (has_caption)
        dialog.SetWindowText(caption.c_str());
    if (CWnd* edit = dialog.GetDlgItem(value_edit))
        dialog.GotoDlgCtrl(edit);
    return FALSE;
}

}  // namespace

slider_dialog_class::slider_dialog_class() : CDialog(value_template) {}

BOOL slider_dialog_class::OnInitDialog()
{
    CDialog::OnInitDialog();
    return release_capture_on_throw([this] { return init_hook(); });
}

void slider_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, value_edit, value);
}

slider2_dialog_class::slider2_dialog_class() : CDialog(range_template) {}

BOOL slider2_dialog_class::OnInitDialog()
{
    CDialog::OnInitDialog();
    return release_capture_on_throw([this] { return init_hook(); });
}

void slider2_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, minimum_edit, minimum);
    DDX_Text(exchange, value_edit, value);
    DDX_Text(exchange, maximum_edit, maximum);
}

// A null caption keeps the resource's title, while an empty string is still set and blanks it.
ktslider_dialog_class::ktslider_dialog_class(const char* caption)
    : caption_(caption ? caption : ""), has_caption_(caption != nullptr)
{}

BOOL ktslider_dialog_class::init_hook()
{
    return start_in_value(*this, has_caption_, caption_);
}

ktslider2_dialog_class::ktslider2_dialog_class(const char* caption)
    : caption_(caption ? caption : ""), has_caption_(caption != nullptr)
{}

BOOL ktslider2_dialog_class::init_hook()
{
    return start_in_value(*this, has_caption_, caption_);
}
