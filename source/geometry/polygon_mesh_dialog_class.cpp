/*
 * Binds the plain polygon mesh dialog's four values to their controls and passes change events on
 * to subclasses. An edit in the round box calls on_round_text_changed, and a horizontal scroll
 * calls on_slider_changed with the control's id and its position.
 */
#include "geometry/polygon_mesh_dialog_class.h"

#include "compat/controls/trackbar.h"
#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_loop.h"
#include "compat/window_tree.h"
#include "platform/capture_saver.h"

polygon_mesh_dialog_class::polygon_mesh_dialog_class(CWnd* parent) : CDialog(161, parent) {}

BEGIN_MESSAGE_MAP(polygon_mesh_dialog_class, CDialog)
ON_EN_CHANGE(1205, &polygon_mesh_dialog_class::round_text_changed)
END_MESSAGE_MAP()

BOOL polygon_mesh_dialog_class::OnInitDialog()
{
    CDialog::OnInitDialog();
    release_capture_on_throw([this] { init_controls(); });
    return TRUE;
}

void polygon_mesh_dialog_class::init_controls() {}

void polygon_mesh_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Check(exchange, 1078, smooth);
    DDX_Text(exchange, 1079, threshold);
    DDX_Check(exchange, 1080, show_edges);
    DDX_Text(exchange, 1205, round);
}

void polygon_mesh_dialog_class::OnHScroll(UINT code, UINT position, CWnd* scroll_bar)
{
    // A scroll message from the window's own scroll bar comes with no control and is ignored.
    if (scroll_bar == nullptr)
        return;
    const HWND control = scroll_bar->m_hWnd;
    on_slider_changed(GetDlgCtrlID(control), trackbar_scroll_position(code, position, control));
}
