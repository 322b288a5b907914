/*
 * Each DDX_ routine asks the CDataExchange for its control: PrepareEditCtrl for text, PrepareCtrl
 * for the rest. It then reads the control into the member when m_bSaveAndValidate is set, or
 * writes the member into it otherwise. Text is parsed after trimming blanks. A number that does
 * not parse or fit, or a DDV_ value out of range, goes through refuse, which shows a warning and
 * calls Fail. So the exchange stops at the first bad value, with the focus on the control prepared
 * last. Each DDV_ call relies on coming right after the DDX_ for the same control.
 */
#include "compat/dialogs/data_exchange.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/list_box.h"
#include "compat/controls/trackbar.h"
#include "compat/dialogs/CDataExchange.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

// The style bit that marks the first control of a group; DDX_Radio stops at the next control that
// carries it.
constexpr DWORD group_style = 0x00020000;  // WS_GROUP

std::string window_text(HWND window)
{
    // The extra byte takes the terminating null; the resize drops it again.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

// The text without its leading and trailing blanks.
std::string trimmed(const std::string& text)
{
    // Text of blanks only ends with first equal to size, which gives an empty result.
    size_t first = 0;
    while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    size_t last = text.size();
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

// The message box comes first, then Fail moves the focus and throws, so nothing after a call to
// refuse runs.
[[noreturn]] void refuse(CDataExchange* exchange, const std::string& message)
{
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONWARNING);
    exchange->Fail();
}

long long read_whole_number(CDataExchange* exchange, HWND control, long long minimum, long long maximum)
{
    std::string text = trimmed(window_text(control));
    char* end = nullptr;
    errno = 0;
    // Base 10 only: "0x10" stops at the x and is refused, while "  42  " is trimmed and read as
    // 42.
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Empty text is refused explicitly, since strtoll would return 0 for it. For unsigned reads,
    // "-1" is below the minimum of 0 and "4294967296" is above UINT_MAX.
    if (text.empty() || *end || errno == ERANGE || value < minimum || value > maximum)
        refuse(exchange, "Please enter a whole number.");
    return value;
}

double read_number(CDataExchange* exchange, HWND control, double limit)
{
    std::string text = trimmed(window_text(control));
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // Only finite numbers in range: "nan", "inf" and overflows are refused.
    if (text.empty() || *end || errno == ERANGE || !(value >= -limit && value <= limit))
        refuse(exchange, "Please enter a number.");
    return value;
}

void write_text(HWND control, const char* text)
{
    SetWindowTextA(control, text);
}

std::string shown(double value, int digits)
{
    char text[64];
    // digits counts significant digits: with FLT_DIG (6), 0.1f shows as "0.1" and 1234567 as
    // "1.23457e+06".
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

}  // namespace

void DDX_Text(CDataExchange* exchange, int id, int& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(read_whole_number(exchange, control, INT_MIN, INT_MAX));
    else
        write_text(control, std::to_string(value).c_str());
}

void DDX_Text(CDataExchange* exchange, int id, unsigned int& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<unsigned int>(read_whole_number(exchange, control, 0, UINT_MAX));
    else
        write_text(control, std::to_string(value).c_str());
}

void DDX_Text(CDataExchange* exchange, int id, float& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<float>(read_number(exchange, control, FLT_MAX));
    else
        write_text(control, shown(value, FLT_DIG).c_str());
}

void DDX_Text(CDataExchange* exchange, int id, double& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = read_number(exchange, control, DBL_MAX);
    else
        write_text(control, shown(value, DBL_DIG).c_str());
}

void DDX_Text(CDataExchange* exchange, int id, std::string& value)
{
    HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = window_text(control);
    else
        write_text(control, value.c_str());
}

void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* exchange, int id, int& value)
{
    HWND control = exchange->PrepareCtrl(id);
    // -1 remains when no button in the group is checked; otherwise the first checked one wins.
    if (exchange->m_bSaveAndValidate)
        value = -1;
    // The group's radio buttons, from the first to the next WS_GROUP control.
    int index = 0;
    // The walk starts at the control for id and follows sibling order. The starting control's own
    // WS_GROUP bit is not tested, so it always belongs to the group.
    for (HWND item = control; item; item = GetWindow(item, GW_HWNDNEXT)) {
        if (item != control && (GetWindowLongA(item, GWL_STYLE) & group_style))
            break;
        DWORD type = static_cast<DWORD>(GetWindowLongA(item, GWL_STYLE)) & BS_TYPEMASK;
        // Siblings that are not radio buttons take no index: radio, check box, radio gives the
        // radios indices 0 and 1.
        if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)
            continue;
        if (exchange->m_bSaveAndValidate) {
            if (SendMessageA(item, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0)
                value = index;
        } else {
            // Loading -1, or an index past the last radio, unchecks every button.
            SendMessageA(item, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* exchange, int id, int& index)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    else
        SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* exchange, int id, std::string& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate) {
        // Saving reads the control's text, not the selected item.
        value = window_text(control);
    } else if (SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(value.c_str())) == CB_ERR) {
        SetWindowTextA(control, value.c_str());
    }
}

void DDX_LBIndex(CDataExchange* exchange, int id, int& index)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0));
    else
        SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Slider(CDataExchange* exchange, int id, int& position)
{
    HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        position = static_cast<int>(SendMessageA(control, TBM_GETPOS, 0, 0));
    else
        SendMessageA(control, TBM_SETPOS, TRUE, position);
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum)
{
    // Runs only when saving. value is the member the preceding DDX_ just read, so the refusal
    // focuses that control.
    if (exchange->m_bSaveAndValidate && (value < minimum || value > maximum))
        refuse(exchange, "Please enter a number between " + std::to_string(minimum) + " and " +
                             std::to_string(maximum) + ".");
}

void DDV_MinMaxUInt(CDataExchange* exchange, unsigned int value, unsigned int minimum, unsigned int maximum)
{
    if (exchange->m_bSaveAndValidate && (value < minimum || value > maximum))
        refuse(exchange, "Please enter a number between " + std::to_string(minimum) + " and " +
                             std::to_string(maximum) + ".");
}

void DDV_MinMaxFloat(CDataExchange* exchange, float value, float minimum, float maximum)
{
    // The negated test also refuses NaN, which fails every comparison.
    if (exchange->m_bSaveAndValidate && !(value >= minimum && value <= maximum))
        refuse(exchange, "Please enter a number between " + shown(minimum, FLT_DIG) + " and " +
                             shown(maximum, FLT_DIG) + ".");
}

void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum)
{
    if (exchange->m_bSaveAndValidate && !(value >= minimum && value <= maximum))
        refuse(exchange, "Please enter a number between " + shown(minimum, DBL_DIG) + " and " +
                             shown(maximum, DBL_DIG) + ".");
}

void DDV_MaxChars(CDataExchange* exchange, const std::string& value, int count)
{
    // The length counts the bytes of the std::string.
    if (exchange->m_bSaveAndValidate && static_cast<int>(value.size()) > count)
        refuse(exchange, "Please enter no more than " + std::to_string(count) + " characters.");
}
