/*
 * The Numeric Coordinate Input dialog. The base class exchanges three coordinates and the Relative
 * box with dialog 257. The kt class converts the typed display units to millimetres and moves the
 * 3-D cursor there. Input then presses the current tool at the cursor, and two buttons switch to
 * the line tools. Toggling Relative rewrites the shown values so that they still name the same
 * point.
 */
#include "tools/numeric_input_dialog.h"

#include "compat/dialogs/control_message_map.h"
#include "compat/dialogs/data_exchange.h"
#include "foundation/errors.h"
#include "foundation/restorer_template.h"
#include "platform/mouse_tracker_class.h"
#include "resources/command_ids.h"
#include "scene/cursor_moves.h"
#include "scene/figure_class.h"
#include "tools/click_handler_class.h"
#include "tools/tool_commands.h"
#include "tools/tool_selection.h"

namespace {

// The same control id as the Relative button in the message map.
constexpr int relative_box = 1198;
constexpr int32_t perspective_pane = 3;

}  // namespace

numeric_dialog_class::numeric_dialog_class(CWnd* parent) : parameter_dialog_class(257, parent) {}

void numeric_dialog_class::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, 1066, x);
    DDX_Text(exchange, 1067, y);
    DDX_Text(exchange, 1068, z);
    DDX_Check(exchange, relative_box, relative);
}

ktnumeric_dialog_class::ktnumeric_dialog_class(figure_class* figure, CWnd* parent)
    : numeric_dialog_class(parent), figure(figure)
{}

BEGIN_MESSAGE_MAP(ktnumeric_dialog_class, numeric_dialog_class)
ON_BN_CLICKED(1198, &ktnumeric_dialog_class::relative_toggled)
ON_BN_CLICKED(1199, &ktnumeric_dialog_class::move_cursor_clicked)
ON_BN_CLICKED(1200, &ktnumeric_dialog_class::input_clicked)
ON_BN_CLICKED(1201, &ktnumeric_dialog_class::closed_line_clicked)
ON_BN_CLICKED(1202, &ktnumeric_dialog_class::open_line_clicked)
END_MESSAGE_MAP()

void ktnumeric_dialog_class::relative_toggled()
{
    const int32_t was_relative = relative;
    // When reading the fields fails, the box is set back so that it matches the values still
    // shown.
    if (!UpdateData(TRUE)) {
        // The shown values keep their old meaning, so the box must too.
        CheckDlgButton(relative_box, static_cast<UINT>(was_relative));
        return;
    }
    const double u = figure->units_per_millimetre();
    const vec3& origin = figure->cursor.relative_origin;
    // The values are converted in place. With origin x 10 mm, 0.1 units per millimetre and 3
    // shown, turning Relative on shows 3 - 1 = 2, and turning it off again adds the 1 back.
    const double sign = relative ? -1.0 : 1.0;
    x += sign * origin.x * u;
    y += sign * origin.y * u;
    z += sign * origin.z * u;
    UpdateData(FALSE);
}

bool ktnumeric_dialog_class::move_cursor_to_typed_point()
{
    if (!UpdateData(TRUE))
        return false;
    // Typed values are converted to millimetres. For example, 2 at 10 mm per unit with an origin x
    // of 10 gives 30 mm, and the relative fields are then reset to 0.
    const double m = figure->millimetres_per_unit();
    const vec3 origin = figure->cursor.relative_origin;
    double px = x * m;
    double py = y * m;
    double pz = z * m;
    if (relative) {
        px += origin.x;
        py += origin.y;
        pz += origin.z;
        x = y = z = 0;
        UpdateData(FALSE);
    }
    if (click_handler_class* tool = current_tool(figure))
        tool->click_point = origin;
    move_cursor(vec3(static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)), true);
    return true;
}

void ktnumeric_dialog_class::move_cursor_clicked()
{
    move_cursor_to_typed_point();
}

void ktnumeric_dialog_class::input_clicked()
{
    if (!move_cursor_to_typed_point())
        return;
    // A tool's drag started by a press without a pointer ends at once.
    restorer_template<bool> ending(trackers_stay_active, false);
    press_at_cursor(0, perspective_pane);
}

void ktnumeric_dialog_class::closed_line_clicked()
{
    // Switches the current tool to the line tools while the dialog stays open.
    select_tool_command(command_closed_line, 0);
}

void ktnumeric_dialog_class::open_line_clicked()
{
    select_tool_command(command_open_line, 0);
}

void run_numeric_input_dialog(figure_class* figure)
{
    // A null figure raises error 414 before any dialog is built.
    if (!figure)
        throw zolve_error(414, "numeric", 221);
    ktnumeric_dialog_class dialog(figure);
    dialog.relative = 1;
    dialog.DoModal();
}

void install_numeric_input_dialog()
{
    // The dialog always works on the active figure at the moment it is opened.
    open_numeric_input_dialog.install([] { run_numeric_input_dialog(active_figure()); });
}
