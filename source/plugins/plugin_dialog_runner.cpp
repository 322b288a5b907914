#include "plugins/plugin_dialog_runner.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "compat/choose_colour.h"
#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/control_paint.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/static_control.h"
#include "compat/def_window_proc.h"
#include "compat/dialogs/CDialog.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_types.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_messages.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"
#include "files/dialog_value_records.h"
#include "foundation/vec3.h"
#include "interfaces/dialog_interface.h"
#include "interfaces/dialog_runner.h"

namespace {

constexpr const char* swatch_class_name = "zolve_colour_swatch";
constexpr int margin = 8;
constexpr int row_height = 26;
constexpr int control_height = 20;
constexpr int swatch_width = 48;
constexpr int button_width = 75;
constexpr int button_height = 23;

uint8_t channel(float value)
{
    return static_cast<uint8_t>(static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f) & 0xFF);
}

COLORREF colour_ref(const vec3& colour)
{
    return RGB(channel(colour.x), channel(colour.y), channel(colour.z));
}

vec3 colour_of_ref(COLORREF colour)
{
    return {GetRValue(colour) / 255.0f, GetGValue(colour) / 255.0f, GetBValue(colour) / 255.0f};
}

// A push-button frame around the colour; a click tells the dialog as a button does.
LRESULT swatch_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT r;
        GetClientRect(window, &r);
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        InflateRect(&r, -3, -3);
        HBRUSH outline = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(dc, &r, outline);
        DeleteObject(outline);
        InflateRect(&r, -1, -1);
        HBRUSH fill = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(window, GWLP_USERDATA)));
        FillRect(dc, &r, fill);
        DeleteObject(fill);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONUP:
        SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                     reinterpret_cast<LPARAM>(window));
        return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_swatch_class()
{
    WNDCLASSA swatch;
    if (GetClassInfoA(nullptr, swatch_class_name, &swatch))
        return;
    swatch.lpfnWndProc = swatch_procedure;
    swatch.lpszClassName = swatch_class_name;
    RegisterClassA(&swatch);
}

void set_swatch_colour(HWND swatch, COLORREF colour)
{
    SetWindowLongPtrA(swatch, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
    InvalidateRect(swatch, nullptr, TRUE);
}

// A selection item's name: the label, then its choices, cut at the separator.
std::vector<std::string> split_choices(const char* name, char separator)
{
    std::vector<std::string> parts(1);
    for (const char* c = name ? name : ""; *c; ++c) {
        if (*c == separator)
            parts.emplace_back();
        else
            parts.back() += *c;
    }
    return parts;
}

class plugin_dialog_class : public CDialog {
public:
    explicit plugin_dialog_class(dialog_interface& dialog) : CDialog(plugin_dialog_template), dialog_(dialog)
    {}

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;

private:
    // An item with the exact value it stands for: what the user leaves
    // alone is stored back as it was, bit for bit (a swatch or a check box
    // shows less than the value holds).
    struct item {
        int32_t index;
        int32_t type;
        HWND control;
        vec3 colour;            // rgb
        uint8_t flag = 0;       // bool
        int32_t choice = 0;     // selection: the value
        LRESULT shown_choice = 0;  // selection: the row shown for it
    };

    int text_width(const std::string& text) const
    {
        HWND any = ::GetDlgItem(m_hWnd, IDOK);
        return control_text_width(any, text.c_str(), static_cast<int>(text.size()));
    }
    HWND make(const char* window_class, const std::string& text, DWORD style, int x, int y, int width,
              int height, int id)
    {
        return CreateWindowExA(0, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width,
                               height, m_hWnd, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr,
                               nullptr);
    }
    void show_default(item& shown);
    void layout_frame(int right, int bottom);

    dialog_interface& dialog_;
    std::vector<item> items_;
};

BOOL plugin_dialog_class::OnInitDialog()
{
    CDialog::OnInitDialog();
    register_swatch_class();
    const char separator = dialog_.choice_separator();
    bool any_default = dialog_.has_default_button();

    // The label column is as wide as the widest label of an item that has one.
    int label_width = 0;
    for (int32_t i = 0; dialog_.get_property_type(i) != property_end; ++i) {
        const int32_t type = dialog_.get_property_type(i);
        if (type == property_rgb)
            label_width = std::max(label_width, text_width(dialog_.get_property_name(i)));
        else if (type == property_selection)
            label_width =
                std::max(label_width, text_width(split_choices(dialog_.get_property_name(i), separator)[0]));
    }
    const int value_x = margin + (label_width > 0 ? label_width + 8 : 0);

    int y = margin;
    int right = 0;
    for (int32_t i = 0; dialog_.get_property_type(i) != property_end; ++i) {
        const int32_t type = dialog_.get_property_type(i);
        const int id = plugin_dialog_first_item + i;
        HWND control = nullptr;
        if (type == property_bool) {
            const std::string name = dialog_.get_property_name(i);
            const int width = text_width(name) + 24;
            control = make("BUTTON", name, WS_TABSTOP | BS_AUTOCHECKBOX, value_x, y + 2, width, 16, id);
            uint8_t value = 0;
            dialog_.get_bool_property_value(i, value);
            ::SendMessageA(control, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
            any_default = any_default || dialog_.get_bool_property_default(i);
            right = std::max(right, value_x + width);
            items_.push_back({i, type, control, vec3(), value, 0, 0});
        } else if (type == property_rgb) {
            make("STATIC", dialog_.get_property_name(i), SS_LEFT, margin, y + 3, label_width, 16, -1);
            control = make(swatch_class_name, "", WS_TABSTOP, value_x, y, swatch_width, control_height, id);
            vec3 value;
            dialog_.get_rgb_property_value(i, value);
            set_swatch_colour(control, colour_ref(value));
            any_default = any_default || dialog_.get_rgb_property_default(i);
            right = std::max(right, value_x + swatch_width);
            items_.push_back({i, type, control, value, 0, 0, 0});
        } else if (type == property_selection) {
            const std::vector<std::string> parts = split_choices(dialog_.get_property_name(i), separator);
            make("STATIC", parts[0], SS_LEFT, margin, y + 3, label_width, 16, -1);
            int widest = 0;
            for (size_t c = 1; c < parts.size(); ++c)
                widest = std::max(widest, text_width(parts[c]));
            const int width = widest + 30;
            control = make("COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, value_x, y, width,
                           control_height + 20 * static_cast<int>(parts.size()), id);
            for (size_t c = 1; c < parts.size(); ++c)
                ::SendMessageA(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(parts[c].c_str()));
            int32_t value = 0;
            dialog_.get_selection_property_value(i, value);
            // A value that names no choice shows the first.
            const int32_t shown = value < 0 || value >= static_cast<int32_t>(parts.size()) - 1 ? 0 : value;
            ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(shown), 0);
            any_default = any_default || dialog_.get_selection_property_default(i);
            right = std::max(right, value_x + width);
            items_.push_back({i, type, control, vec3(), 0, value, shown});
        } else {
            continue;
        }
        y += row_height;
    }

    const char* title = dialog_.get_dialog_title();
    if (title && *title)
        SetWindowTextA(m_hWnd, title);
    ::ShowWindow(::GetDlgItem(m_hWnd, plugin_dialog_default_button), any_default ? SW_SHOW : SW_HIDE);
    layout_frame(right, y);
    return TRUE;
}

void plugin_dialog_class::layout_frame(int right, int bottom)
{
    const int buttons_width = 3 * button_width + 2 * 6;
    const int client_width = std::max(right, margin + buttons_width) + margin;
    const int buttons_y = bottom + 6;
    const int client_height = buttons_y + button_height + margin;
    const int ids[] = {IDOK, IDCANCEL, plugin_dialog_default_button};
    for (int b = 0; b < 3; ++b)
        ::MoveWindow(::GetDlgItem(m_hWnd, ids[b]), margin + b * (button_width + 6), buttons_y, button_width,
                     button_height, TRUE);
    RECT outer, inner;
    ::GetWindowRect(m_hWnd, &outer);
    ::GetClientRect(m_hWnd, &inner);
    const int width = client_width + (outer.right - outer.left) - inner.right;
    const int height = client_height + (outer.bottom - outer.top) - inner.bottom;
    const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 3);
    ::SetWindowPos(m_hWnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void plugin_dialog_class::show_default(item& shown)
{
    switch (shown.type) {
    case property_bool:
        if (auto* value = static_cast<const uint8_t*>(dialog_.get_bool_property_default(shown.index))) {
            shown.flag = *value;
            ::SendMessageA(shown.control, BM_SETCHECK, *value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        break;
    case property_rgb:
        if (auto* value = static_cast<const vec3*>(dialog_.get_rgb_property_default(shown.index))) {
            shown.colour = *value;
            set_swatch_colour(shown.control, colour_ref(*value));
        }
        break;
    case property_selection:
        if (auto* value = static_cast<const int32_t*>(dialog_.get_selection_property_default(shown.index))) {
            shown.choice = *value;
            ::SendMessageA(shown.control, CB_SETCURSEL, static_cast<WPARAM>(*value), 0);
            shown.shown_choice = ::SendMessageA(shown.control, CB_GETCURSEL, 0, 0);
        }
        break;
    default: break;
    }
}

BOOL plugin_dialog_class::OnCommand(WPARAM wparam, LPARAM lparam)
{
    const int id = LOWORD(wparam);
    if (id == plugin_dialog_default_button) {
        for (item& shown : items_)
            show_default(shown);
        return TRUE;
    }
    for (item& shown : items_) {
        if (shown.type != property_rgb || id != plugin_dialog_first_item + shown.index)
            continue;
        CHOOSECOLORA request;
        request.hwndOwner = m_hWnd;
        request.rgbResult = static_cast<DWORD>(GetWindowLongPtrA(shown.control, GWLP_USERDATA));
        DWORD custom[16] = {};
        request.lpCustColors = custom;
        request.Flags = CC_RGBINIT;
        if (ChooseColorA(&request) && request.rgbResult != colour_ref(shown.colour)) {
            shown.colour = colour_of_ref(request.rgbResult);
            set_swatch_colour(shown.control, request.rgbResult);
        }
        return TRUE;
    }
    return CDialog::OnCommand(wparam, lparam);
}

void plugin_dialog_class::OnOK()
{
    for (const item& shown : items_) {
        switch (shown.type) {
        case property_bool: {
            const bool checked = ::SendMessageA(shown.control, BM_GETCHECK, 0, 0) == BST_CHECKED;
            dialog_.set_bool_property_value(shown.index, checked == (shown.flag != 0) ? shown.flag : checked);
            break;
        }
        case property_rgb: dialog_.set_rgb_property_value(shown.index, shown.colour); break;
        case property_selection: {
            const LRESULT chosen = ::SendMessageA(shown.control, CB_GETCURSEL, 0, 0);
            dialog_.set_selection_property_value(shown.index, chosen == shown.shown_choice ? shown.choice
                                                              : chosen < 0                 ? 0
                                                                                           : static_cast<int32_t>(chosen));
            break;
        }
        default: break;
        }
    }
    CDialog::OnOK();
}

}  // namespace

bool run_plugin_dialog(dialog_interface& dialog)
{
    plugin_dialog_class shown(dialog);
    return shown.DoModal() == IDOK;
}

void install_plugin_dialog_runner()
{
    dialog_runner.install(run_plugin_dialog);
}
