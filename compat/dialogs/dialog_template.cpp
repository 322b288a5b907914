/*
 * Finds the program's dialog templates and maps each template control kind to the window class and
 * base style it is created with. Templates sit in a table searched by binary search on id. Each
 * template names a slice of one shared control table by its first index, and the caller reads the
 * template's control_count entries from there.
 */
#include "compat/dialogs/dialog_template.h"

#include <algorithm>

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/list_box.h"
#include "compat/controls/progress_bar.h"
#include "compat/controls/static_control.h"
#include "compat/controls/trackbar.h"
#include "compat/controls/up_down.h"
#include "compat/window_styles.h"
#include "resources/dialog_resources.h"

// std::lower_bound needs the table in ascending id order, and a repeated id gives its first entry.
// A missing id lands on the next higher entry or on end, which is why the id is compared again.
const dialog_resource* find_dialog_template(UINT id)
{
    const dialog_resource* begin = program_dialog_resources;
    const dialog_resource* end = begin + program_dialog_resource_count;
    const dialog_resource* found = std::lower_bound(
        begin, end, id, [](const dialog_resource& item, UINT wanted) { return item.id < wanted; });
    return found != end && found->id == id ? found : nullptr;
}

const dialog_resource_control* dialog_template_controls(const dialog_resource& dialog)
{
    // Points at the template's first control; make_controls reads control_count entries from it.
    return program_dialog_resource_controls + dialog.first_control;
}

// Group boxes are buttons. Every kind not listed, text labels included, becomes a static control.
const char* control_kind_class(uint8_t kind)
{
    using k = dialog_resource_control;
    switch (kind) {
    case k::group:
    case k::button:
    case k::defbutton:
    case k::check:
    case k::radio: return button_class_name;
    case k::edit:
    case k::multiedit: return edit_class_name;
    case k::droplist:
    case k::combo: return combo_box_class_name;
    case k::listbox: return list_box_class_name;
    case k::trackbar: return trackbar_class_name;
    case k::updown: return up_down_class_name;
    case k::progress: return progress_class_name;
    default: return static_class_name;
    }
}

DWORD control_kind_style(uint8_t kind)
{
    using k = dialog_resource_control;
    switch (kind) {
    // Text labels carry WS_GROUP, so each one starts a new arrow-key group and ends a run of radio
    // buttons before it. They have no WS_TABSTOP, so Tab skips them while their mnemonics still
    // pass on.
    case k::ltext: return SS_LEFT | WS_GROUP;
    case k::rtext: return SS_RIGHT | WS_GROUP;
    case k::ctext: return SS_CENTER | WS_GROUP;
    case k::static_: return SS_LEFT;
    case k::group: return BS_GROUPBOX;
    case k::button: return BS_PUSHBUTTON | WS_TABSTOP;
    case k::defbutton: return BS_DEFPUSHBUTTON | WS_TABSTOP;
    case k::check: return BS_AUTOCHECKBOX | WS_TABSTOP;
    case k::radio: return BS_AUTORADIOBUTTON | WS_TABSTOP;
    case k::edit: return ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    case k::multiedit: return ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_BORDER | WS_TABSTOP;
    case k::droplist: return CBS_DROPDOWNLIST | WS_TABSTOP;
    case k::combo: return CBS_DROPDOWN | WS_TABSTOP;
    case k::listbox: return LBS_NOTIFY | WS_BORDER | WS_TABSTOP;
    case k::trackbar: return TBS_AUTOTICKS | WS_TABSTOP;
    // Up-down and progress controls have no WS_TABSTOP, so Tab never stops on them.
    case k::updown: return 0;
    case k::progress: return WS_BORDER;
    default: return 0;
    }
}
