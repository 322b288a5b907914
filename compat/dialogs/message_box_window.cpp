/*
 * Shows a message box as a modal dialog window. show_box picks an owner, echoes the text to
 * standard error when windows are not shown, and runs the box on the owner's thread, waiting
 * through call_on_thread when that is another thread. show_on_this_thread creates an empty dialog,
 * and lay_out then wraps the text, creates the text control and buttons, and sizes and centres the
 * window. The type is then handed to initialise_dialog. box_procedure keeps the lparam of
 * WM_INITDIALOG as the window's user data and reads it back to decide which commands end the box
 * and which icon to paint.
 */
#include "compat/dialogs/message_box_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "compat/CWinApp.h"
#include "compat/CWinThread.h"
#include "compat/CWnd.h"
#include "compat/controls/button.h"
#include "compat/controls/control_paint.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/static_control.h"
#include "compat/dialogs/dialog_window.h"
#include "compat/gdi/gdi.h"
#include "compat/input_focus.h"
#include "compat/message_box.h"
#include "compat/handed_calls.h"
#include "compat/presenter.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

// A button's command id, which is also the box's answer, and its label, where '&' marks the access
// key.
struct box_button {
    int id;
    const char* text;
};

// Only the type's button bits count; any button set other than the three named here, the retry and
// abort ones included, gets OK alone.
std::vector<box_button> buttons_of(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    default: return {{IDOK, "OK"}};
    }
}

// The box's measures in pixels.
constexpr int margin = 12;
constexpr int icon_size = 32;
constexpr int icon_gap = 12;
constexpr int button_width = 75;
constexpr int button_height = 23;
constexpr int button_gap = 6;
// widest_text caps a wrapped line's width; narrowest_client is the least client width, even for a
// short text and one button.
constexpr int widest_text = 480;
constexpr int narrowest_client = 180;

// The text in lines no wider than the width: broken at blanks, and inside a
// word only when the word alone is wider (a long path).
std::vector<std::string> wrapped_lines(HWND window, const std::string& text, int width)
{
    auto fits = [&](const std::string& line) {
        return control_text_width(window, line.c_str(), static_cast<int>(line.size())) <= width;
    };
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        // Each line feed starts its own paragraph, so an empty paragraph gives an empty line; a
        // "\r" before it is dropped, so CRLF text wraps like LF text.
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        std::string line;
        size_t at = 0;
        // A word joins the line while the line still fits; otherwise the line is closed and the
        // word starts the next one. With room for ten characters, "one two three four" gives "one
        // two" and "three four". Runs of blanks give empty words, so spacing inside a line is
        // kept.
        while (at <= paragraph.size()) {
            size_t blank = paragraph.find(' ', at);
            std::string word = paragraph.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
            std::string candidate = line.empty() ? word : line + " " + word;
            if (fits(candidate)) {
                line = candidate;
            } else {
                if (!line.empty())
                    lines.push_back(line);
                line.clear();
                // A word wider than the box goes in pieces, never inside a UTF-8 character.
                while (!fits(word)) {
                    // The piece is the longest prefix found by stepping back byte by byte from one
                    // byte short of the whole word, then moved back to a character start; the rest
                    // of the word is measured again.
                    size_t cut = word.size() - 1;
                    while (cut > 1 && !fits(word.substr(0, cut)))
                        --cut;
                    while (cut > 1 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
                        --cut;
                    lines.push_back(word.substr(0, cut));
                    word.erase(0, cut);
                }
                line = word;
            }
            if (blank == std::string::npos)
                break;
            at = blank + 1;
        }
        // The last line of each paragraph is kept even when empty, so a blank line in the text
        // stays blank in the box.
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Trailing empty lines (texts ending in a line feed) take no room.
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

UINT box_type(HWND dialog)
{
    // box_procedure stores the type here at WM_INITDIALOG, so commands and painting read the
    // button set and the icon from the window itself.
    return static_cast<UINT>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

// Draws the icon in a 32-pixel square at the top-left margin: a triangle for a warning and a
// filled circle otherwise, then a cross for an error or a centred glyph for the rest. Icon values
// not named here get the default look with "i".
void paint_icon(HDC dc, UINT icon)
{
    const int left = margin, top = margin;
    const RECT area{left, top, left + icon_size, top + icon_size};
    COLORREF fill = RGB(0, 80, 200);
    COLORREF mark = RGB(255, 255, 255);
    const char* glyph = "i";
    switch (icon) {
    case MB_ICONERROR: fill = RGB(210, 30, 30), glyph = nullptr; break;
    case MB_ICONQUESTION: glyph = "?"; break;
    case MB_ICONWARNING: fill = RGB(250, 200, 0), mark = RGB(0, 0, 0), glyph = "!"; break;
    default: break;
    }
    HPEN outline = CreatePen(PS_SOLID, 1, icon == MB_ICONWARNING ? RGB(120, 80, 0) : fill);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ old_pen = SelectObject(dc, outline);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    if (icon == MB_ICONWARNING) {
        const POINT corners[3] = {{left + icon_size / 2, top + 1},
                                  {left + icon_size - 1, top + icon_size - 2},
                                  {left, top + icon_size - 2}};
        Polygon(dc, corners, 3);
    } else {
        Ellipse(dc, area.left, area.top, area.right, area.bottom);
    }
    // Each GDI object made here is selected out before it is deleted, which leaves the DC with its
    // old pen, brush and font.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
    DeleteObject(outline);
    if (!glyph) {
        // A white cross for an error.
        HPEN cross = CreatePen(PS_SOLID, 4, mark);
        old_pen = SelectObject(dc, cross);
        // With left and top at 12, the strokes run from (22,22) to (34,34) and from (34,22) to
        // (22,34).
        MoveToEx(dc, left + 10, top + 10, nullptr);
        LineTo(dc, left + icon_size - 10, top + icon_size - 10);
        MoveToEx(dc, left + icon_size - 10, top + 10, nullptr);
        LineTo(dc, left + 10, top + icon_size - 10);
        SelectObject(dc, old_pen);
        DeleteObject(cross);
        return;
    }
    // A negative height asks for a character height of 22 pixels, inside the 32-pixel square.
    HFONT font = CreateFontA(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, mark);
    RECT place = area;
    if (icon == MB_ICONWARNING)
        place.top += 5;
    DrawTextA(dc, glyph, 1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old_font);
    DeleteObject(font);
}

// Both the procedure and show_on_this_thread use this, so only the type's listed buttons can
// answer.
bool has_button(UINT type, int id)
{
    for (const box_button& button : buttons_of(type))
        if (button.id == id)
            return true;
    return false;
}

INT_PTR box_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    // lparam is the type given to initialise_dialog. Returning TRUE lets the dialog code give the
    // default focus.
    case WM_INITDIALOG: SetWindowLongPtrA(dialog, GWLP_USERDATA, lparam); return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wparam);
        const UINT type = box_type(dialog);
        if (has_button(type, id))
            EndDialog(dialog, id);
        else if (id == IDCANCEL && (type & MB_TYPEMASK) == MB_OK)
            EndDialog(dialog, IDOK);  // Escape or the close box of a box of OK alone
        // Other commands are swallowed; in a Yes and No box, for one, Escape does nothing.
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(dialog, &paint);
        if (dc) {
            RECT client;
            GetClientRect(dialog, &client);
            // Each paint fills the whole client with one fixed face colour and draws the icon on
            // top of it.
            HBRUSH face = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
            FillRect(dc, &client, face);
            DeleteObject(face);
            const UINT icon = box_type(dialog) & MB_ICONMASK;
            if (icon)
                paint_icon(dc, icon);
        }
        EndPaint(dialog, &paint);
        return TRUE;
    }
    // FALSE leaves every other message to the dialog's default handling.
    default: return FALSE;
    }
}

// Lays out the text and buttons and sizes the box around them, centred on its owner.
void lay_out(HWND dialog, const std::string& text, UINT type)
{
    const bool icon = (type & MB_ICONMASK) != 0;
    const int text_left = icon ? margin + icon_size + icon_gap : margin;
    // Measuring the wrapped lines makes text_width the widest line actually shown.
    const std::vector<std::string> lines = wrapped_lines(dialog, text, widest_text);
    std::string shown;
    int text_width = 0;
    for (const std::string& line : lines) {
        if (&line != &lines.front())
            shown += '\n';
        shown += line;
        text_width = std::max(text_width, control_text_width(dialog, line.c_str(), static_cast<int>(line.size())));
    }
    const int line_height = control_text_height(dialog);
    const int text_height = line_height * static_cast<int>(lines.size());
    // A short text stands level with the middle of the icon.
    const int text_top = icon && text_height < icon_size ? margin + (icon_size - text_height) / 2 : margin;
    const int content_bottom = std::max(text_top + text_height, icon ? margin + icon_size : 0);

    const std::vector<box_button> buttons = buttons_of(type);
    const int row_width =
        static_cast<int>(buttons.size()) * button_width + (static_cast<int>(buttons.size()) - 1) * button_gap;
    // With Yes, No and Cancel the row is 3*75+2*6 = 237, so the client is at least 237+24 = 261
    // wide, and the row starts at (client_width-237)/2 to be centred.
    const int client_width =
        std::max({narrowest_client, text_left + text_width + 4 + margin, row_width + 2 * margin});
    const int buttons_top = content_bottom + 16;
    const int client_height = buttons_top + button_height + margin;

    // The text goes into a single static control as lines joined by line feeds, 4 pixels wider
    // than the widest line. SS_NOPREFIX keeps an '&' in the text from marking an access key.
    CreateWindowExA(0, "Static", shown.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, text_left, text_top,
                    text_width + 4, text_height, dialog, reinterpret_cast<HMENU>(uintptr_t(message_box_text_id)),
                    nullptr, nullptr);
    int x = (client_width - row_width) / 2;
    bool first = true;
    for (const box_button& button : buttons) {
        // The first button is the default one and starts the tab group, so Enter answers with it.
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (first ? WS_GROUP | BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        CreateWindowExA(0, "Button", button.text, style, x, buttons_top, button_width, button_height, dialog,
                        reinterpret_cast<HMENU>(uintptr_t(button.id)), nullptr, nullptr);
        x += button_width + button_gap;
        first = false;
    }

    RECT frame, client;
    GetWindowRect(dialog, &frame);
    GetClientRect(dialog, &client);
    // The border sizes come from the still-small window's frame and client rectangles and are
    // added to the wanted client size; a frame 8 wider than its client and a client 261 wide give
    // a window 269 wide.
    const int width = rect_width(frame) - rect_width(client) + client_width;
    const int height = rect_height(frame) - rect_height(client) + client_height;
    const RECT place = centred_on_owner(GetWindow(dialog, GW_OWNER), width, height);
    SetWindowPos(dialog, nullptr, place.left, place.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window the box belongs to: the one its asker named, else the active
// one of this thread, else the main window.
HWND owner_for_box()
{
    if (HWND named = box_owner(); named && IsWindow(named))
        return named;
    if (HWND active = GetActiveWindow())
        return active;
    CWinApp* application = AfxGetApp();
    if (application && application->m_pMainWnd && IsWindow(application->m_pMainWnd->m_hWnd))
        return application->m_pMainWnd->m_hWnd;
    return nullptr;
}

int show_on_this_thread(const std::string& shown, UINT type)
{
    HWND owner = owner_for_box();
    CWinApp* application = AfxGetApp();
    // The caption is the application's name, or empty when there is none.
    const char* caption = application && application->m_pszAppName ? application->m_pszAppName : "";
    // The window starts at the narrowest width and a height of 60; lay_out resizes it once its
    // content is measured.
    HWND dialog = create_dialog_window_of_size(caption, narrowest_client, 60, owner, box_procedure, 0);
    // When no window can be made, the answer is IDCANCEL.
    if (!dialog)
        return IDCANCEL;
    lay_out(dialog, shown, type);
    initialise_dialog(dialog, static_cast<LPARAM>(type));
    show_dialog(dialog);
    // The box is brought forward only if it still exists after show_dialog.
    if (IsWindow(dialog))
        SetForegroundWindow(dialog);
    const INT_PTR result = run_dialog_modally(dialog);
    // Once the modal loop ends, activation goes back to the owner if it still exists.
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    // Any loop result that is not one of the type's buttons becomes IDCANCEL.
    return has_button(type, static_cast<int>(result)) ? static_cast<int>(result) : IDCANCEL;
}

}  // namespace

message_box_window_sink& message_box_window_sink::instance()
{
    // One sink for the whole program, made on first use and kept until exit.
    static message_box_window_sink sink;
    return sink;
}

int message_box_window_sink::show_box(const char* text, UINT type)
{
    // A null text shows as an empty box.
    const std::string shown = text ? text : "";
    if (!current_presenter().shows_windows()) {
        std::fputs(shown.c_str(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    HWND owner = owner_for_box();
    // A null owner gives thread 0, and the box then runs on this thread.
    const DWORD owner_thread = owner ? GetWindowThreadProcessId(owner, nullptr) : 0;
    if (owner && owner_thread != GetCurrentThreadId()) {
        // Windows belong to the interface thread: a box of another thread (a
        // rendering's) is shown there while this one waits for the answer.
        int answer = IDCANCEL;
        // answer is captured by reference and stays IDCANCEL unless the box ran; a false result
        // from call_on_thread falls through to the standard-error path.
        if (call_on_thread(owner_thread, [&] { answer = show_on_this_thread(shown, type); }))
            return answer;
        // That thread is gone: the text stays on standard error.
        if (current_presenter().shows_windows()) {
            std::fputs(shown.c_str(), stderr);
            std::fputc('\n', stderr);
        }
        // With no box to ask, a box of OK alone answers IDOK and every other type IDCANCEL.
        return (type & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    }
    return show_on_this_thread(shown, type);
}
