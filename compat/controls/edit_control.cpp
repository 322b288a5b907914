/*
 * Runs an edit control over the window's own text string and an edit_state holding caret, anchor,
 * undo copy, modified flag, limit and drag flag. Each change made by the user or by EM_REPLACESEL
 * goes through replace_selection, and undo swaps texts; both write with DefWindowProcA's
 * WM_SETTEXT, so the control's own WM_SETTEXT reset is skipped. Offsets are bytes of UTF-8 text,
 * lines end at CR LF, and caret steps pass a whole line break or character. Keys, typed characters
 * and mouse messages move caret and selection or call the clipboard; painting draws field, lines,
 * highlight and a one-pixel caret.
 */
#include "compat/controls/edit_control.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compat/clipboard/clipboard.h"
#include "compat/controls/control_paint.h"
#include "compat/controls/control_state.h"
#include "compat/controls/dialog_codes.h"
#include "compat/def_window_proc.h"
#include "compat/gdi/gdi_types.h"
#include "compat/global_memory.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/surface_paint.h"
#include "compat/utf8_text.h"
#include "compat/window_attributes.h"
#include "compat/window_handle.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"

namespace {

// Pixels between the field's left edge and the text; a multi-line edit also keeps it above the
// first line.
constexpr int text_margin = 2;

// Measured on every call, since WM_SETFONT can change the font; every line has this height.
int line_height(HWND window)
{
    return control_text_height(window);
}

struct edit_state : control_state {
    size_t caret = 0;
    size_t anchor = 0;  // the selection runs between anchor and caret
    std::string undo_text;
    bool can_undo = false;
    bool modified = false;
    // In bytes; EM_LIMITTEXT with 0 sets 0x7FFFFFFE, EM_EXLIMITTEXT with 0 sets 65536.
    size_t limit = 30000;
    // Set by WM_LBUTTONDOWN, cleared by button up or loss of capture; mouse moves drag the caret
    // only while set.
    bool selecting = false;  // the mouse is held
};

DWORD style_of(HWND window)
{
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

bool multiline(HWND window)
{
    return (style_of(window) & ES_MULTILINE) != 0;
}

// A reference into the window's text: after the text is rewritten it shows the new contents.
const std::string& text_of(HWND window)
{
    return window->text;
}

size_t selection_start(const edit_state& state)
{
    return std::min(state.caret, state.anchor);
}

size_t selection_end(const edit_state& state)
{
    return std::max(state.caret, state.anchor);
}

// Start offsets of every line.
std::vector<size_t> line_starts(const std::string& text)
{
    // Example: "ab\r\ncd" gives {0, 4}; "ab\r\n" also gives {0, 4}, its last line empty.
    std::vector<size_t> starts{0};
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        starts.push_back(at + 2);
    return starts;
}

size_t line_of(const std::string& text, size_t offset)
{
    std::vector<size_t> starts = line_starts(text);
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
}

size_t line_length(const std::string& text, size_t line_start)
{
    size_t end = text.find("\r\n", line_start);
    // The length leaves out the CR LF; the last line runs to the end of the text.
    return (end == std::string::npos ? text.size() : end) - line_start;
}

// Replaces the selection by `insert` as the user (or EM_REPLACESEL) does.
bool continuation_byte(const std::string& text, size_t i)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence; an index past the end counts as none.
    return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}

void replace_selection(HWND window, edit_state& state, std::string insert, bool keep_undo = true)
{
    DWORD style = style_of(window);
    if (!multiline(window)) {
        // A single-line edit keeps the first line of what is pasted.
        size_t cut = insert.find_first_of("\r\n");
        if (cut != std::string::npos)
            insert.erase(cut);
    }
    if (style & ES_UPPERCASE)
        std::transform(insert.begin(), insert.end(), insert.begin(),
                       [](unsigned char c) { return std::toupper(c); });
    if (style & ES_LOWERCASE)
        std::transform(insert.begin(), insert.end(), insert.begin(),
                       [](unsigned char c) { return std::tolower(c); });
    std::string text = text_of(window);
    size_t start = selection_start(state);
    size_t end = selection_end(state);
    // Room is the limit less the text that stays once the selection is removed, never below 0.
    // Example: limit 10, text 8 bytes, 3 selected: 5 stay, room 5.
    size_t room = state.limit - std::min(state.limit, text.size() - (end - start));
    if (insert.size() > room) {
        // Not inside a character's UTF-8 sequence.
        while (room > 0 && continuation_byte(insert, room))
            --room;
        insert.resize(room);
        notify_parent(window, EN_MAXTEXT);
    }
    // Nothing to insert and nothing selected, e.g. Backspace at offset 0: no undo copy, no change
    // and no notices.
    if (insert.empty() && start == end)
        return;
    if (keep_undo) {
        state.undo_text = text;
        state.can_undo = true;
    }
    text.replace(start, end - start, insert);
    // Called directly rather than sent, so the WM_SETTEXT case below, which resets caret, undo and
    // modified, is not run.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The caret ends after the inserted text, with nothing selected.
    state.caret = state.anchor = start + insert.size();
    state.modified = true;
    repaint_control(window);
    notify_parent(window, EN_UPDATE);
    notify_parent(window, EN_CHANGE);
}

void set_selection(HWND window, edit_state& state, long start, long end)
{
    size_t size = text_of(window).size();
    // A negative start collapses the selection at the caret and ignores end; a negative end
    // selects to the text's end. Example: EM_SETSEL(0, -1) selects everything.
    if (start < 0) {
        state.anchor = state.caret;  // no selection, the caret stays
    } else {
        size_t from = std::min<size_t>(static_cast<size_t>(start), size);
        size_t to = end < 0 ? size : std::min<size_t>(static_cast<size_t>(end), size);
        state.anchor = from;
        // Start and end are clamped to the text; an end below start leaves the caret before the
        // anchor, and the selection still runs from the smaller to the larger.
        state.caret = to;
    }
    repaint_control(window);
}

std::string selected_text(HWND window, const edit_state& state)
{
    return text_of(window).substr(selection_start(state), selection_end(state) - selection_start(state));
}

void copy_selection(HWND window, const edit_state& state)
{
    // A password edit never copies, so its text cannot be read through the clipboard.
    if (selection_start(state) == selection_end(state) || (style_of(window) & ES_PASSWORD))
        return;
    std::string text = selected_text(window, state);
    if (!OpenClipboard(window))
        return;
    EmptyClipboard();
    // One byte more for the terminating zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block) {
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // When the clipboard refuses the block it is freed here; when accepted, the clipboard owns
        // it.
        if (!SetClipboardData(CF_TEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
}

void paste(HWND window, edit_state& state)
{
    if (!OpenClipboard(window))
        return;
    std::string text;
    if (HGLOBAL block = GetClipboardData(CF_TEXT)) {
        const char* data = static_cast<const char*>(GlobalLock(block));
        if (data)
            text.assign(data, strnlen(data, GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    // An empty clipboard leaves the selection as it is.
    if (!text.empty())
        replace_selection(window, state, text);
}

bool read_only(HWND window)
{
    return (style_of(window) & ES_READONLY) != 0;
}

// The caret moved by a key; with Shift the selection grows, else it collapses.
void move_caret(HWND window, edit_state& state, size_t to)
{
    state.caret = std::min(to, text_of(window).size());
    // GetKeyState is negative while a key is down, so >= 0 means Shift is up.
    if (GetKeyState(VK_SHIFT) >= 0)
        state.anchor = state.caret;
    repaint_control(window);
}

// A line break and a character's whole UTF-8 sequence are one step: a caret
// inside a sequence would cut the character in two.
size_t offset_left(const std::string& text, size_t caret)
{
    // Up to three continuation bytes are passed, a UTF-8 sequence being at most four bytes.
    if (caret >= 2 && text.compare(caret - 2, 2, "\r\n") == 0)
        return caret - 2;
    size_t left = caret > 0 ? caret - 1 : 0;
    for (size_t back = 0; back < 3 && left > 0 && continuation_byte(text, left); ++back)
        --left;
    return left;
}

size_t offset_right(const std::string& text, size_t caret)
{
    if (text.compare(caret, 2, "\r\n") == 0)
        return caret + 2;
    size_t right = std::min(caret + 1, text.size());
    for (size_t ahead = 0; ahead < 3 && continuation_byte(text, right); ++ahead)
        ++right;
    return right;
}

size_t offset_vertical(const std::string& text, size_t caret, int lines)
{
    std::vector<size_t> starts = line_starts(text);
    size_t line = line_of(text, caret);
    // The column is in bytes from the line's start.
    size_t column = caret - starts[line];
    long target = static_cast<long>(line) + lines;
    // Up on the first line or down on the last stays on that line.
    target = std::clamp<long>(target, 0, static_cast<long>(starts.size()) - 1);
    size_t start = starts[static_cast<size_t>(target)];
    // A column past the target line's end lands at its end. Example: column 5 moving to a line of
    // length 2 gives column 2.
    return start + std::min(column, line_length(text, start));
}

LRESULT key_down(HWND window, edit_state& state, WPARAM key)
{
    const std::string& text = text_of(window);
    bool control = GetKeyState(VK_CONTROL) < 0;
    // Computed before the switch for Home and End.
    size_t line_start = line_starts(text)[line_of(text, state.caret)];
    switch (key) {
    case VK_LEFT: move_caret(window, state, offset_left(text, state.caret)); return 0;
    case VK_RIGHT: move_caret(window, state, offset_right(text, state.caret)); return 0;
    case VK_UP:
    case VK_DOWN:
        if (multiline(window))
            move_caret(window, state, offset_vertical(text, state.caret, key == VK_UP ? -1 : 1));
        return 0;
    case VK_HOME: move_caret(window, state, control ? 0 : line_start); return 0;
    case VK_END:
        move_caret(window, state, control ? text.size() : line_start + line_length(text, line_start));
        return 0;
    case VK_DELETE:
        if (read_only(window))
            return 0;
        // Shift+Delete cuts.
        if (GetKeyState(VK_SHIFT) < 0) {
            SendMessageA(window, WM_CUT, 0, 0);
            return 0;
        }
        if (selection_start(state) == selection_end(state))
            state.anchor = offset_right(text, state.caret);
        replace_selection(window, state, "");
        return 0;
    case VK_INSERT:
        // Ctrl+Insert copies, Shift+Insert pastes.
        if (control)
            SendMessageA(window, WM_COPY, 0, 0);
        else if (GetKeyState(VK_SHIFT) < 0)
            SendMessageA(window, WM_PASTE, 0, 0);
        return 0;
    default: return DefWindowProcA(window, WM_KEYDOWN, key, 0);
    }
}

LRESULT character(HWND window, edit_state& state, WPARAM code)
{
    switch (code) {
    // Ctrl+letter arrives as a control code; these are handled before the read-only test, so
    // select-all and copy work in a read-only edit.
    case 1:  // Ctrl+A
        set_selection(window, state, 0, -1);
        return 0;
    case 3:  // Ctrl+C
        SendMessageA(window, WM_COPY, 0, 0);
        return 0;
    case 22:  // Ctrl+V
        SendMessageA(window, WM_PASTE, 0, 0);
        return 0;
    case 24:  // Ctrl+X
        SendMessageA(window, WM_CUT, 0, 0);
        return 0;
    case 26:  // Ctrl+Z
        SendMessageA(window, WM_UNDO, 0, 0);
        return 0;
    default: break;
    }
    if (read_only(window))
        return 0;
    if (code == VK_BACK) {
        if (selection_start(state) == selection_end(state))
            state.anchor = offset_left(text_of(window), state.caret);
        replace_selection(window, state, "");
        return 0;
    }
    if (code == '\r') {
        // Enter adds CR LF in a multi-line edit; a single-line edit ignores it.
        if (multiline(window))
            replace_selection(window, state, "\r\n");
        return 0;
    }
    // Other control characters are dropped; Tab is typed only in a multi-line edit.
    if (code < 32 && code != '\t')
        return 0;
    if (code == '\t' && !multiline(window))
        return 0;
    // ES_NUMBER lets only ASCII digits be typed.
    if ((style_of(window) & ES_NUMBER) && (code < '0' || code > '9'))
        return 0;
    // A typed character is a code point; the text keeps its UTF-8 bytes.
    replace_selection(window, state, utf8_of_code_point(static_cast<uint32_t>(code)));
    return 0;
}

// What is shown of the text: a password edit shows stars.
std::string shown_text(HWND window)
{
    const std::string& text = text_of(window);
    // One star per byte, so offsets in the shown text match the real text; a multi-byte character
    // shows several stars.
    return (style_of(window) & ES_PASSWORD) ? std::string(text.size(), '*') : text;
}

// Pixels from the line's start to the column.
int width_to(HWND window, const std::string& shown, size_t line_start, size_t column)
{
    // Width of the first `column` bytes of the line.
    return control_text_width(window, shown.c_str() + line_start, static_cast<int>(column));
}

size_t offset_at(HWND window, POINT point)
{
    std::string shown = shown_text(window);
    std::vector<size_t> starts = line_starts(shown);
    size_t line = multiline(window)
                      ? static_cast<size_t>(std::max<LONG>(0, (point.y - text_margin) / line_height(window)))
                      : 0;
    line = std::min(line, starts.size() - 1);
    size_t length = line_length(shown, starts[line]);
    // The column whose left edge is nearest the point.
    size_t best = 0;
    // Column 0 starts the search; a tie keeps the earlier column.
    int best_distance = std::abs(static_cast<int>(point.x) - text_margin);
    for (size_t column = 1; column <= length; ++column) {
        int distance =
            std::abs(static_cast<int>(point.x) - text_margin - width_to(window, shown, starts[line], column));
        if (distance < best_distance) {
            best = column;
            best_distance = distance;
        }
    }
    return starts[line] + best;
}

bool word_break(char c)
{
    // The blanks that end a word for select_word.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A double-click selects the word at the offset: the characters between
// blanks, a number with its sign and point whole.
void select_word(HWND window, edit_state& state, size_t at)
{
    const std::string& text = text_of(window);
    size_t start = std::min(at, text.size());
    size_t end = start;
    // Example: in "ab cd", a double-click at offset 2, the space, selects "ab"; the scan stops at
    // the blank on the right at once.
    while (start > 0 && !word_break(text[start - 1]))
        --start;
    while (end < text.size() && !word_break(text[end]))
        ++end;
    state.anchor = start;
    state.caret = end;
    repaint_control(window);
}

void paint(HWND window, const edit_state& state)
{
    // Made first so the whole client is damaged when it goes out of scope.
    control_paint painter(window);
    RECT client = painter.client();
    painter.field(client);
    std::string shown = shown_text(window);
    std::vector<size_t> starts = line_starts(shown);
    bool focused = GetFocus() == window;
    // Without focus the selection is hidden unless ES_NOHIDESEL is set.
    bool show_selection = focused || (style_of(window) & ES_NOHIDESEL);
    bool grey = !IsWindowEnabled(window);
    // A single line sits in the middle of the field; lines of a multi-line edit from the top.
    LONG first_top = multiline(window) ? text_margin : (client.bottom - line_height(window)) / 2;
    for (size_t line = 0; line < starts.size(); ++line) {
        LONG top = first_top + static_cast<LONG>(line) * line_height(window);
        size_t length = line_length(shown, starts[line]);
        // The selection's overlap with this line, its line break left out; begin >= end means no
        // highlight here.
        size_t begin = std::max(starts[line], selection_start(state));
        size_t end = std::min(starts[line] + length, selection_end(state));
        if (show_selection && begin < end)
            painter.fill(RECT{text_margin + width_to(window, shown, starts[line], begin - starts[line]), top,
                              text_margin + width_to(window, shown, starts[line], end - starts[line]),
                              top + line_height(window)},
                         selection_colour_pixel);
        RECT place{text_margin, top, client.right - text_margin, top + line_height(window)};
        // The whole line is drawn first; the selected part is then drawn again in the field colour
        // over the navy fill.
        painter.text(place, shown.c_str() + starts[line], static_cast<int>(length),
                     DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, grey);
        if (show_selection && begin < end) {
            // The selected part again, light on the selection.
            RECT selected{text_margin + width_to(window, shown, starts[line], begin - starts[line]), top,
                          client.right, top + line_height(window)};
            painter.text(selected, shown.c_str() + begin, static_cast<int>(end - begin),
                         DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, false, field_colour_pixel);
        }
    }
    // The caret is drawn only when focused and editable, one pixel wide at its column.
    if (focused && !read_only(window)) {
        size_t line = line_of(shown, state.caret);
        LONG x = text_margin + width_to(window, shown, starts[line], state.caret - starts[line]);
        LONG top = first_top + static_cast<LONG>(line) * line_height(window);
        painter.fill(RECT{x, top, x + 1, top + line_height(window)}, dark_colour_pixel);
    }
}

}  // namespace

LRESULT edit_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Font messages are answered before the state is looked up, so they work even without state.
    if (LRESULT answer = 0; answer_font_message(window, message, wparam, lparam, answer))
        return answer;
    edit_state* state = state_of<edit_state>(window);
    // Before WM_CREATE attaches the state, and after WM_NCDESTROY frees it, messages go to the
    // default procedure.
    if (!state && message != WM_NCCREATE && message != WM_CREATE)
        return DefWindowProcA(window, message, wparam, lparam);
    switch (message) {
    case WM_CREATE: attach_control_state(window, new edit_state); return 0;
    // Breaks rather than returning, so the default procedure also sees WM_NCDESTROY.
    case WM_NCDESTROY: free_control_state(window); break;
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // A multi-line ES_WANTRETURN edit asks for every key so Enter reaches it.
        if (multiline(window) && (style_of(window) & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETTEXT: {
        // Text set from outside resets caret, undo and modified flag, unlike edits made by the
        // user.
        LRESULT result = DefWindowProcA(window, message, wparam, lparam);
        state->caret = state->anchor = 0;
        state->can_undo = false;
        state->modified = false;
        repaint_control(window);
        notify_parent(window, EN_UPDATE);
        notify_parent(window, EN_CHANGE);
        return result;
    }
    case EM_GETSEL: {
        DWORD start = static_cast<DWORD>(selection_start(*state));
        DWORD end = static_cast<DWORD>(selection_end(*state));
        if (wparam)
            *reinterpret_cast<DWORD*>(wparam) = start;
        if (lparam)
            *reinterpret_cast<DWORD*>(lparam) = end;
        // The packed answer keeps only the low 16 bits of each offset; the pointers get the full
        // values.
        return MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL:
        // Cast through int so -1 passed as a WPARAM arrives as -1.
        set_selection(window, *state, static_cast<long>(static_cast<int>(wparam)),
                      static_cast<long>(static_cast<int>(lparam)));
        return 0;
    // Nothing scrolls here; TRUE is answered.
    case EM_SCROLLCARET: return TRUE;
    case EM_REPLACESEL:
        // A non-zero wparam keeps an undo copy.
        replace_selection(window, *state, lparam ? reinterpret_cast<const char*>(lparam) : "", wparam != 0);
        return 0;
    case EM_GETMODIFY: return state->modified;
    case EM_SETMODIFY: state->modified = wparam != 0; return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(line_starts(text_of(window)).size());
    case EM_LINEINDEX: {
        std::vector<size_t> starts = line_starts(text_of(window));
        // A negative line means the caret's line; a line past the last gives -1.
        long line = static_cast<int>(wparam);
        if (line < 0)
            line = static_cast<long>(line_of(text_of(window), state->caret));
        return line < static_cast<long>(starts.size())
                   ? static_cast<LRESULT>(starts[static_cast<size_t>(line)])
                   : -1;
    }
    case EM_LINELENGTH: {
        const std::string& text = text_of(window);
        size_t offset = std::min<size_t>(
            static_cast<size_t>(static_cast<int>(wparam) < 0 ? state->caret : wparam), text.size());
        return static_cast<LRESULT>(line_length(text, line_starts(text)[line_of(text, offset)]));
    }
    case EM_LINEFROMCHAR: {
        const std::string& text = text_of(window);
        size_t offset = static_cast<int>(wparam) < 0 ? state->caret : std::min<size_t>(wparam, text.size());
        return static_cast<LRESULT>(line_of(text, offset));
    }
    case EM_GETLINE: {
        const std::string& text = text_of(window);
        std::vector<size_t> starts = line_starts(text);
        char* buffer = reinterpret_cast<char*>(lparam);
        // wparam is the line's index; an index past the last line copies nothing.
        if (!buffer || wparam >= starts.size())
            return 0;
        WORD room;
        // The buffer's first WORD holds its room; memcpy reads it without an aligned access. The
        // line overwrites it and no terminating zero is written: the count is the length.
        std::memcpy(&room, buffer, sizeof room);
        size_t count = std::min<size_t>(room, line_length(text, starts[wparam]));
        std::memcpy(buffer, text.data() + starts[wparam], count);
        return static_cast<LRESULT>(count);
    }
    case EM_LIMITTEXT: state->limit = wparam ? static_cast<size_t>(wparam) : 0x7FFFFFFE; return 0;
    case EM_EXLIMITTEXT:
        // Rich edit's form: the limit in lParam, 0 for its default.
        state->limit = lparam ? static_cast<size_t>(lparam) : 65536;
        return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(state->limit);
    case EM_CANUNDO: return state->can_undo;
    case EM_EMPTYUNDOBUFFER: state->can_undo = false; return 0;
    case EM_UNDO:
    case WM_UNDO: {
        if (!state->can_undo)
            return FALSE;
        // Undo swaps the texts, so a second undo redoes.
        std::string previous = state->undo_text;
        state->undo_text = text_of(window);
        DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(previous.c_str()));
        // The caret ends after the restored text.
        state->caret = state->anchor = previous.size();
        state->modified = true;
        repaint_control(window);
        notify_parent(window, EN_CHANGE);
        return TRUE;
    }
    case EM_SETREADONLY: {
        DWORD style = style_of(window);
        // Sets or clears ES_READONLY in the style; read_only checks the style each time.
        SetWindowLongA(window, GWL_STYLE,
                       static_cast<LONG>(wparam ? style | ES_READONLY : style & ~ES_READONLY));
        return TRUE;
    }
    case WM_COPY: copy_selection(window, *state); return 0;
    case WM_CUT:
        if (!read_only(window)) {
            // Cut is a copy then a clear; in a password edit nothing is copied but the selection
            // is still removed.
            copy_selection(window, *state);
            replace_selection(window, *state, "");
        }
        return 0;
    case WM_PASTE:
        if (!read_only(window))
            paste(window, *state);
        return 0;
    case WM_CLEAR:
        if (!read_only(window))
            replace_selection(window, *state, "");
        return 0;
    case WM_KEYDOWN: return key_down(window, *state, wparam);
    case WM_CHAR: return character(window, *state, wparam);
    case WM_LBUTTONDOWN: {
        // SetFocus can make the parent act on EN_SETFOCUS, which may destroy the window.
        SetFocus(window);
        if (!IsWindow(window))
            return 0;  // the parent closed on hearing of the focus
        // Capture keeps mouse moves coming while the drag leaves the field.
        SetCapture(window);
        state->selecting = true;
        size_t at = offset_at(window, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        state->caret = at;
        // Shift+click keeps the anchor and extends the selection.
        if (GetKeyState(VK_SHIFT) >= 0)
            state->anchor = at;
        repaint_control(window);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        if (!IsWindow(window))
            return 0;
        select_word(window, *state, offset_at(window, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}));
        return 0;
    case WM_MOUSEMOVE:
        if (state->selecting) {
            // Dragging moves only the caret; the anchor stays where the button went down.
            state->caret = offset_at(window, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            repaint_control(window);
        }
        return 0;
    case WM_LBUTTONUP:
        if (state->selecting) {
            state->selecting = false;
            ReleaseCapture();
        }
        return 0;
    // Losing capture ends the drag.
    case WM_CAPTURECHANGED: state->selecting = false; return 0;
    case WM_SETFOCUS:
        repaint_control(window);
        notify_parent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        repaint_control(window);
        notify_parent(window, EN_KILLFOCUS);
        return 0;
    case WM_PAINT: paint(window, *state); return 0;
    // Painting fills the whole field itself, so no separate erase is done.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}
