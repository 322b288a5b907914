/*
 * Shows a tracked menu as one top-most pop-up window per open level, driving menu_walk from window
 * messages inside a modal loop. run_menu_windows makes a session the thread's current one, opens
 * the first level, gives that window capture and focus and runs the modal loop; the window
 * procedure hands paint, mouse and key messages of each level window to the session. Levels and
 * layouts_ are parallel stacks: opened pushes a layout and creates the window, closing destroys
 * the window and pops the layout. A chosen command leaves the loop offset by chosen_offset, and
 * afterwards the outer session and the earlier focus are put back.
 */
#include "compat/menu_window.h"

#include <algorithm>
#include <string>

#include "compat/def_window_proc.h"
#include "compat/gdi/gdi.h"
#include "compat/gdi/window_dc.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menu_object.h"
#include "compat/menu_walk.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"

namespace {

constexpr int border = 3;
constexpr int item_height = 19;
constexpr int separator_height = 9;
constexpr int check_margin = 20;  // room for a check mark left of the text
constexpr int arrow_margin = 16;  // room for a pop-up's arrow right of the text
constexpr int shortcut_gap = 16;  // between the text and its shortcut
constexpr const char* menu_window_class = "ZolveMenuWindow";
// The result of a loop that chose a command is the command plus this; any
// other result (Cancel from an unanswered script) is a dismissal.
constexpr int chosen_offset = 0x10000;

// The text before the tab and the shortcut after it.
void split_text(const std::string& text, std::string& label, std::string& shortcut)
{
    size_t tab = text.find('\t');
    label = text.substr(0, tab);
    // Without a tab the whole text is the label and the shortcut is empty; "&Open\tCtrl+O" gives
    // "&Open" and "Ctrl+O".
    shortcut = tab == std::string::npos ? "" : text.substr(tab + 1);
}

SIZE text_size(HDC dc, const std::string& text)
{
    RECT r{0, 0, 0, 0};
    // Empty text measures 0 by 0 without calling DrawTextA.
    if (!text.empty())
        DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
    return SIZE{rect_width(r), rect_height(r)};
}

class menu_window_session;
// Only one session per thread is visible to the window procedure; a nested run saves the outer one
// and restores it when it returns.
thread_local menu_window_session* current_session = nullptr;

LRESULT menu_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

void register_menu_window_class()
{
    // The static local runs the registration only on first use, however many pop-ups open
    // afterwards.
    static bool done = [] {
        WNDCLASSA window_class;
        window_class.lpfnWndProc = menu_window_procedure;
        window_class.lpszClassName = menu_window_class;
        RegisterClassA(&window_class);
        return true;
    }();
    (void)done;
}

class menu_window_session : public menu_walk {
public:
    menu_window_session(HWND owner, bool notify, bool right_button, HMENU bar, int bar_index, POINT at)
        : menu_walk(owner, notify, bar, bar_index), owner_(owner), right_button_(right_button), start_(at)
    {}

    // Closes every remaining level, so their windows are destroyed while the session and its
    // layouts still exist.
    ~menu_window_session() override { close_all(); }

    int depth_of(HWND window) const
    {
        // -1 for any window that is not a level of this session; the window procedure passes such
        // windows to DefWindowProcA.
        for (size_t i = 0; i < levels().size(); ++i)
            if (levels()[i].window == window)
                return static_cast<int>(i);
        return -1;
    }

    // The level and item under a screen point; false outside every level.
    bool hit(POINT screen, int& depth, int& index) const
    {
        // Deepest level first, since a nested pop-up can overlap the one that holds it and must
        // win. Within a level the last item containing the point wins; a point on the border gives
        // index -1 while still counting as inside.
        for (size_t i = levels().size(); i-- > 0;) {
            RECT frame;
            GetWindowRect(levels()[i].window, &frame);
            if (!PtInRect(&frame, screen))
                continue;
            depth = static_cast<int>(i);
            index = -1;
            POINT local{screen.x - frame.left, screen.y - frame.top};
            const std::vector<RECT>& items = layouts_[i].items;
            for (size_t k = 0; k < items.size(); ++k)
                if (PtInRect(&items[k], local))
                    index = static_cast<int>(k);
            return true;
        }
        return false;
    }

    void mouse(UINT message, POINT screen)
    {
        int depth = -1;
        int index = -1;
        bool inside = hit(screen, depth, index);
        bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
        bool release = message == WM_LBUTTONUP || (message == WM_RBUTTONUP && right_button_);
        // A press outside every level dismisses the menu; moves and releases outside are ignored.
        if (!inside) {
            if (press)
                finish(0);
            return;
        }
        // The border and separators neither highlight nor choose.
        if (index < 0 || !menu_item_selectable(levels()[depth].menu, index))
            return;
        highlight(static_cast<size_t>(depth), index);
        const menu_item& item = levels()[depth].menu->items[index];
        UINT chosen = 0;
        // A pop-up item opens as soon as the mouse is on it, on a move or a press alike; a command
        // item is chosen only on a release, and a right-button release counts only when
        // right_button_ is set.
        if (item.popup) {
            if (levels().size() == static_cast<size_t>(depth) + 1)
                enter(chosen);
        } else if (release && enter(chosen)) {
            finish(chosen);
        }
    }

    void key(UINT key)
    {
        UINT chosen = 0;
        // Finishes on a chosen command, on a key that ended the walk, or when no level is left
        // open.
        if (press(key, chosen) || levels().empty())
            finish(chosen);
    }

    // Set while the modal loop runs: closing the windows afterwards moves the focus too.
    bool tracking = false;

    void finish(UINT chosen)
    {
        // The modal loop belongs to the first level's window; with no levels there is no loop to
        // end.
        if (!levels().empty())
            end_modal_loop(levels().front().window, chosen ? static_cast<int>(chosen) + chosen_offset : 0);
    }

    void paint(HWND window)
    {
        int depth = depth_of(window);
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // BeginPaint and EndPaint stay paired even for a window no longer in the session, so its
        // update region is validated either way.
        if (dc && depth >= 0)
            paint_level(dc, levels()[depth], layouts_[depth]);
        EndPaint(window, &paint);
    }

protected:
    void opened(level& at) override
    {
        register_menu_window_class();
        // layouts_ grows with the levels, so layouts_[i] describes levels()[i]; the window size
        // below comes from this layout.
        layouts_.push_back(lay_out_popup_menu(at.menu));
        const popup_menu_layout& layout = layouts_.back();
        POINT position = start_;
        if (layouts_.size() > 1) {
            // A pop-up inside another opens beside its item.
            const level& holder = levels()[levels().size() - 2];
            RECT frame;
            GetWindowRect(holder.window, &frame);
            const RECT& item = layouts_[layouts_.size() - 2].items[holder.highlighted];
            // The new window's left edge meets the item's right edge, and its top sits one border
            // above the item so its first item lines up with that item.
            position = POINT{frame.left + item.right, frame.top + item.top - border};
        } else if (bar_index() >= 0) {
            // A first level opened from the bar drops from the bottom of its bar item; otherwise
            // it opens at start_.
            std::vector<RECT> bar_items = menu_bar_item_rects(owner_);
            RECT frame;
            GetWindowRect(owner_, &frame);
            if (bar_index() < static_cast<int>(bar_items.size()))
                position = POINT{frame.left + bar_items[bar_index()].left,
                                 frame.top + bar_items[bar_index()].bottom};
        }
        // Kept on the screen.
        int screen_width = GetSystemMetrics(SM_CXSCREEN);
        int screen_height = GetSystemMetrics(SM_CYSCREEN);
        // For example, on an 800-wide screen a 200-wide pop-up asked for at x 700 moves to 600;
        // one wider than the screen is pinned at 0.
        position.x = std::max(0, std::min<int>(position.x, screen_width - layout.size.cx));
        position.y = std::max(0, std::min<int>(position.y, screen_height - layout.size.cy));
        at.window =
            CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, menu_window_class, "menu", WS_POPUP, position.x,
                            position.y, layout.size.cx, layout.size.cy, owner_, nullptr, nullptr, nullptr);
        // Shown with SWP_NOACTIVATE, so activation stays with the window that had it.
        SetWindowPos(at.window, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }

    void closing(level& at) override
    {
        if (IsWindow(at.window)) {
            // Capture held by a level's window is released before that window is destroyed.
            if (GetCapture() == at.window)
                ReleaseCapture();
            DestroyWindow(at.window);
        }
        layouts_.pop_back();
    }

    // Invalidated without erasing; paint_level fills the whole window, and WM_ERASEBKGND is
    // answered without erasing anything.
    void highlight_changed(level& at) override { InvalidateRect(at.window, nullptr, FALSE); }

private:
    static void paint_level(HDC dc, const level& at, const popup_menu_layout& layout)
    {
        RECT whole{0, 0, layout.size.cx, layout.size.cy};
        FillRect(dc, &whole, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &whole, EDGE_RAISED, BF_RECT);
        HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        for (size_t i = 0; i < layout.items.size(); ++i) {
            const menu_item& item = at.menu->items[i];
            RECT r = layout.items[i];
            if (item.flags & MF_SEPARATOR) {
                // A separator is a two-pixel etched line across the middle of its slot.
                RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
                DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
                continue;
            }
            bool highlighted = at.highlighted == static_cast<int>(i);
            bool greyed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
            if (highlighted)
                FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            COLORREF ink = GetSysColor(greyed        ? COLOR_GRAYTEXT
                                       : highlighted ? COLOR_HIGHLIGHTTEXT
                                                     : COLOR_BTNTEXT);
            SetTextColor(dc, ink);
            std::string label, shortcut;
            split_text(item.text, label, shortcut);
            // The text keeps clear of the check margin on the left and the arrow margin on the
            // right; the shortcut is right-aligned in the same rectangle, with DT_NOPREFIX so an &
            // in it is drawn as written.
            RECT text_rect{r.left + check_margin, r.top, r.right - arrow_margin, r.bottom};
            DrawTextA(dc, label.c_str(), -1, &text_rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            if (!shortcut.empty())
                DrawTextA(dc, shortcut.c_str(), -1, &text_rect,
                          DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
            // One pen per item in the item's ink, so the tick and the arrow share the text's
            // colour; it is deleted once the item is drawn.
            HPEN pen = CreatePen(PS_SOLID, 1, ink);
            HGDIOBJ old_pen = SelectObject(dc, pen);
            int middle = (r.top + r.bottom) / 2;
            if (item.flags & MF_CHECKED) {
                // A tick in the margin.
                for (int k = 0; k < 2; ++k) {
                    // Two strokes one pixel apart make the tick two pixels thick: down from (6,
                    // middle-1) to (8, middle+1), then up to (13, middle-4).
                    MoveToEx(dc, r.left + 6, middle - 1 + k, nullptr);
                    LineTo(dc, r.left + 8, middle + 1 + k);
                    LineTo(dc, r.left + 13, middle - 4 + k);
                }
            }
            if (item.popup) {
                // An arrow pointing right.
                for (int k = 0; k < 4; ++k) {
                    // Four vertical strokes shrinking from 7 pixels to 1 form a right-pointing
                    // triangle whose tip is 7 pixels from the right edge.
                    MoveToEx(dc, r.right - 10 + k, middle - 3 + k, nullptr);
                    LineTo(dc, r.right - 10 + k, middle + 4 - k);
                }
            }
            SelectObject(dc, old_pen);
            DeleteObject(pen);
        }
        SelectObject(dc, old_font);
    }

    HWND owner_;
    bool right_button_;
    POINT start_;
    std::vector<popup_menu_layout> layouts_;
};

LRESULT menu_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    menu_window_session* session = current_session;
    // Messages for a window when no session is running, or for a window that is not one of its
    // levels, get default handling.
    if (!session || session->depth_of(window) < 0)
        return DefWindowProcA(window, message, wparam, lparam);
    switch (message) {
    case WM_PAINT: session->paint(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        POINT screen{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // Mouse coordinates arrive relative to this window's client area and hit testing works on
        // screen points; with capture on the first level, moves over deeper levels also arrive
        // here and hit sorts them out.
        ClientToScreen(window, &screen);
        session->mouse(message, screen);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Alt dismisses the menu without a command.
        if (wparam == VK_MENU) {
            session->finish(0);
            return 0;
        }
        // Digits and letters are left to the WM_CHAR that follows, so each reaches the walk once;
        // the arrows, Enter and Escape have codes below '0' and go through here.
        if (wparam < '0' || wparam > 'Z')
            session->key(static_cast<UINT>(wparam));
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        // Space and control characters are skipped, so Enter and Escape, already handled on
        // WM_KEYDOWN, are not seen twice.
        if (wparam > ' ')
            session->key(static_cast<UINT>(wparam));
        return 0;
    case WM_KILLFOCUS:
        // The keyboard went to another window (the user focused another of
        // the program's windows): a menu left open there would answer no key.
        if (session->tracking && session->depth_of(reinterpret_cast<HWND>(wparam)) < 0)
            session->finish(0);
        return 0;
    case WM_CAPTURECHANGED:
        // lparam names the window taking capture; handing it to another level keeps the walk
        // going, anything else ends it.
        if (reinterpret_cast<HWND>(lparam) != window && session->depth_of(reinterpret_cast<HWND>(lparam)) < 0)
            session->finish(0);
        return 0;
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

}  // namespace

popup_menu_layout lay_out_popup_menu(HMENU menu)
{
    // An empty or invalid menu still gets a 6 by 6 window, just the two borders.
    popup_menu_layout layout{SIZE{2 * border, 2 * border}, {}};
    if (!IsMenu(menu))
        return layout;
    HDC dc = GetWindowDC(nullptr);
    HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Each column as wide as its widest item.
    struct column {
        size_t first;
        size_t end;
        int width;
    };
    std::vector<column> columns;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const menu_item& item = menu->items[i];
        // A break flag starts a new column on any item but the first, which always opens the first
        // column.
        if (columns.empty() || (i > 0 && (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK))))
            columns.push_back(column{i, i, 0});
        columns.back().end = i + 1;
        std::string label, shortcut;
        split_text(item.text, label, shortcut);
        // For example, a label 50 wide with a shortcut 30 wide needs 20 + 50 + 16 + 16 + 30 = 132
        // pixels.
        int width = check_margin + text_size(dc, label).cx + arrow_margin;
        if (!shortcut.empty())
            width += shortcut_gap + text_size(dc, shortcut).cx;
        columns.back().width = std::max(columns.back().width, width);
    }
    SelectObject(dc, old_font);
    ReleaseDC(nullptr, dc);

    layout.items.resize(menu->items.size());
    int x = border;
    int bottom = border;
    for (const column& c : columns) {
        int y = border;
        for (size_t i = c.first; i < c.end; ++i) {
            // For example, three items and one separator in a column end at 3 + 57 + 9 = 69, and
            // the window comes out 72 high.
            int height = (menu->items[i].flags & MF_SEPARATOR) ? separator_height : item_height;
            layout.items[i] = RECT{x, y, x + c.width, y + height};
            y += height;
        }
        bottom = std::max(bottom, y);
        x += c.width;
    }
    // Width is the sum of the column widths plus both borders; height is the tallest column plus
    // both borders.
    layout.size = SIZE{x + border, bottom + border};
    return layout;
}

UINT run_menu_windows(HMENU menu, POINT at, HWND owner, bool notify, bool right_button, HMENU bar,
                      int bar_index)
{
    menu_window_session session(owner, notify, right_button, bar, bar_index, at);
    menu_window_session* outer = current_session;
    current_session = &session;
    HWND focus_before = GetFocus();
    // bar_index doubles as the pop-up's place in the bar for WM_INITMENUPOPUP; without a bar, 0 is
    // sent.
    session.open(menu, bar_index >= 0 ? bar_index : 0);
    int result = 0;
    if (!session.levels().empty()) {
        HWND first = session.levels().front().window;
        // With capture on the first level's window, clicks anywhere reach the session, so a press
        // outside every level can dismiss the menu.
        SetCapture(first);
        SetFocus(first);
        // Losing focus dismisses the menu only when the first window really received the focus
        // here.
        session.tracking = GetFocus() == first;
        result = run_modal_loop(first);
        session.tracking = false;
    }
    // Levels close while tracking is already off, so the WM_KILLFOCUS that closing or refocusing
    // causes does not call finish.
    session.close_all();
    current_session = outer;
    if (IsWindow(focus_before))
        SetFocus(focus_before);
    // Results below chosen_offset, including 0 from a dismissal, map to 0; anything else gives the
    // command back.
    return result >= chosen_offset ? static_cast<UINT>(result - chosen_offset) : 0;
}
