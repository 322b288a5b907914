/*
 * Registers each standard control's window procedure under its class name, with the three edit
 * names sharing edit_procedure.
 */
#include "compat/controls/standard_controls.h"

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/list_box.h"
#include "compat/controls/progress_bar.h"
#include "compat/controls/static_control.h"
#include "compat/controls/trackbar.h"
#include "compat/controls/up_down.h"
#include "compat/cursors.h"
#include "compat/window_classes.h"
#include "compat/window_styles.h"

void register_control_class(const char* name, WNDPROC procedure, UINT style)
{
    WNDCLASSA existing;
    // A class of that name that already exists is left as it is, so calling again registers
    // nothing twice.
    if (GetClassInfoA(nullptr, name, &existing))
        return;
    // Zeroed, so the class has no background brush, instance or extra bytes.
    WNDCLASSA window_class{};
    window_class.style = style;
    window_class.lpfnWndProc = procedure;
    window_class.lpszClassName = name;
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&window_class);
}

void register_standard_controls()
{
    // CS_DBLCLKS lets these classes get WM_LBUTTONDBLCLK; the list box needs it for LBN_DBLCLK.
    register_control_class(button_class_name, button_procedure, CS_DBLCLKS);
    register_control_class(static_class_name, static_procedure, 0);
    register_control_class(edit_class_name, edit_procedure, CS_DBLCLKS);
    register_control_class(rich_edit_class_name, edit_procedure, CS_DBLCLKS);
    register_control_class(old_rich_edit_class_name, edit_procedure, CS_DBLCLKS);
    register_control_class(combo_box_class_name, combo_box_procedure, CS_DBLCLKS);
    register_control_class(combo_list_class_name, combo_list_procedure, 0);
    register_control_class(list_box_class_name, list_box_procedure, CS_DBLCLKS);
    register_control_class(trackbar_class_name, trackbar_procedure, 0);
    register_control_class(up_down_class_name, up_down_procedure, 0);
    register_control_class(progress_class_name, progress_procedure, 0);
}
