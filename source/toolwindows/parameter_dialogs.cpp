/*
 * Implements the small parameter dialogs: each class exchanges its fields with numbered controls,
 * and parameter_dialog_class's OnInitDialog runs base_initialisation and then init_hook.
 * Subclasses that fill lists do so in base_initialisation before calling the base, since the
 * base's standard initialisation is what moves the values into the controls. Button handlers and
 * init_hook are left to subclasses, and ask_divisions shows a whole round trip through the
 * division dialog.
 */
#include "toolwindows/parameter_dialogs.h"

#include "compat/controls/combo_box.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "compat/message_box.h"
#include "foundation/string_table.h"
#include "platform/capture_saver.h"
#include "toolwindows/division_dialog.h"

namespace {

constexpr int joint_list = 1210;
constexpr int blend_slider = 1236;

}  // namespace

parameter_dialog_class::parameter_dialog_class(UINT template_id, CWnd* parent) : CDialog(template_id, parent) {}

BOOL parameter_dialog_class::OnInitDialog()
{
    // The hook's result becomes OnInitDialog's, so an init_hook that sets the focus itself can
    // return FALSE.
    return release_capture_on_throw([this] {
        base_initialisation();
        return init_hook();
    });
}

void parameter_dialog_class::base_initialisation()
{
    CDialog::OnInitDialog();
}

direction_dialog_class::direction_dialog_class(CWnd* parent) : parameter_dialog_class(250, parent) {}

void direction_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1066, x);
    DDX_Text(exchange, 1067, y);
    DDX_Text(exchange, 1068, z);
}

disk_dialog_class::disk_dialog_class(CWnd* parent) : parameter_dialog_class(155, parent) {}

BEGIN_MESSAGE_MAP(disk_dialog_class, parameter_dialog_class)
ON_BN_CLICKED(2036, &disk_dialog_class::on_default)
END_MESSAGE_MAP()

void disk_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1040, centre_x);
    DDX_Text(exchange, 1045, centre_y);
    DDX_Text(exchange, 1041, centre_z);
    DDX_Text(exchange, 1042, radius_x);
    DDX_Text(exchange, 1043, radius_y);
    DDX_Check(exchange, 1035, closed);
    DDX_Text(exchange, 1037, from);
    DDX_Text(exchange, 1038, to);
}

division_dialog_class::division_dialog_class(CWnd* parent) : parameter_dialog_class(144, parent) {}

void division_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1027, longitudinal);
    DDX_Text(exchange, 1026, lateral);
}

BOOL ktdivision_dialog_class::init_hook()
{
    if (alternate_)
        SetWindowText(resource_text(21));  // "Convert to Pseudo Polygons"
    return TRUE;
}

bool ask_divisions(bool pseudo_polygons, int32_t& lateral, int32_t& longitudinal)
{
    // The caller's values go in before the modal loop and come back only on OK; on Cancel lateral
    // and longitudinal stay as they were.
    ktdivision_dialog_class dialog(pseudo_polygons);
    dialog.lateral = lateral;
    dialog.longitudinal = longitudinal;
    if (dialog.DoModal() != IDOK)
        return false;
    lateral = dialog.lateral;
    longitudinal = dialog.longitudinal;
    return true;
}

radius_dialog_class::radius_dialog_class(CWnd* parent) : parameter_dialog_class(145, parent) {}

void radius_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1028, radius);
}

transformation_dialog_class::transformation_dialog_class(CWnd* parent) : parameter_dialog_class(139, parent) {}

BEGIN_MESSAGE_MAP(transformation_dialog_class, parameter_dialog_class)
ON_BN_CLICKED(1097, &transformation_dialog_class::on_reset)
END_MESSAGE_MAP()

void transformation_dialog_class::base_initialisation()
{
    // Both items go in before the base exchange so that DDX_CBIndex can select joint; index 0 is
    // Hierarchical and 1 Flat, matching the joint field's meaning.
    SendDlgItemMessage(joint_list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(1029)));  // "Hierarchical"
    SendDlgItemMessage(joint_list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(resource_text(1030)));  // "Flat"
    parameter_dialog_class::base_initialisation();
    // The slider gets its range and ticks after the exchange: 0 to 100 with a tick every 10.
    SendDlgItemMessage(blend_slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendDlgItemMessage(blend_slider, TBM_SETTICFREQ, 10, 0);
}

void transformation_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // Row r of matrix pairs with row r of these IDs, column by column; for example matrix[2][1]
    // goes to control 1034.
    static constexpr int edits[4][3] = {{1025, 1026, 1027}, {1029, 1030, 1031}, {1033, 1034, 1035}, {1036, 1037, 1038}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            DDX_Text(exchange, edits[row][column], matrix[row][column]);
    DDX_Slider(exchange, blend_slider, blend);
    DDX_CBIndex(exchange, joint_list, joint);
}
