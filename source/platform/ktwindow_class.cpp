/*
 * Wraps each ktwindow_class around a host window, built from the creation flags or adopted, and
 * keeps every window in one global list so handles can be mapped back to windows. Construction
 * links a window under its parent and shows it. Destruction clears every global that could point
 * at it, deletes its children, then destroys the host unless it was adopted. Scrolling keeps
 * scroll_x and scroll_y as the content origin, so content coordinates are client coordinates plus
 * that origin; ranges come from the scroll bar when there is one, else from content size minus
 * client size. idle picks a cursor zone from the modifier keys, and mouse_down acts on that zone.
 * The rich edit helpers act on whichever rich edit control holds the focus.
 */
#include "platform/ktwindow_class.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "compat/CMenu.h"
#include "compat/CWinApp.h"
#include "compat/controls/dialog_codes.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/standard_controls.h"
#include "compat/cursors.h"
#include "compat/gl/wgl.h"
#include "compat/input_focus.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"
#include "compat/message_loop.h"
#include "compat/resource_module.h"
#include "compat/scroll_bars.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "platform/CZolveWnd.h"
#include "platform/cursors.h"
#include "platform/floating_window_place.h"
#include "platform/gl_glyphs.h"
#include "platform/hidden_tool_windows_scope.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/mouse_tracker_class.h"
#include "platform/focusible_class.h"
#include "platform/platform_hooks.h"
#include "platform/rect_on_display.h"
#include "platform/window_scroll_tracker.h"

namespace {

constexpr const char* source_name = "ktwindow_class";

// Every failure raised here is error 414, tagged with this source's name and the caller's own
// location number.
[[noreturn]] void throw_window_error(int32_t line)
{
    throw zolve_error(414, source_name, line);
}

// A host that routes nothing: the multi-line edit of a text window.
class text_host : public CWnd {};

// The two converters copy field by field; both types store left, top, right and bottom edges, so
// no width or height arithmetic is involved.
RECT to_rect(const rectangle& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

rectangle from_rect(const RECT& r)
{
    return rectangle{r.left, r.top, r.right, r.bottom};
}

// Clears the top-level ancestor's layout_on_size for a moment.
class layout_pause {
public:
    // The saved value comes back in the destructor, so an early return or an exception between the
    // two still restores it.
    explicit layout_pause(ktwindow_class* window) : window_(window), saved_(window->layout_on_size)
    {
        window_->layout_on_size = 0;
    }
    ~layout_pause() { window_->layout_on_size = saved_; }
    layout_pause(const layout_pause&) = delete;
    layout_pause& operator=(const layout_pause&) = delete;

private:
    ktwindow_class* window_;
    uint8_t saved_;
};

}  // namespace

// A function-local static is built on first call, so any window constructor can append to it
// whatever the order of static initialisation.
list_template<ktwindow_class*>& window_list()
{
    static list_template<ktwindow_class*> list;
    return list;
}

// A reference is returned so that hide and the destructor can clear the slot when it names their
// window.
ktwindow_class*& window_under_pointer()
{
    static ktwindow_class* window = nullptr;
    return window;
}

double_click_record& last_press()
{
    static double_click_record record;
    return record;
}

// A double click needs the same window, button and modifiers, a press sooner than the system
// double-click time, and at most 8 pixels of movement on each axis. Example: a previous press at
// (100, 50) and a new one at (108, 42) gives dx 8 and dy -8, which counts; a new press at x 109
// would not.
bool is_double_click(const double_click_record& previous, const double_click_record& press)
{
    if (!previous.window || previous.window != press.window || previous.button != press.button ||
        previous.modifiers != press.modifiers)
        return false;
    if (press.tick - previous.tick >= GetDoubleClickTime())
        return false;
    int32_t dx = press.position.x - previous.position.x;
    int32_t dy = press.position.y - previous.position.y;
    return dx >= -8 && dx <= 8 && dy >= -8 && dy <= 8;
}

// Construction and destruction

ktwindow_class::ktwindow_class(uint32_t creation_flags, ktwindow_class* parent_window, CWnd* existing_host,
                               int32_t menu_id)
    : parent(parent_window), flags(creation_flags)
{
    // A window with a scroll bar on an axis always scrolls on that axis as well.
    if (flags & window_scroll_bar_x)
        flags |= window_scrolls_x;
    if (flags & window_scroll_bar_y)
        flags |= window_scrolls_y;
    // Children take the parent's tool flag and its show suppression, so a hidden parent's new
    // child stays hidden too.
    if (parent) {
        flags |= parent->flags & window_tool;
        suppress_show = parent->suppress_show;
    }
    // An adopted CZolveWnd and its drop target are pointed back at this object so their messages
    // and drops reach it.
    if (existing_host) {
        host = existing_host;
        if (auto* zolve_host = dynamic_cast<CZolveWnd*>(host)) {
            zolve_host->window = this;
            zolve_host->drop_target.window = this;
        }
    } else {
        create_host(menu_id);
    }
    // The child joins the parent's list before show, so the parent already knows it by the time it
    // becomes visible.
    if (parent) {
        parent->children.append(this);
        show();
    }
    window_list().append(this);
}

// Only the adopted-host flag is set: no parent and no show, and the destructor will neither
// destroy nor delete this host.
ktwindow_class::ktwindow_class(CWnd* existing_window) : host(existing_window), flags(window_adopted_host)
{
    window_list().append(this);
}

void ktwindow_class::create_host(int32_t menu_id)
{
    // The style is built from the flags here; the text-host branch below replaces it entirely.
    bool tool = (flags & window_tool) != 0;
    style = 0;
    if (flags & window_resizable)
        style |= WS_THICKFRAME;
    if (flags & window_scroll_bar_x)
        style |= WS_HSCROLL;
    if (flags & window_scroll_bar_y)
        style |= WS_VSCROLL;
    if (flags & window_maximized)
        style |= WS_MAXIMIZE;
    if (flags & window_maximize_box)
        style |= WS_MAXIMIZEBOX;
    if (flags & window_minimize_box)
        style |= WS_MINIMIZEBOX;

    // A text host must be a child of a window whose host is live. It returns before any scroll bar
    // setup, because the edit control has its own bars.
    if (flags & window_text_host) {
        if (!parent || !parent->has_host_window())
            throw_window_error(166);
        register_standard_controls();
        style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE;
        ex_style = 0;
        // text_host is a bare CWnd, so its messages are not routed to this object.
        auto* edit = new text_host;
        host = edit;
        RECT rect{0, 0, 100, 100};
        // On failure the edit is deleted and host is nulled before throwing, so nothing refers to
        // the dead object.
        if (!edit->CreateEx(ex_style, rich_edit_class_name, "", style, rect, parent->host, 0)) {
            delete edit;
            host = nullptr;
            throw_window_error(176);
        }
        if (gdi_object* font = shared_font(3))
            edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        edit->SendMessage(EM_EXLIMITTEXT, 0, 0);
        return;
    }

    // The CZolveWnd is constructed with this window, so it can route messages from creation
    // onward.
    auto* zolve_host = new CZolveWnd(this);
    host = zolve_host;
    // No class cursor: the window sets its own (zones), which moves would otherwise undo.
    const char* class_name = AfxRegisterWndClass(0);
    BOOL made;
    if (parent) {
        style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        ex_style = 0;
        // A child needs its parent's live host as the owner of its native window; without one the
        // new host is discarded and 414 is raised.
        if (!parent->has_host_window()) {
            delete zolve_host;
            host = nullptr;
            throw_window_error(193);
        }
        // A child's menu id is its control id.
        made = zolve_host->CreateEx(ex_style, class_name, "", style, RECT{0, 0, 50, 50}, parent->host,
                                    static_cast<UINT_PTR>(menu_id));
    } else {
        // A top-level window is a popup, with caption and system menu unless the no-caption flag
        // is set.
        style |= WS_POPUP | WS_CLIPCHILDREN;
        if (!(flags & window_no_caption))
            style |= WS_CAPTION | WS_SYSMENU;
        HMENU menu = nullptr;
        CWnd* owner = nullptr;
        // Tool windows get a border, the tool-window extended style and the main window as owner,
        // with no menu. Other windows load their menu resource only for a nonzero id.
        if (tool) {
            style |= WS_BORDER;
            ex_style = WS_EX_TOOLWINDOW;
            owner = AfxGetMainWnd();
        } else {
            ex_style = WS_EX_LEFT;
            if (menu_id != 0)
                menu = LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(static_cast<uintptr_t>(menu_id)));
        }
        // CW_USEDEFAULT lets the system choose the initial position and size.
        RECT rect{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
        made = zolve_host->CreateEx(ex_style, class_name, "", style, rect, owner,
                                    reinterpret_cast<UINT_PTR>(menu));
    }
    if (!made) {
        // The back pointer is cleared before the delete so the host does not reach this half-built
        // window.
        zolve_host->window = nullptr;
        delete zolve_host;
        host = nullptr;
        throw_window_error(217);
    }
    // A new bar gets zero extra, so its range covers only the visible area until set_content_size
    // widens it.
    if (flags & window_scroll_bar_x)
        set_scroll_bar(0, 0, 0);
    if (flags & window_scroll_bar_y)
        set_scroll_bar(1, 0, 0);
}

ktwindow_class::~ktwindow_class()
{
    // The GL context's glyphs are forgotten first, then the context itself is deleted, while the
    // host window still exists.
    if (gl_context) {
        forget_gl_glyphs(gl_context);
        wglDeleteContext(gl_context);
        gl_context = nullptr;
    }
    // Each global that can name this window is cleared here, so the pointer will not be used after
    // it is gone.
    window_list().remove(this);
    forget_placed_window(this);
    if (window_under_pointer() == this)
        window_under_pointer() = nullptr;
    if (last_press().window == this)
        last_press() = double_click_record{};
    // Ending the hiding would show a window that is gone.
    if (current_hidden_tool_windows)
        current_hidden_tool_windows->remembered.remove(this);
    // A tracker of this window would move a window that is gone.
    mouse_tracker_class* tracker = active_tracker_holder::get();
    if (tracker && is_window_or_descendant(tracker->window, this))
        active_tracker_holder::set(nullptr);
    // Each child's destructor removes itself from this list, which is what shortens the list and
    // ends the loop. Children go last first.
    while (children.count > 0)
        delete children.last();
    if (parent)
        parent->children.remove(this);
    // Back pointers are cut before DestroyWindow, so messages sent during destruction do not reach
    // this half-destroyed object.
    if (auto* zolve_host = dynamic_cast<CZolveWnd*>(host)) {
        zolve_host->window = nullptr;
        zolve_host->drop_target.window = nullptr;
    }
    // Adopted hosts belong to someone else and are left alone; only hosts created here are
    // destroyed and deleted.
    if (!(flags & window_adopted_host) && host) {
        if (host->GetSafeHwnd())
            host->DestroyWindow();
        delete host;
    }
    host = nullptr;
}

// Default operations

void ktwindow_class::show()
{
    // shown is set even when the show is suppressed or there is no host, so the window counts as
    // shown for invalidation and for later showing.
    shown = 1;
    if (suppress_show || !has_host_window())
        return;
    place_on_first_show(this);
    // SW_SHOWNA shows without activating; a minimised window is restored instead.
    ShowWindow(host->m_hWnd, IsIconic(host->m_hWnd) ? SW_RESTORE : SW_SHOWNA);
    record_window_layout(this);
}

void ktwindow_class::hide()
{
    // Pointer and focus records are dropped before hiding, and shown is cleared only after the
    // layout has been recorded.
    if (window_under_pointer() == this)
        window_under_pointer() = nullptr;
    forget_focus_within(this);
    if (has_host_window())
        ShowWindow(host->m_hWnd, SW_HIDE);
    record_window_layout(this);
    shown = 0;
}

void ktwindow_class::draw(ktgraphic_context_class*, const rectangle&) {}

// By default the window itself prints nothing; only its children are printed, in list order.
void ktwindow_class::print(ktgraphic_context_class* context)
{
    for (ktwindow_class* child : children)
        child->print(context);
}

void ktwindow_class::size_changed(int32_t, int32_t, int32_t)
{
    update_scroll_bars();
}

void ktwindow_class::pointer_entered()
{
    set_cursor(arrow_cursor);
}

// The last pointer position is kept so that idle can replay it when Shift changes.
void ktwindow_class::pointer_moved(int32_t x, int32_t y)
{
    pointer_inside = 1;
    pointer_x = x;
    pointer_y = y;
}

void ktwindow_class::pointer_left()
{
    pointer_inside = 0;
    cursor_zone = zone_normal;
}

// The cursor zone set by idle decides the action here. In the scroll zone a window that scrolls
// starts a drag tracker; otherwise the press goes to the parent, converted through screen
// coordinates into the parent's content space. Returns true when the zone handled the press.
bool ktwindow_class::mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                                bool double_click)
{
    switch (cursor_zone) {
    case zone_scroll:
        if (scrolls()) {
            active_tracker_holder::set(new scroll_tracker_class(this, point{x, y}, tick));
        } else if (parent) {
            point at = parent->screen_to_content(content_to_screen(point{x, y}));
            parent->mouse_down(button, at.x, at.y, modifiers, tick, double_click);
        }
        return true;
    case zone_zoom_in:
        zoom_at(0, x, y);
        return true;
    case zone_zoom_out:
        zoom_at(1, x, y);
        return true;
    default:
        return false;
    }
}

// The object is deleted here, so callers must not touch it after a true return.
bool ktwindow_class::close()
{
    delete this;
    return true;
}

void ktwindow_class::activated() {}
void ktwindow_class::spare_hook() {}

// Only a window under the pointer reacts. The zone comes from the nearest ancestor that scrolls,
// and the cursor changes only when the zone differs. Zoom zones need that ancestor's zoom flag;
// without it cursor_zone keeps its old value, so the zone is worked out again on the next idle.
void ktwindow_class::idle()
{
    if (!pointer_inside)
        return;
    ktwindow_class* scrolling = this;
    while (scrolling && !scrolling->scrolls())
        scrolling = scrolling->parent;
    if (!scrolling)
        return;
    int32_t zone = scrolling->compute_cursor_zone(modifier_bits());
    if (zone == cursor_zone)
        return;
    switch (zone) {
    case zone_normal:
    case zone_shift:
        cursor_zone = zone;
        set_cursor(arrow_cursor);
        // Hover feedback follows Shift.
        pointer_moved(pointer_x, pointer_y);
        break;
    case zone_scroll:
        cursor_zone = zone;
        set_cursor(scroll_cursor);
        break;
    case zone_zoom_in:
    case zone_zoom_out:
        if (scrolling->flags & window_zoom_zones) {
            cursor_zone = zone;
            set_cursor(zone == zone_zoom_in ? zoom_in_cursor : zoom_out_cursor);
        }
        break;
    default:
        break;
    }
}

point ktwindow_class::minimum_track_size()
{
    return point{-1, -1};
}

bool ktwindow_class::spare_query()
{
    return true;
}

void ktwindow_class::scrolled(int32_t, int32_t) {}

void ktwindow_class::refresh()
{
    for (ktwindow_class* child : children)
        child->refresh();
}

void ktwindow_class::zoom_at(int32_t, int32_t, int32_t) {}

uint32_t ktwindow_class::drag_enter(COleDataObject*, point)
{
    return 0;
}

uint32_t ktwindow_class::drag_over(COleDataObject*, point)
{
    return 0;
}

void ktwindow_class::drag_leave() {}

bool ktwindow_class::drop(COleDataObject*, point)
{
    return false;
}

// Geometry

HWND ktwindow_class::host_window() const
{
    return host ? host->GetSafeHwnd() : nullptr;
}

// The IsWindow check catches a handle whose window has already been destroyed while this object
// still holds it.
bool ktwindow_class::has_host_window() const
{
    return host && host->GetSafeHwnd() && IsWindow(host->GetSafeHwnd());
}

ktwindow_class* ktwindow_class::top_level()
{
    ktwindow_class* window = this;
    while (window->parent)
        window = window->parent;
    return window;
}

// With widen set, the width of the vertical bar is added to the right when the content is wider
// than the client, and the height of the horizontal bar to the bottom when it is taller. The
// result is then shifted into content coordinates. Example: client 300 wide, content 500, bar 17,
// origin x 40 gives left 40 and right 357.
rectangle ktwindow_class::client_rect(bool widen) const
{
    RECT client{};
    if (has_host_window())
        GetClientRect(host->m_hWnd, &client);
    rectangle r = from_rect(client);
    if (widen) {
        if (content_w > r.width())
            r.right += scroll_bar_size(true);
        if (content_h > r.height())
            r.bottom += scroll_bar_size(false);
    }
    return r.moved(scroll_origin());
}

// Places the window so that its client area starts at (x, y). AdjustWindowRectEx on an empty
// rectangle gives the frame's negative left and top offsets; for example, offsets of -8 and -31
// put the window at x - 8, y - 31. Tool windows are measured with the palette-window style.
void ktwindow_class::move_client_to(int32_t x, int32_t y)
{
    if (!has_host_window())
        return;
    bool tool = (flags & window_tool) != 0;
    RECT frame{0, 0, 0, 0};
    bool menu = !tool && GetMenu(host->m_hWnd) != nullptr;
    AdjustWindowRectEx(&frame, style, menu, tool ? WS_EX_PALETTEWINDOW : ex_style);
    SetWindowPos(host->m_hWnd, nullptr, x + frame.left, y + frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A child's position is given in the parent's content coordinates, so the parent's scroll origin
// is subtracted.
void ktwindow_class::move_to(int32_t x, int32_t y)
{
    if (!has_host_window())
        return;
    if (parent) {
        x -= parent->scroll_x;
        y -= parent->scroll_y;
    }
    SetWindowPos(host->m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ktwindow_class::move_to_rect(const rectangle& rect)
{
    if (has_host_window())
        MoveWindow(host->m_hWnd, rect.left, rect.top, rect.width(), rect.height(), TRUE);
}

void ktwindow_class::set_window_size(int32_t width, int32_t height)
{
    if (!has_host_window())
        return;
    // A maximised window is restored first, because a new size given while it is maximised would
    // not apply to its normal size.
    if (IsZoomed(host->m_hWnd))
        ShowWindow(host->m_hWnd, SW_RESTORE);
    SetWindowPos(host->m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A top-level window grows by its frame and menu to reach the requested client size, and only then
// calls size_changed. A child takes the size as given, and size_changed is not called from here.
void ktwindow_class::set_client_size(int32_t width, int32_t height, int32_t flag)
{
    if (width < 0 || height < 0 || !has_host_window())
        return;
    int32_t outer_w = width, outer_h = height;
    if (!parent) {
        RECT frame{0, 0, width, height};
        AdjustWindowRectEx(&frame, style, GetMenu(host->m_hWnd) != nullptr, ex_style);
        outer_w = frame.right - frame.left;
        outer_h = frame.bottom - frame.top;
    }
    SetWindowPos(host->m_hWnd, nullptr, 0, 0, outer_w, outer_h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!parent)
        size_changed(width, height, flag);
}

void ktwindow_class::center()
{
    if (!has_host_window())
        return;
    // The window is centred over its parent, or over the primary screen when there is none. A
    // child's screen position is converted to the parent's client coordinates before it is moved.
    HWND me = host->m_hWnd;
    HWND over = GetParent(me);
    RECT area{};
    if (over && IsWindow(over)) {
        GetWindowRect(over, &area);
    } else {
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    RECT own{};
    GetWindowRect(me, &own);
    int32_t w = own.right - own.left, h = own.bottom - own.top;
    int32_t x = area.left + (area.right - area.left - w) / 2;
    int32_t y = area.top + (area.bottom - area.top - h) / 2;
    if (GetWindowLongA(me, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) {
        POINT p{x, y};
        ScreenToClient(GetParent(me), &p);
        x = p.x;
        y = p.y;
    }
    SetWindowPos(me, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ktwindow_class::set_title(const char* text)
{
    if (has_host_window())
        SetWindowTextA(host->m_hWnd, text ? text : "");
}

// The buffer must hold at least 256 bytes. It is left empty when there is no host.
void ktwindow_class::get_title(char* buffer) const
{
    buffer[0] = '\0';
    if (has_host_window())
        GetWindowTextA(host->m_hWnd, buffer, 256);
}

void ktwindow_class::invalidate_rect(const rectangle& rect)
{
    // Nothing is invalidated while the window is not shown. The rectangle is moved from content to
    // client coordinates by subtracting the scroll origin.
    if (!shown || !has_host_window())
        return;
    RECT r = to_rect(rect.moved_back(scroll_origin()));
    InvalidateRect(host->m_hWnd, &r, TRUE);
}

// Returns the count of direct children only, not of every descendant; it is 0 when nothing was
// invalidated.
int32_t ktwindow_class::invalidate_all()
{
    if (!shown || !has_host_window())
        return 0;
    InvalidateRect(host->m_hWnd, nullptr, TRUE);
    for (ktwindow_class* child : children)
        child->invalidate_all();
    return children.count;
}

void ktwindow_class::activate_top_level()
{
    ktwindow_class* top = top_level();
    if (top->has_host_window())
        SetActiveWindow(top->host->m_hWnd);
}

// Without a host the screen point is used as a client point, so only the scroll origin is added.
point ktwindow_class::screen_to_content(point screen) const
{
    POINT p{screen.x, screen.y};
    if (has_host_window())
        ScreenToClient(host->m_hWnd, &p);
    return point{p.x + scroll_x, p.y + scroll_y};
}

point ktwindow_class::content_to_screen(point content) const
{
    POINT p{content.x - scroll_x, content.y - scroll_y};
    if (has_host_window())
        ClientToScreen(host->m_hWnd, &p);
    return point{p.x, p.y};
}

rectangle ktwindow_class::content_rect_to_screen(const rectangle& rect) const
{
    point top_left = content_to_screen(point{rect.left, rect.top});
    return rectangle{top_left.x, top_left.y, top_left.x + rect.width(), top_left.y + rect.height()};
}

point ktwindow_class::pointer_position() const
{
    POINT p{};
    GetCursorPos(&p);
    return screen_to_content(point{p.x, p.y});
}

void ktwindow_class::register_drop_target()
{
    auto* zolve_host = dynamic_cast<CZolveWnd*>(host);
    if (zolve_host && has_host_window())
        zolve_host->drop_target.Register(zolve_host->m_hWnd);
}

void ktwindow_class::keep_on_screen()
{
    if (!has_host_window())
        return;
    // The test strip lies 10 to 5 pixels above the client area, inset 16 pixels on each side,
    // which is part of the title bar. When that strip is off every display, the client is moved to
    // (10, 40).
    RECT client{};
    GetClientRect(host->m_hWnd, &client);
    // A strip of the title bar just above the client area.
    rectangle strip{16, -10, client.right - 16, -5};
    POINT origin{0, 0};
    ClientToScreen(host->m_hWnd, &origin);
    strip.move(point{origin.x, origin.y});
    if (!rect_on_display(strip))
        move_client_to(10, 40);
}

// Scrolling

int32_t scroll_bar_size(bool vertical)
{
    return vertical ? GetSystemMetrics(SM_CXVSCROLL) : GetSystemMetrics(SM_CYHSCROLL);
}

// The bar's range runs from minimum to visible + extra - 1, with a page of visible, so the
// positions end at extra when minimum is 0. Example: 300 visible and 200 extra give nMax 499 and
// positions 0 to 200. SIF_DISABLENOSCROLL shows a disabled bar rather than removing it.
void ktwindow_class::set_scroll_bar(int32_t axis, int32_t minimum, int32_t extra)
{
    if (!has_host_window())
        return;
    rectangle client = client_rect();
    int32_t visible = axis == 0 ? client.width() : client.height();
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nMin = minimum;
    info.nPage = static_cast<UINT>(std::max(visible, 0));
    info.nMax = visible + extra - 1;
    // The size notice of a bar coming or going must not lay the window out again.
    layout_pause pause(top_level());
    SetScrollInfo(host->m_hWnd, axis == 0 ? SB_HORZ : SB_VERT, &info, TRUE);
}

void ktwindow_class::scroll_range(int32_t axis, int32_t& minimum, int32_t& maximum) const
{
    uint32_t bar = axis == 0 ? window_scroll_bar_x : window_scroll_bar_y;
    // With a bar, the maximum is nMax - nPage + 1, which gives back the extra that set_scroll_bar
    // stored; without one it is content minus visible. Both are floored at 0.
    if ((flags & bar) && has_host_window()) {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        GetScrollInfo(host->m_hWnd, axis == 0 ? SB_HORZ : SB_VERT, &info);
        minimum = info.nMin;
        maximum = std::max(info.nMax - static_cast<int32_t>(info.nPage) + 1, 0);
        return;
    }
    rectangle client = client_rect();
    int32_t visible = axis == 0 ? client.width() : client.height();
    int32_t content = axis == 0 ? content_w : content_h;
    minimum = 0;
    maximum = std::max(content - visible, 0);
}

// The y flag comes before the x flag. Each axis is clamped to its range, and the contents scroll
// only when the origin really moved. Returns the origin reached.
point ktwindow_class::scroll_to(int32_t x, int32_t y, bool set_y, bool set_x)
{
    if (!set_x && !set_y)
        return point{x, y};
    point old = scroll_origin();
    // One axis: the origin clamped to its range, the bar's thumb following it.
    const auto move = [&](int32_t axis, int32_t wanted, int32_t& origin, int bar) {
        int32_t low, high;
        scroll_range(axis, low, high);
        // Raising the upper bound to at least low keeps std::clamp's lo <= hi precondition when a
        // range is empty or inverted.
        const int32_t value = std::clamp(wanted, low, std::max(low, high));
        if (value == origin)
            return;
        origin = value;
        if (has_host_window())
            SetScrollPos(host->m_hWnd, bar, value, TRUE);
    };
    if (set_x)
        move(0, x, scroll_x, SB_HORZ);
    if (set_y)
        move(1, y, scroll_y, SB_VERT);
    if (!(scroll_origin() == old))
        scroll_contents_by(old.x - scroll_x, old.y - scroll_y);
    return scroll_origin();
}

void ktwindow_class::scroll_contents_by(int32_t dx, int32_t dy)
{
    // The pixels move by the old origin minus the new one, so scrolling down shifts them up.
    // scrolled is called only when the origin moved.
    if (has_host_window())
        ScrollWindow(host->m_hWnd, dx, dy, nullptr, nullptr);
    if (dx != 0 || dy != 0)
        scrolled(scroll_x, scroll_y);
}

// A line is 4 pixels and a page is half the visible extent. Thumb actions read the bar's track
// position. scrolled is called at the end whether or not the origin moved, in addition to any call
// made through scroll_to.
void ktwindow_class::handle_scroll(int32_t axis, int32_t action)
{
    rectangle client = client_rect();
    int32_t visible = axis == 0 ? client.width() : client.height();
    int32_t origin = axis == 0 ? scroll_x : scroll_y;
    switch (action) {
    case scroll_line_down: origin += 4; break;
    case scroll_line_up: origin -= 4; break;
    case scroll_page_down: origin += visible / 2; break;
    case scroll_page_up: origin -= visible / 2; break;
    case scroll_thumb_track:
    case scroll_thumb_position:
        if (has_host_window()) {
            SCROLLINFO info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(host->m_hWnd, axis == 0 ? SB_HORZ : SB_VERT, &info);
            origin = info.nTrackPos;
        }
        break;
    default: break;
    }
    if (axis == 0)
        scroll_to(origin, scroll_y, false, true);
    else
        scroll_to(scroll_x, origin, true, false);
    scrolled(scroll_x, scroll_y);
}

void ktwindow_class::update_scroll_bars()
{
    // Each axis that has a bar gets a range matching the content beyond the client, and its origin
    // is pulled back inside that range. A change repaints everything and reports the new origin.
    if (!scrolls())
        return;
    rectangle client = client_rect();
    bool changed = false;
    // One axis: the bar's range is the content beyond the client; the origin comes back inside it.
    const auto fit = [&](int32_t axis, int32_t content, int32_t shown, int32_t& origin) {
        if (content > shown) {
            set_scroll_bar(axis, 0, content - shown);
            int32_t low, high;
            scroll_range(axis, low, high);
            if (high < origin) {
                origin = high;
                changed = true;
            }
        } else {
            set_scroll_bar(axis, 0, 0);
            if (origin > 0) {
                origin = 0;
                changed = true;
            }
        }
    };
    if (flags & window_scroll_bar_x)
        fit(0, content_w, client.width(), scroll_x);
    if (flags & window_scroll_bar_y)
        fit(1, content_h, client.height(), scroll_y);
    if (changed) {
        invalidate_all();
        scrolled(scroll_x, scroll_y);
    }
}

void ktwindow_class::set_content_size(int32_t width, int32_t height)
{
    content_w = width;
    content_h = height;
    // Layout on size is paused on this window only, so any size notices raised by the bars
    // appearing or going do not lay it out again.
    uint8_t saved = layout_on_size;
    layout_on_size = 0;
    update_scroll_bars();
    layout_on_size = saved;
}

// The modifiers must match exactly: Space alone gives the scroll zone, and Space with Shift falls
// through to the Shift zone. Zoom zones need the zoom flag.
int32_t ktwindow_class::compute_cursor_zone(uint32_t modifiers) const
{
    if (scrolls()) {
        if (modifiers == modifier_space)
            return zone_scroll;
        if (flags & window_zoom_zones) {
            if (modifiers == (modifier_space | modifier_x))
                return zone_zoom_out;
            if (modifiers == (modifier_space | modifier_z) || modifiers == (modifier_space | modifier_ctrl))
                return zone_zoom_in;
        }
    }
    return (modifiers & modifier_shift) ? zone_shift : zone_normal;
}

// The window tree and list

bool is_window_or_descendant(const ktwindow_class* window, const ktwindow_class* ancestor)
{
    // A window counts as its own descendant.
    for (const ktwindow_class* w = window; w; w = w->parent)
        if (w == ancestor)
            return true;
    return false;
}

bool same_top_level_window(const ktwindow_class* a, const ktwindow_class* b)
{
    // A null first window gives false. A null second window also gives false, since the first
    // window's top is never null.
    if (!a)
        return false;
    while (a->parent)
        a = a->parent;
    const ktwindow_class* top_b = b;
    while (top_b && top_b->parent)
        top_b = top_b->parent;
    return a == top_b;
}

ktwindow_class* window_of_host(HWND host)
{
    if (!host)
        return nullptr;
    // A linear search of every window, comparing live host handles.
    for (ktwindow_class* window : window_list())
        if (window->host_window() == host)
            return window;
    return nullptr;
}

ktwindow_class* window_at_screen_point(point screen)
{
    // WindowFromPoint gives the deepest window at the point; when that is a control without a
    // ktwindow_class, the result is null.
    return window_of_host(WindowFromPoint(POINT{screen.x, screen.y}));
}

void keep_tool_windows_on_screen()
{
    for (ktwindow_class* window : window_list())
        if (window->flags & window_tool)
            window->keep_on_screen();
}

// Text hosts

namespace {

HWND focused_text_host()
{
    HWND focus = GetFocus();
    if (!focus)
        return nullptr;
    // The class name is compared without regard to case, against both rich edit class names; any
    // other focused window is ignored.
    char name[64] = {};
    GetClassNameA(focus, name, sizeof name);
    if (strcasecmp(name, rich_edit_class_name) != 0 && strcasecmp(name, old_rich_edit_class_name) != 0)
        return nullptr;
    return focus;
}

// The message is sent only when a rich edit holds the focus; the return value tells whether it was
// sent.
bool send_to_text_host(UINT message, WPARAM wparam = 0, LPARAM lparam = 0)
{
    HWND focus = focused_text_host();
    if (!focus)
        return false;
    SendMessageA(focus, message, wparam, lparam);
    return true;
}

}  // namespace

bool rich_edit_has_focus()
{
    return focused_text_host() != nullptr;
}

bool rich_edit_cut()
{
    return send_to_text_host(WM_CUT);
}

bool rich_edit_copy()
{
    return send_to_text_host(WM_COPY);
}

bool rich_edit_paste()
{
    return send_to_text_host(WM_PASTE);
}

bool rich_edit_clear()
{
    return send_to_text_host(WM_CLEAR);
}

bool rich_edit_select_all()
{
    // A selection from 0 to -1 selects the whole text.
    return send_to_text_host(EM_SETSEL, 0, -1);
}
