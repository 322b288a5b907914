/*
 * Picks a colour through three edits (ids 1001 to 1003) and three sliders (1011 to 1013) for red,
 * green and blue. Data exchange saves from the edits only; the sliders are just loaded from the
 * members. EN_CHANGE and scroll messages keep each edit and its slider in step through their
 * shared index. run_colour_dialog opens the dialog for a CHOOSECOLORA request and reads the result
 * back through colour().
 */
#include "compat/dialogs/colour_dialog.h"

#include "compat/choose_colour.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "compat/window_tree.h"

namespace {
constexpr UINT colour_template = 30000;
constexpr int first_edit = 1001;
constexpr int first_slider = 1011;
}  // namespace

colour_dialog::colour_dialog(DWORD colour, CWnd* parent)
    : CDialog(colour_template, parent), red(colour & 0xFF), green((colour >> 8) & 0xFF),
      blue((colour >> 16) & 0xFF)
{}

DWORD colour_dialog::colour() const
{
    return static_cast<DWORD>(red) | (static_cast<DWORD>(green) << 8) | (static_cast<DWORD>(blue) << 16);
}

BOOL colour_dialog::OnInitDialog()
{
    // The ranges are set before CDialog::OnInitDialog loads the members into the sliders.
    for (int index = 0; index < 3; ++index)
        SendDlgItemMessage(first_slider + index, TBM_SETRANGE, FALSE, MAKELPARAM(0, 255));
    return CDialog::OnInitDialog();
}

void colour_dialog::DoDataExchange(CDataExchange* exchange)
{
    int* values[3] = {&red, &green, &blue};
    for (int index = 0; index < 3; ++index) {
        DDX_Text(exchange, first_edit + index, *values[index]);
        DDV_MinMaxInt(exchange, *values[index], 0, 255);
        // Sliders are loaded but never saved, so on OK the typed numbers alone set the members.
        if (!exchange->m_bSaveAndValidate)
            DDX_Slider(exchange, first_slider + index, *values[index]);
    }
}

BOOL colour_dialog::OnCommand(WPARAM wparam, LPARAM lparam)
{
    int id = LOWORD(wparam);
    // The index is id - first_edit, so edit 1002 (green) drives slider 1012.
    if (HIWORD(wparam) == EN_CHANGE && id >= first_edit && id < first_edit + 3) {
        // A typed number moves its slider.
        BOOL number = FALSE;
        UINT value = GetDlgItemInt(id, &number, FALSE);
        // Text that is not a number from 0 to 255 leaves the slider where it is; DDV_MinMaxInt
        // still refuses it on OK.
        if (number && value <= 255)
            SendDlgItemMessage(first_slider + (id - first_edit), TBM_SETPOS, TRUE,
                               static_cast<LPARAM>(value));
        // Returning TRUE keeps these EN_CHANGE messages from CDialog::OnCommand.
        return TRUE;
    }
    return CDialog::OnCommand(wparam, lparam);
}

void colour_dialog::OnHScroll(UINT, UINT, CWnd* scroll_bar)
{
    if (!scroll_bar)
        return;
    int id = GetDlgCtrlID(scroll_bar->m_hWnd);
    // Scrolls from any other control are ignored.
    if (id < first_slider || id >= first_slider + 3)
        return;
    LRESULT position = SendDlgItemMessage(id, TBM_GETPOS);
    SetDlgItemInt(first_edit + (id - first_slider), static_cast<UINT>(position), FALSE);
}

bool run_colour_dialog(const CHOOSECOLORA& request, DWORD& chosen)
{
    CWnd* owner = request.hwndOwner ? CWnd::FromHandle(request.hwndOwner) : nullptr;
    // Without CC_RGBINIT the dialog starts at 0, which is black.
    colour_dialog dialog((request.Flags & CC_RGBINIT) ? request.rgbResult : 0, owner);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.colour();
    return true;
}
