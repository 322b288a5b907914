/*
 * Builds the controls for each row of a plug-in parameter dialog and writes edited values back to
 * the plug-in. Each item's create_controls puts its label left of a value column shared by all
 * rows, creates its controls through the dialog, fills them with show_value, widens the dialog's
 * extent and steps the position down. apply reads the controls and calls the plug-in setter of the
 * item's type for its index. Real, vector and colour rows compare the controls with what
 * show_value put there, so an untouched field returns the stored value unrounded. Group begin and
 * end items share a depth and a stack of open frames in dialog_layout, so they must be created in
 * order.
 */
#include "plugins/plugin_dialog_items.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "compat/controls/button.h"
#include "compat/controls/dialog_codes.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/static_control.h"
#include "compat/def_window_proc.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/gdi_types.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_messages.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "interfaces/plugin_interface.h"
#include "plugins/ktplugin_dialog_class.h"

// Read by value_column and changed by the group items as rows are created top to bottom, so its
// depth and open_groups carry from one row to the next.
plugin_dialog_layout dialog_layout;

namespace {

// Registered on first use by register_swatch_class and reused by every later swatch.
constexpr const char* swatch_class_name = "zolve_colour_swatch";
// Every label and unit text shares this one id, so they are reached only through their handles.
constexpr int label_id = 0xFFFF;

// A push-button frame (sunken while pressed) around the colour; a release
// tells the dialog as a button does.
LRESULT swatch_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT r;
        GetClientRect(window, &r);
        // Pressed is judged by mouse capture, so the frame stays sunken from button down to button
        // up.
        const bool pressed = GetCapture() == window;
        DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        InflateRect(&r, -3, -3);
        HBRUSH outline = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(dc, &r, outline);
        DeleteObject(outline);
        InflateRect(&r, -1, -1);
        // The colour comes from the window's user data, set by set_color, with red in the low byte
        // as color_of builds it.
        HBRUSH fill = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(window, GWLP_USERDATA)));
        FillRect(dc, &r, fill);
        DeleteObject(fill);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Capture keeps the release coming here even when the mouse leaves the swatch; the repaint
        // shows the sunken frame.
        SetCapture(window);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_LBUTTONUP: {
        // A release with no press of its own, such as one that began on another window, is
        // ignored.
        if (GetCapture() != window)
            return 0;
        ReleaseCapture();
        InvalidateRect(window, nullptr, TRUE);
        // Sent as a button click with the swatch's control id, so the dialog handles it as it
        // would a push button.
        SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), BN_CLICKED),
                     reinterpret_cast<LPARAM>(window));
        return 0;
    }
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

void register_swatch_class()
{
    WNDCLASSA swatch;
    // Succeeds when the class already exists, so creating many swatches registers it once.
    if (GetClassInfoA(nullptr, swatch_class_name, &swatch))
        return;
    swatch.lpfnWndProc = swatch_procedure;
    swatch.lpszClassName = swatch_class_name;
    RegisterClassA(&swatch);
}

// The low eight bits of value x 255 + 0.5, truncated (a value beyond 0..1 wraps).
uint32_t channel_bits(float value)
{
    // Example: 0.5 gives 128; 1.5 gives 383.0, which fmod turns into 127; -0.5 gives -127, and &
    // 0xFF makes that 129. NaN and infinities give 0.
    double scaled = static_cast<double>(value) * 255.0 + 0.5;
    if (!std::isfinite(scaled))
        return 0;
    // fmod keeps huge values inside int range before the cast.
    scaled = std::fmod(std::trunc(scaled), 256.0);
    return static_cast<uint32_t>(static_cast<int>(scaled) & 0xFF);
}

uint32_t color_of(const vec3& value)
{
    // Example: (1, 0, 0.5) gives 0xFF | 0 << 8 | 128 << 16, which is 0x8000FF.
    return channel_bits(value.x) | (channel_bits(value.y) << 8) | (channel_bits(value.z) << 16);
}

std::string edit_text(HWND edit)
{
    // Zeroed so a failed read yields an empty string; longer text is cut to 511 characters.
    char text[512] = {};
    GetWindowTextA(edit, text, sizeof text);
    return text;
}

std::string set_edit_text(HWND edit, const char* format, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    SetWindowTextA(edit, text);
    // Returns the text read back from the control rather than the formatted text, so a later
    // edit_text of an untouched field compares equal.
    return edit_text(edit);
}

// A decimal integer from the start of the text (after white space); 0 when
// it does not start with one. Out of range keeps the low 32 bits.
int32_t read_int(HWND edit)
{
    // Example: "4294967297" keeps its low 32 bits, 1. strtoll clamps anything past the long long
    // range, so a larger number gives -1.
    const long long value = std::strtoll(edit_text(edit).c_str(), nullptr, 10);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(value)));
}

double read_real(HWND edit)
{
    // Text with no number gives 0.0; anything after the number is ignored.
    return std::strtod(edit_text(edit).c_str(), nullptr);
}

float narrowed(double value)
{
    // A number beyond float's range becomes infinity, not undefined behaviour.
    if (std::isfinite(value) && std::fabs(value) > 3.4028234663852886e38)
        return value < 0 ? -HUGE_VALF : HUGE_VALF;
    // Inside float's range the value is converted as usual; NaN and infinities pass through.
    return static_cast<float>(value);
}

// One row step down; the row's value controls end at right.
void advance(POINT& position)
{
    position.y += dialog_layout.line_height;
}

int value_column(const POINT& position)
{
    // Every row's values start here whatever its group depth, so all rows line up. Example: x 10,
    // indent 8, max_depth 2, label_column 100 gives 136.
    return position.x + dialog_layout.indent * dialog_layout.max_depth + dialog_layout.label_column;
}

int half_height(const ktplugin_dialog_class& dialog)
{
    // Three quarters of the dialog's by, with integer division; by 16 gives 12.
    return (dialog.by * 6) / 8;
}

}  // namespace

// Colour swatch

colorswatch_class::colorswatch_class(HWND parent, const RECT& rect, int id)
{
    register_swatch_class();
    // The id travels in the menu argument as the child's control id, which GetDlgCtrlID returns in
    // the click notification.
    window_ = CreateWindowExA(0, swatch_class_name, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

void colorswatch_class::set_color(uint32_t color)
{
    // Only the three channel bytes are kept; the user data feeds the paint handler and the
    // invalidate makes it repaint.
    color_ = color & 0xFFFFFF;
    SetWindowLongPtrA(window_, GWLP_USERDATA, static_cast<LONG_PTR>(color_));
    InvalidateRect(window_, nullptr, TRUE);
}

// Base item

base_item_class::base_item_class(const char* name, const char* unit, int32_t id, int32_t index)
    : name(name ? name : ""), unit(unit ? unit : ""), id(id), index(index)
{}

base_item_class::~base_item_class() = default;

// Do-nothing defaults; each kind of item overrides only what it uses.
void base_item_class::apply(plugin_interface&) {}
void base_item_class::show_value() {}
void base_item_class::revert_to_default() {}
void base_item_class::set_right_edge(int) {}
void base_item_class::set_bottom_edge(int) {}
void base_item_class::finish_width(int) {}

void base_item_class::measure_label(ktplugin_dialog_class& dialog)
{
    // Six pixels of margin between label text and value column.
    label_width = dialog.text_width(name) + 6;
}

void base_item_class::make_label(ktplugin_dialog_class& dialog, int v, int y, int height, const std::string& text)
{
    // The label ends at v, so measure_label must already have set label_width.
    label = dialog.make_control(static_class_name, text.c_str(), SS_LEFT | SS_NOPREFIX,
                                RECT{v - label_width, y, v, y + height}, label_id);
}

void base_item_class::make_unit(ktplugin_dialog_class& dialog, int right, int y)
{
    // With no unit no control is made and the extent is left alone.
    if (unit.empty())
        return;
    const int left = right + 2;
    const int width = dialog.text_width(unit);
    const int bottom = y + half_height(dialog);
    dialog.make_control(static_class_name, unit.c_str(), SS_LEFT | SS_NOPREFIX, RECT{left, y, left + width, bottom},
                        label_id);
    dialog.include_in_extent(left + width, bottom);
}

HWND base_item_class::make_edit(ktplugin_dialog_class& dialog, int left, int right, int y)
{
    // Edits get id 0; items keep their handle in main or their own fields instead.
    return dialog.make_control(edit_class_name, "", WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                               RECT{left, y, right, y + half_height(dialog)}, 0);
}

// Yes/no

void bool_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    // The name is the checkbox caption, which is why this kind measures no label; the extra 20
    // pixels leave room for the box.
    const int width = dialog.text_width(name) + 20;
    main = dialog.make_control(button_class_name, name.c_str(), BS_AUTOCHECKBOX | WS_TABSTOP,
                               RECT{v, position.y, v + width, position.y + dialog_layout.line_height}, 0);
    // Only after main exists can show_value send to it.
    show_value();
    dialog.include_in_extent(v + width, position.y + dialog_layout.line_height);
    advance(position);
}

void bool_item_class::apply(plugin_interface& plugin)
{
    // Only BST_CHECKED counts as yes.
    plugin.set_bool_property_value(index, SendMessageA(main, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
}

void bool_item_class::show_value()
{
    SendMessageA(main, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Integer

void int_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    const int h6 = half_height(dialog);
    make_label(dialog, v, position.y, h6, name);
    // An edit 12 dialog units wide, less a 2-pixel gap.
    const int right = v + 12 * dialog.bx - 2;
    main = make_edit(dialog, v, right, position.y);
    show_value();
    dialog.include_in_extent(right, position.y + h6);
    make_unit(dialog, right, position.y);
    advance(position);
}

void int_item_class::apply(plugin_interface& plugin)
{
    plugin.set_int_property_value(index, read_int(main));
}

void int_item_class::show_value()
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    SetWindowTextA(main, text);
}

// Single and double reals: the label box is 20 pixels high.

void float_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    make_label(dialog, v, position.y, 20, name);
    const int right = v + 12 * dialog.bx - 2;
    main = make_edit(dialog, v, right, position.y);
    show_value();
    dialog.include_in_extent(right, position.y + half_height(dialog));
    make_unit(dialog, right, position.y);
    advance(position);
}

void float_item_class::apply(plugin_interface& plugin)
{
    // An edit whose text still matches what show_value read back returns the exact stored value;
    // otherwise the text is parsed and narrowed to float.
    plugin.set_float_property_value(index, edit_text(main) == shown ? value : narrowed(read_real(main)));
}

void float_item_class::show_value()
{
    // "%f" keeps six decimals, so 1e-7 shows 0.000000, and only the shown comparison in apply
    // keeps such a value from becoming 0 when left alone.
    shown = set_edit_text(main, "%f", value);
}

void double_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    make_label(dialog, v, position.y, 20, name);
    const int right = v + 12 * dialog.bx - 2;
    main = make_edit(dialog, v, right, position.y);
    show_value();
    dialog.include_in_extent(right, position.y + half_height(dialog));
    make_unit(dialog, right, position.y);
    advance(position);
}

void double_item_class::apply(plugin_interface& plugin)
{
    // As for float, but the parsed number is stored without narrowing.
    plugin.set_double_property_value(index, edit_text(main) == shown ? value : read_real(main));
}

void double_item_class::show_value()
{
    shown = set_edit_text(main, "%lf", value);
}

// Vector

void vec3_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    const int bx = dialog.bx;
    make_label(dialog, v, position.y, 20, name);
    main = make_edit(dialog, v, v + 12 * bx - 2, position.y);
    // Three edits of 12 units each in one row; x lives in main.
    y_edit = make_edit(dialog, v + 12 * bx, v + 24 * bx - 2, position.y);
    z_edit = make_edit(dialog, v + 24 * bx, v + 36 * bx - 2, position.y);
    show_value();
    const int right = v + 36 * bx - 2;
    dialog.include_in_extent(right, position.y + half_height(dialog));
    make_unit(dialog, right, position.y);
    advance(position);
}

void vec3_item_class::apply(plugin_interface& plugin)
{
    HWND edits[3] = {main, y_edit, z_edit};
    float result[3] = {value.x, value.y, value.z};
    for (int k = 0; k < 3; ++k)
        if (edit_text(edits[k]) != shown[k])
            result[k] = narrowed(read_real(edits[k]));
    plugin.set_vec3_property_value(index, vec3(result[0], result[1], result[2]));
}

void vec3_item_class::show_value()
{
    shown[0] = set_edit_text(main, "%f", value.x);
    shown[1] = set_edit_text(y_edit, "%f", value.y);
    shown[2] = set_edit_text(z_edit, "%f", value.z);
}

// Colour

rgb_item_class::~rgb_item_class()
{
    // The item owns its swatch; dialog.swatches holds the same pointer.
    delete swatch;
}

void rgb_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    const int h6 = half_height(dialog);
    make_label(dialog, v, position.y, h6, name);
    const int right = v + 12 * dialog.bx - 2;
    const int id = dialog.next_swatch();
    // One pixel taller above and below than the label, for the raised frame.
    swatch = new colorswatch_class(dialog.m_hWnd, RECT{v, position.y - 1, right, position.y + h6 + 1}, id);
    main = swatch->window();
    dialog.swatches.push_back(swatch);
    show_value();
    dialog.include_in_extent(right, position.y + h6);
    make_unit(dialog, right, position.y);
    advance(position);
}

void rgb_item_class::apply(plugin_interface& plugin)
{
    const uint32_t c = swatch->color();
    // A colour left alone comes back exact, not rounded to 8 bits a channel.
    if (c == color_of(value)) {
        plugin.set_rgb_property_value(index, value);
        return;
    }
    plugin.set_rgb_property_value(
        index, vec3((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f));
}

void rgb_item_class::show_value()
{
    swatch->set_color(color_of(value));
}

// Choice

selection_item_class::selection_item_class(const char* name, int32_t id, int32_t index, char separator)
    : valued_item_class(name, nullptr, id, index)
{
    // The label, then each choice; an empty text ends the choices.
    std::vector<std::string> texts(1);
    // Example: "Mode|Fast|Slow" with '|' gives label "Mode" and choices Fast and Slow; "Mode|A||B"
    // gives only A.
    for (char c : this->name) {
        if (c == separator)
            texts.emplace_back();
        else
            texts.back() += c;
    }
    this->name = texts[0];
    for (size_t i = 1; i < texts.size() && !texts[i].empty(); ++i)
        choices.push_back(texts[i]);
}

void selection_item_class::measure_label(ktplugin_dialog_class& dialog)
{
    label_width = dialog.text_width(name) + 6;
}

void selection_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    const int h6 = half_height(dialog);
    make_label(dialog, v, position.y, h6, name);
    int widest = 0;
    for (const std::string& choice : choices)
        widest = std::max(widest, dialog.text_width(choice));
    main = dialog.make_control(combo_box_class_name, "", CBS_DROPDOWNLIST | WS_TABSTOP,
                               RECT{v, position.y - dialog.by / 8, v + widest + 30, position.y + 20 * h6}, 0);
    for (const std::string& choice : choices) {
        const LRESULT added = SendMessageA(main, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.c_str()));
        // A negative result is a failed add; it aborts the build with an error.
        if (added < 0)
            throw zolve_error(414, "plugin", 1964);
    }
    // Example: three choices and value 5 mark the row kept; it shows choice 0 and remembers 5.
    kept_out_of_range = value < 0 || value >= static_cast<int32_t>(choices.size());
    out_of_range_value = value;
    if (kept_out_of_range)
        value = 0;
    show_value();
    dialog.include_in_extent(v + widest + 30, position.y + h6);
    advance(position);
}

void selection_item_class::apply(plugin_interface& plugin)
{
    const int32_t chosen = static_cast<int32_t>(SendMessageA(main, CB_GETCURSEL, 0, 0));
    // Left on choice 0, the row stores 5 back; any other pick stores its index.
    plugin.set_selection_property_value(index, kept_out_of_range && chosen == value ? out_of_range_value : chosen);
}

void selection_item_class::show_value()
{
    SendMessageA(main, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

// Text, wide (type 7) or narrow (type 11)

void string_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int v = value_column(position);
    const int h6 = half_height(dialog);
    make_label(dialog, v, position.y, h6, name);
    // Narrow rows get a short edit, yet the extent below always reserves the wide width.
    main = make_edit(dialog, v, v + (narrow ? 12 : 36) * dialog.bx - 2, position.y);
    show_value();
    dialog.include_in_extent(v + 36 * dialog.bx - 2, position.y + h6);
    advance(position);
}

void string_item_class::apply(plugin_interface& plugin)
{
    const std::string text = edit_text(main);
    // The text is stored as shown, up to 511 characters.
    plugin.set_string_property_value(index, text.c_str());
}

void string_item_class::show_value()
{
    SetWindowTextA(main, value.c_str());
}

// Groups: a frame around the rows up to the matching end, indented per level.

void group_begin_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    const int bx = dialog.bx, by = dialog.by;
    // Indented by the depth before this group opens, so its frame encloses its deeper rows.
    const int left = position.x + dialog_layout.indent * dialog_layout.depth;
    const int title_left = left + (bx * 6) / 4;
    const int title_right = left + (bx * 8) / 4 + dialog.text_width(name);
    frame.left = left + (bx * 3) / 4;
    frame.top = position.y + by / 4;
    // A small placeholder frame; set_right_edge and set_bottom_edge give its real size later.
    frame.right = left + 10;
    frame.bottom = frame.top + 10;
    label = dialog.make_control(static_class_name, name.c_str(), SS_CENTER | SS_NOPREFIX,
                                RECT{title_left, position.y, title_right, position.y + by}, label_id);
    main = dialog.make_control(static_class_name, "", SS_ETCHEDFRAME, frame, 0);
    position.y += (dialog_layout.line_height / 4) * 3;
    ++dialog_layout.depth;
    // Pushed so the matching end item can set this frame's bottom and pop it.
    dialog_layout.open_groups.push_back(this);
}

void group_begin_item_class::set_right_edge(int right)
{
    frame.right = right;
    MoveWindow(main, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

void group_begin_item_class::set_bottom_edge(int bottom)
{
    frame.bottom = bottom;
    MoveWindow(main, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

void group_begin_item_class::finish_width(int right)
{
    // Each level pulls the frame in by indent plus 4; example: right 300, indent 8, depth 1 gives
    // 288. Depth then rises for the rows inside.
    set_right_edge(right - dialog_layout.indent * dialog_layout.depth - 4);
    ++dialog_layout.depth;
}

void group_end_item_class::create_controls(POINT& position, ktplugin_dialog_class& dialog)
{
    // Depth drops even when no group is open; then only the depth changes.
    --dialog_layout.depth;
    if (!dialog_layout.open_groups.empty()) {
        dialog_layout.open_groups.back()->set_bottom_edge(position.y + dialog.by / 8);
        dialog_layout.open_groups.pop_back();
    }
    // The extent's bottom is set to this row, replacing what earlier rows set.
    dialog.extent.bottom = position.y;
    position.y += dialog_layout.line_height / 2;
}

void group_end_item_class::finish_width(int)
{
    // Undoes the rise made by the matching group begin's finish_width.
    --dialog_layout.depth;
}
