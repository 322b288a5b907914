/*
 * Shows the missing-file dialog with the path and the referring name filled in, then turns the
 * button that closed it into an answer. OnCommand ends the modal loop with the clicked button's id
 * after UpdateData copies the fields back. ask_missing_file maps that id to 0–3, and
 * install_missing_file_prompt maps those indices onto file_reference_answer values for the hook.
 */
#include "files/filereference_dialog_class.h"

#include "compat/controls/button.h"
#include "compat/dialogs/data_exchange.h"
#include "foundation/errors.h"
#include "scene/file_reference_notice.h"

namespace {

constexpr int browse_id = 1200, ignore_id = 1201, ignore_all_id = 3, select_id = 4;

}  // namespace

filereference_dialog_class::filereference_dialog_class() : CDialog(258) {}

void filereference_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1203, object_name);
    DDX_Text(exchange, 1202, file_name);
}

BOOL filereference_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    const int id = LOWORD(wparam);
    if (HIWORD(wparam) == BN_CLICKED &&
        (id == browse_id || id == ignore_id || id == ignore_all_id || id == select_id)) {
        UpdateData(TRUE);
        EndDialog(id);
        return TRUE;
    }
    return CDialog::OnCommand(wparam, lparam);
}

int ask_missing_file(const char* file_name, const char* object_name)
{
    ktfilereference_dialog_class dialog;
    // Null arguments become empty strings, because a std::string cannot be built from a null
    // pointer.
    dialog.file_name = file_name ? file_name : "";
    dialog.object_name = object_name ? object_name : "";
    switch (dialog.DoModal()) {
    case browse_id:
        return 0;
    case ignore_id:
        return 1;
    case ignore_all_id:
        return 2;
    case select_id:
        return 3;
    default:
        // Any other result, such as the dialog's cancel id, stops the question.
        throw abort_error();
    }
}

void install_missing_file_prompt()
{
    ask_file_reference.install([](const char* path, const char* shape_name) -> int32_t {
        static const file_reference_answer answers[] = {file_reference_browse, file_reference_ignore,
                                                        file_reference_ignore_all, file_reference_select};
        // The index picks the answer in button order; an abort_error thrown by the dialog is not
        // caught here and leaves the hook.
        return answers[ask_missing_file(path, shape_name)];
    });
}
