/*
 * Turns a plug-in's numbered property list into a modal dialog of controls and writes the edited
 * values back when OK is pressed. The frame class routes OK, Reset, Default and the colour
 * swatches to virtual operations, and it runs build when the dialog opens. build asks the plug-in
 * for its build number and buttons, reads one item per property, lays the items out in dialog-unit
 * rows, places the buttons and centres the window. After build the items own the controls: apply,
 * reset and revert_to_defaults pass over them in order, and swatch ids map back into the swatches
 * vector.
 */
#include "plugins/ktplugin_dialog_class.h"

#include <algorithm>

#include "compat/choose_colour.h"
#include "compat/controls/button.h"
#include "compat/controls/dialog_codes.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/controls/control_paint.h"
#include "compat/dialogs/dialog_keys.h"
#include "compat/dialogs/dialog_units.h"
#include "compat/input_focus.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"
#include "files/dialog_value_records.h"
#include "foundation/errors.h"
#include "interfaces/plugin_interface.h"

namespace {

// A plug-in that never ends its list would keep the build going for ever.
constexpr int32_t max_properties = 1000;

// A null pointer from the plug-in means the property has no default, and out is left untouched.
template <typename Value> bool copy_default(void* pointer, Value& out)
{
    if (!pointer)
        return false;
    out = *static_cast<const Value*>(pointer);
    return true;
}

// The default getter of the item's type, inside a guard: an exception means none.
template <typename Item, typename Value>
void read_default(Item& item, Value& out, void* (plugin_interface::*getter)(int32_t, void*), plugin_interface& plugin)
{
    try {
        // The getter is called with the property index and a null reserved pointer, and the value
        // it points at is copied out at once.
        item.has_default = copy_default((plugin.*getter)(item.index, nullptr), out) ? 1 : 0;
    } catch (...) {
        item.has_default = 0;
    }
}

// Turns a plug-in question that throws into a no, so a failing query only hides a button.
template <typename Call> bool guarded_answer(Call call)
{
    try {
        return call();
    } catch (...) {
        return false;
    }
}

}  // namespace

// Frame

BOOL empty_dialog_class::OnInitDialog()
{
    CDialog::OnInitDialog();
    try {
        build();
    } catch (...) {
        ReleaseCapture();
        throw;
    }
    // The focus the system chose came before the items, among the frame's
    // buttons: a build that focused an item keeps it.
    HWND focus = ::GetFocus();
    // Returning FALSE tells the dialog manager that focus was already placed and must not be moved
    // to its own choice.
    return focus && ::IsChild(m_hWnd, focus) ? FALSE : TRUE;
}

BOOL empty_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    const int id = LOWORD(wparam);
    if (id == IDOK) {
        // The controls live on until the loop returns: the values are read after the end.
        EndDialog(IDOK);
        apply();
        return TRUE;
    }
    if (id == plugin_dialog_reset_button) {
        reset();
        return TRUE;
    }
    if (id == plugin_dialog_default_button) {
        revert_to_defaults();
        return TRUE;
    }
    // Swatch ids run from 60000 up to 60999, so id 60003 presses swatch 3.
    if (id >= first_swatch_id && id < swatch_id_end) {
        swatch_pressed(id - first_swatch_id);
        return TRUE;
    }
    return CDialog::OnCommand(wparam, lparam);
}

// Dialog

ktplugin_dialog_class::ktplugin_dialog_class(plugin_interface& plugin, char separator)
    : plugin(&plugin), separator(separator)
{}

ktplugin_dialog_class::~ktplugin_dialog_class() = default;

int ktplugin_dialog_class::text_width(const std::string& text) const
{
    // Text is measured with the OK button as the reference control, so labels are sized in the
    // dialog's own font.
    return control_text_width(::GetDlgItem(m_hWnd, IDOK), text.c_str(), static_cast<int>(text.size()));
}

HWND ktplugin_dialog_class::make_control(const char* window_class, const char* text, DWORD style, const RECT& rect,
                                         int id)
{
    // The control id travels in the menu-handle argument, as the platform requires for child
    // windows, and each control is given the dialog's font.
    HWND control = CreateWindowExA(0, window_class, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    ::SendMessageA(control, WM_SETFONT, ::SendMessageA(m_hWnd, WM_GETFONT, 0, 0), 0);
    return control;
}

void ktplugin_dialog_class::include_in_extent(int x, int y)
{
    // The extent grows to one past the furthest point: a control ending at x = 99 makes the right
    // edge at least 100.
    extent.right = std::max<LONG>(extent.right, x + 1);
    extent.bottom = std::max<LONG>(extent.bottom, y + 1);
}

void ktplugin_dialog_class::build()
{
    dialog_layout = plugin_dialog_layout();
    extent = RECT{0, 0, 0, 0};
    const LONG units = GetDialogBaseUnits();
    // The low word is the horizontal base unit and the high word the vertical one. Every
    // dialog-unit size below converts as x * bx / 4 and y * by / 8.
    bx = LOWORD(units);
    by = HIWORD(units);
    build_number = get_plugin_build_number(plugin);

    const bool reset_button = guarded_answer([&] { return plugin->has_reset_button(); });
    // The short-circuit means plug-ins at build 32420 or below are never asked about a default
    // button and get no defaults read.
    const bool default_button =
        build_number > 32420 && guarded_answer([&] { return plugin->has_default_button(); });
    // Defaults are read only for builds above 32420, the same builds that can show the Default
    // button.
    read_items(build_number > 32420);
    lay_out(reset_button, default_button);
    const char* title = plugin->get_dialog_title();
    if (title)
        SetWindowTextA(m_hWnd, title);
    focus_first_item();
    built = 1;
}

// A person types into the first value at once, its text selected.
void ktplugin_dialog_class::focus_first_item()
{
    // Only an enabled item that takes tab stops is focused, so a disabled first row hands focus to
    // the next usable one.
    for (auto& item : items)
        if (item->main && (::GetWindowLongA(item->main, GWL_STYLE) & WS_TABSTOP) && ::IsWindowEnabled(item->main)) {
            focus_dialog_control(item->main);
            return;
        }
}

void ktplugin_dialog_class::read_items(bool defaults)
{
    plugin_interface& p = *plugin;
    int32_t i = 0;
    for (;; ++i) {
        // Index 1000 throws, so at most 1000 properties are read before the list must end.
        if (i >= max_properties)
            throw zolve_error(414, "plugin", __LINE__, 0, "too many properties");
        const char* name = p.get_property_name(i);
        // Plug-ins below build 29004 are not asked for trailing text, and their items get a null
        // unit.
        const char* unit = build_number >= 29004 ? p.get_property_trailing_text(i) : nullptr;
        const int32_t id = p.get_property_id(i);
        const int32_t type = p.get_property_type(i);
        std::unique_ptr<base_item_class> item;
        switch (type) {
        // The end marker stops the loop without adding an item, and i keeps the end's index for
        // any closing items added after the loop.
        case property_end: goto closed;
        case property_bool: {
            auto made = std::make_unique<bool_item_class>(name, nullptr, id, i);
            p.get_bool_property_value(i, made->value);
            if (defaults)
                read_default(*made, made->default_value, &plugin_interface::get_bool_property_default, p);
            item = std::move(made);
            break;
        }
        case property_selection: {
            auto made = std::make_unique<selection_item_class>(name, id, i, separator);
            p.get_selection_property_value(i, made->value);
            if (defaults)
                read_default(*made, made->default_value, &plugin_interface::get_selection_property_default, p);
            item = std::move(made);
            break;
        }
        case property_int: {
            auto made = std::make_unique<int_item_class>(name, unit, id, i);
            p.get_int_property_value(i, made->value);
            if (defaults)
                read_default(*made, made->default_value, &plugin_interface::get_int_property_default, p);
            item = std::move(made);
            break;
        }
        case property_float: {
            auto made = std::make_unique<float_item_class>(name, unit, id, i);
            p.get_float_property_value(i, made->value);
            if (defaults)
                read_default(*made, made->default_value, &plugin_interface::get_float_property_default, p);
            item = std::move(made);
            break;
        }
        case property_vec3: {
            auto made = std::make_unique<vec3_item_class>(name, unit, id, i);
            p.get_vec3_property_value(i, made->value);
            if (defaults)
                read_default(*made, made->default_value, &plugin_interface::get_vec3_property_default, p);
            item = std::move(made);
            break;
        }
        case property_rgb: {
            auto made = std::make_unique<rgb_item_class>(name, unit, id, i);
            p.get_rgb_property_value(i, made->value);
            if (defaults)
                read_default(*made, made->default_value, &plugin_interface::get_rgb_property_default, p);
            item = std::move(made);
            break;
        }
        case property_string:
        case property_other_string: {
            auto made = std::make_unique<string_item_class>(name, id, i, type == property_other_string);
            const char* value = nullptr;
            p.get_string_property_value(i, value);
            // A null string from the plug-in shows as empty text.
            made->value = value ? value : "";
            if (defaults) {
                try {
                    const char* text = static_cast<const char*>(p.get_string_property_default(i));
                    // A null default text means none. An exception from the getter also means
                    // none, as it does for the other types.
                    made->has_default = text ? 1 : 0;
                    if (text)
                        made->default_value = text;
                } catch (...) {
                    made->has_default = 0;
                }
            }
            item = std::move(made);
            break;
        }
        case property_double: {
            auto made = std::make_unique<double_item_class>(name, unit, id, i);
            p.get_double_property_value(i, made->value);
            if (defaults)
                read_default(*made, made->default_value, &plugin_interface::get_double_property_default, p);
            item = std::move(made);
            break;
        }
        case property_group_begin:
            item = std::make_unique<group_begin_item_class>(name, i);
            ++dialog_layout.depth;
            dialog_layout.max_depth = std::max(dialog_layout.max_depth, dialog_layout.depth);
            break;
        case property_group_end:
            // An end without an open group would leave the depth below 0.
            if (dialog_layout.depth == 0)
                continue;
            item = std::make_unique<group_end_item_class>(i);
            --dialog_layout.depth;
            break;
        default:
            throw zolve_error(414, "plugin", 661, 0, "get_property_type() returned an invalid value.");
        }
        items.push_back(std::move(item));
    }
closed:
    // Groups still open at the end are closed here, one end item for each level, all carrying the
    // end's index. For example, two unclosed groups with the end at index 5 add two end items with
    // index 5.
    for (; dialog_layout.depth > 0; --dialog_layout.depth)
        items.push_back(std::make_unique<group_end_item_class>(i));
}

void ktplugin_dialog_class::lay_out(bool reset_button, bool default_button)
{
    plugin_dialog_layout& layout = dialog_layout;
    layout.label_column = 0;
    for (auto& item : items) {
        item->measure_label(*this);
        // The label column is as wide as the widest label, plus 4 pixels of gap.
        layout.label_column = std::max(layout.label_column, item->label_width);
    }
    layout.label_column += 4;
    // One row is 9 vertical dialog units and the nesting indent is half a row: with by = 16, a row
    // is 18 pixels and the indent 9.
    layout.line_height = (by * 9) / 8;
    layout.indent = layout.line_height / 2;

    POINT position{0, (bx * 4) / 4};
    layout.depth = 0;
    for (auto& item : items)
        item->create_controls(position, *this);

    // The right edge leaves room for the deepest nesting, one indent per level, so every row
    // finishes at the same x.
    const int right = extent.right + layout.indent * layout.max_depth;
    layout.depth = 0;
    for (auto& item : items)
        item->finish_width(right);

    // A frame paints its inside: every frame goes below the rows, an outer
    // one below the frames inside it.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
        if (dynamic_cast<group_begin_item_class*>(item->get()))
            ::SetWindowPos((*item)->main, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The minimum width grows with the number of buttons shown, in horizontal dialog units.
    const int minimum = default_button ? 185 : reset_button ? 140 : 100;
    // 19 vertical units are added below the rows for the button row. The buttons start 12 units
    // above the new bottom and are 10 tall, which leaves 2 units under them; with by = 16, that is
    // 38 pixels added, a top 24 above the bottom and a height of 20.
    extent.bottom += (by * 19) / 8;
    extent.right += (bx * 2) / 4;
    extent.right = std::max<LONG>(extent.right, (bx * minimum) / 4);

    const int top = extent.bottom - (by * 12) / 8;
    // The buttons are 40 units wide at 45-unit steps from x = 5. Reset and Default are hidden
    // rather than removed when not wanted, so their ids still exist.
    const int width = (bx * 40) / 4, height = (by * 10) / 8;
    const struct {
        int id, left;
        bool shown;
    } buttons[] = {{IDOK, (bx * 5) / 4, true},
                   {IDCANCEL, (bx * 50) / 4, true},
                   {plugin_dialog_reset_button, (bx * 95) / 4, reset_button},
                   {plugin_dialog_default_button, (bx * 140) / 4, default_button}};
    for (const auto& button : buttons) {
        HWND window = ::GetDlgItem(m_hWnd, button.id);
        ::MoveWindow(window, button.left, top, width, height, TRUE);
        ::ShowWindow(window, button.shown ? SW_SHOW : SW_HIDE);
    }

    // Centred across the work area, a third of the way down.
    MONITORINFO monitor;
    RECT work = GetMonitorInfoA(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor)
                    ? monitor.rcWork
                    : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const int extent_width = extent.right - extent.left, extent_height = extent.bottom - extent.top;
    // With a work area 1920 wide and an extent 600 wide, left = (1320 + 1) / 2 = 660. A dialog
    // wider than the work area starts at the work area's left edge.
    const int left = work.left + std::max(0, (static_cast<int>(work.right - work.left) - extent_width + 1) / 2);
    // With a height of 1040 and an extent of 400, the top is (640 + 1) / 3 = 213 below the
    // work-area top. It never goes above the work-area top.
    const int top_edge =
        std::max<int>(work.top, work.top + (static_cast<int>(work.bottom - work.top) - extent_height + 1) / 3);
    RECT placed{left, top_edge, left + extent_width, top_edge + extent_height};
    // The extent is the client area, so it is grown by the caption and border before the window is
    // moved.
    AdjustWindowRect(&placed, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE);
    ::MoveWindow(m_hWnd, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top, TRUE);
}

void ktplugin_dialog_class::apply()
{
    for (auto& item : items)
        item->apply(*plugin);
}

void ktplugin_dialog_class::reset()
{
    for (auto& item : items)
        item->show_value();
}

void ktplugin_dialog_class::revert_to_defaults()
{
    for (auto& item : items)
        item->revert_to_default();
}

void ktplugin_dialog_class::swatch_pressed(int index)
{
    // An index outside the swatches vector is ignored.
    if (index < 0 || static_cast<size_t>(index) >= swatches.size())
        return;
    colorswatch_class* swatch = swatches[static_cast<size_t>(index)];
    CHOOSECOLORA request;
    request.hwndOwner = m_hWnd;
    request.rgbResult = swatch->color();
    // The sixteen custom colours start black each time and are not kept between openings.
    DWORD custom[16] = {};
    request.lpCustColors = custom;
    // CC_RGBINIT opens the chooser on the swatch's current colour. A cancelled chooser leaves the
    // swatch unchanged.
    request.Flags = CC_RGBINIT;
    if (ChooseColorA(&request))
        swatch->set_color(request.rgbResult);
}

HWND plugin_dialog_value_control(HWND dialog, int32_t property_index, int part)
{
    // Only a window attached to a dialog object of this class is searched; any other handle gives
    // null.
    auto* shown = dynamic_cast<ktplugin_dialog_class*>(CWnd::FromHandlePermanent(dialog));
    if (!shown)
        return nullptr;
    for (auto& item : shown->items) {
        // End items are skipped because they share indices with other items, as the closing items
        // added after the list do.
        if (item->index != property_index || dynamic_cast<group_end_item_class*>(item.get()))
            continue;
        if (part == 0)
            return item->main;
        // For a vector, part 1 gives the y edit and any other non-zero part the z edit. Non-zero
        // parts of any other item give null.
        if (auto* vector = dynamic_cast<vec3_item_class*>(item.get()))
            return part == 1 ? vector->y_edit : vector->z_edit;
        return nullptr;
    }
    return nullptr;
}
