/*
 * Creates and destroys windows and answers questions about the tree. Each window is a heap record
 * linked into its parent's children vector (the front is the top of the z-order), registered in
 * the live set, and bound to the creating thread's queue. Creation links and registers the record
 * before any message is sent, so procedures can already use the handle; destruction hides the
 * window, sends WM_DESTROY from the top down, then frees from the bottom up with WM_NCDESTROY. A
 * window procedure may destroy windows during any message, so loops work on copies of child lists
 * and recheck IsWindow after each send.
 */
#include "compat/window_tree.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "compat/CWinThread.h"
#include "compat/controls/control_state.h"
#include "compat/drag_drop/drag_state.h"
#include "compat/input_focus.h"
#include "compat/last_error.h"
#include "compat/message_loop.h"
#include "compat/message_queue.h"
#include "compat/non_client.h"
#include "compat/presenter.h"
#include "compat/system_drag.h"
#include "compat/system_metrics.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_placement.h"
#include "compat/window_registry.h"

namespace {

// Where the next default-placed top-level window goes.
int default_position_step = 0;

// Children given CW_USEDEFAULT get (0, 0) or a zero size. Top-level windows cascade: the step
// cycles through ten values, placing windows at 26, 52 and so on up to 260 before returning to 26,
// and a default size is three quarters of the screen, 1440x810 on a 1920x1080 screen. The y and
// height arguments are overwritten whenever x or width is the default.
void place_default(int& x, int& y, int& width, int& height, bool top_level)
{
    if (!top_level) {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
        return;
    }
    if (x == CW_USEDEFAULT) {
        int step = 26 * (default_position_step++ % 10);
        x = 26 + step;
        y = 26 + step;
    }
    if (width == CW_USEDEFAULT) {
        width = GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        height = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
}

void insert_among_siblings(HWND window)
{
    // Appending puts a child at the back of the vector, which is the bottom of the z-order.
    std::vector<HWND>& siblings = window->parent->children;
    if (window->style & WS_CHILD) {
        // Children go below their siblings, so the z-order is the order of creation.
        siblings.push_back(window);
        return;
    }
    // Top-level windows go on top, below the topmost ones unless topmost themselves.
    auto at = siblings.begin();
    // Topmost windows occupy the front of the list; a window that is not topmost goes just after
    // them, a topmost one at the very front.
    if (!(window->ex_style & WS_EX_TOPMOST))
        while (at != siblings.end() && ((*at)->ex_style & WS_EX_TOPMOST))
            ++at;
    siblings.insert(at, window);
}

// Sends WM_DESTROY to a window and then to its descendants, parent first. Each child is marked
// destroying, so a DestroyWindow call on it from inside a procedure is refused.
void send_destroy(HWND window)
{
    SendMessageA(window, WM_DESTROY, 0, 0);
    // The procedure may have destroyed the window itself; then there are no children left to
    // visit.
    if (!IsWindow(window))
        return;
    std::vector<HWND> children = window->children;
    for (HWND child : children) {
        if (!IsWindow(child))
            continue;
        child->destroying = true;
        send_destroy(child);
    }
}

// Frees children before the window itself, so WM_NCDESTROY reaches the deepest windows first.
// After the message, every other subsystem drops its references, the window leaves its parent's
// list and the presenter, and it is unregistered before the record is deleted so IsWindow turns
// false before the memory goes.
void free_window(HWND window)
{
    std::vector<HWND> children = window->children;
    for (HWND child : children)
        if (IsWindow(child))
            free_window(child);
    SendMessageA(window, WM_NCDESTROY, 0, 0);
    // A window whose procedure was replaced may never pass WM_NCDESTROY on to the
    // one that keeps its state; left behind, the state would belong to the next
    // window given this handle (a dialog's would turn it into a dialog).
    free_control_state(window);
    forget_input_window(window, true);
    forget_system_drag_of(window);
    forget_drop_target_of(window);
    // The window's queue is told to forget it before the record is deleted.
    if (window->queue)
        window->queue->forget_window(window);
    std::vector<HWND>& siblings = window->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    // The parent pointer is still set here, so the test works after removal from the sibling list;
    // only top-level windows have a native window to release.
    if (is_top_level(window))
        current_presenter().window_destroyed(window);
    unregister_window(window);
    delete window;
}

// Visits descendants depth-first, each before its own children; a FALSE from the procedure at any
// depth ends the whole walk. The live check after the call skips the children of a window the
// procedure destroyed.
bool enum_children(HWND parent, WNDENUMPROC procedure, LPARAM parameter)
{
    std::vector<HWND> children = parent->children;
    for (HWND child : children) {
        if (!IsWindow(child))
            continue;
        if (!procedure(child, parameter))
            return false;
        if (IsWindow(child) && !enum_children(child, procedure, parameter))
            return false;
    }
    return true;
}

}  // namespace

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter)
{
    const window_class_record* window_class = find_window_class(class_name);
    if (!window_class) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    // A child needs a live parent, and a top-level window given an owner needs that owner to be
    // live too.
    if ((child && !IsWindow(parent)) || (parent && !IsWindow(parent))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // Overlapped windows always have a caption.
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION | WS_CLIPSIBLINGS;
    // WS_VISIBLE and the size states are kept out of the stored style until creation is done;
    // ShowWindow applies them at the end, so the window is hidden while its creation messages run.
    bool show = (style & WS_VISIBLE) != 0;
    bool maximize = (style & WS_MAXIMIZE) != 0;
    style &= ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);
    place_default(x, y, width, height, !child);

    HWND window = new window_handle;
    window->window_class = window_class;
    window->procedure = window_class->procedure;
    window->style = style;
    window->ex_style = ex_style;
    if (child) {
        window->parent = parent;
        window->id = reinterpret_cast<UINT_PTR>(menu);
    } else {
        window->parent = desktop_window();
        // The owner is always a top-level window: passing a child as the parent makes its root
        // window the owner.
        window->owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
        window->id = reinterpret_cast<UINT_PTR>(menu);
    }
    // Negative sizes become zero, so the rectangle never has right below left.
    window->window_rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    window->normal_rect = window->window_rect;
    // The window belongs to the creating thread: its messages are posted to this thread's queue.
    window->queue = &message_queue::current();
    window->thread_id = GetCurrentThreadId();
    window->frame_pending = true;
    update_client_rect(window);
    window->surface.resize(rect_width(window->window_rect), rect_height(window->window_rect));
    insert_among_siblings(window);
    // Registered before WM_NCCREATE, so IsWindow is already true inside the procedure.
    register_window(window);

    CREATESTRUCTA create{
        parameter, instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
        title,     class_name, ex_style};
    // When WM_NCCREATE answers FALSE, the window is freed without WM_DESTROY, since it was never
    // marked created.
    if (!SendMessageA(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        if (IsWindow(window))
            free_window(window);
        return nullptr;
    }
    window->created = true;
    // A WM_CREATE answer of -1 goes through the full DestroyWindow, so WM_DESTROY and WM_NCDESTROY
    // are both sent.
    if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The procedure may have destroyed the window during any of these messages; each check stops
    // creation and returns null.
    if (!IsWindow(window))
        return nullptr;
    SendMessageA(window, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(rect_width(window->client_rect)),
                            static_cast<WORD>(rect_height(window->client_rect))));
    if (!IsWindow(window))
        return nullptr;
    // WM_MOVE reports the client area's corner: with x 26 and a client rectangle starting at 3, it
    // carries 29.
    POINT client{x + window->client_rect.left, y + window->client_rect.top};
    SendMessageA(window, WM_MOVE, 0, point_lparam(client.x, client.y));
    if (!IsWindow(window))
        return nullptr;
    // Maximizing takes precedence over a plain show when both styles were given.
    if (maximize)
        ShowWindow(window, SW_SHOWMAXIMIZED);
    else if (show)
        ShowWindow(window, SW_SHOW);
    return IsWindow(window) ? window : nullptr;
}

// Refuses the desktop, stale handles and windows already being destroyed, which stops recursion
// through owners or procedures. Owned top-level windows are destroyed first, each with its own
// owned windows. A visible window is hidden before any WM_DESTROY, while the tree is still whole.
BOOL DestroyWindow(HWND window)
{
    if (!IsWindow(window) || window == desktop_window() || window->destroying) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    window->destroying = true;
    // Owned windows go first.
    std::vector<HWND> top_levels = desktop_window()->children;
    for (HWND other : top_levels)
        if (IsWindow(other) && other->owner == window)
            DestroyWindow(other);
    if (window->style & WS_VISIBLE)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Hiding may already have destroyed the window; success is still reported.
    if (!IsWindow(window))
        return TRUE;
    send_destroy(window);
    if (IsWindow(window))
        free_window(window);
    return TRUE;
}

HWND GetDesktopWindow()
{
    return desktop_window();
}

HWND GetParent(HWND window)
{
    if (!IsWindow(window))
        return nullptr;
    // A child's parent is its container; a popup's parent is its owner; an overlapped window
    // reports none even when owned.
    if (window->style & WS_CHILD)
        return window->parent;
    if (window->style & WS_POPUP)
        return window->owner;
    return nullptr;
}

HWND GetAncestor(HWND window, UINT flags)
{
    if (!IsWindow(window))
        return nullptr;
    switch (flags) {
    case GA_PARENT: return window->parent;
    case GA_ROOT:
        // Climbs until the parent is the desktop; a top-level window is its own root.
        while (window->parent && window->parent != desktop_window())
            window = window->parent;
        return window;
    case GA_ROOTOWNER: {
        // From the root, follows owners to the last one in the chain.
        HWND root = GetAncestor(window, GA_ROOT);
        while (root->owner)
            root = root->owner;
        return root;
    }
    default: return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND window)
{
    if (!IsWindow(parent) || !IsWindow(window))
        return FALSE;
    // Follows parents only while the window is a child, so the walk stops at the first top-level
    // ancestor and never reaches the desktop.
    for (HWND at = window; at && (at->style & WS_CHILD); at = at->parent)
        if (at->parent == parent)
            return TRUE;
    return FALSE;
}

HWND GetWindow(HWND window, UINT relation)
{
    // The desktop is accepted even though it is not in the live set, so its children can be
    // walked.
    if (!IsWindow(window) && window != desktop_window())
        return nullptr;
    // The front of the vector is the top of the z-order.
    if (relation == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    if (relation == GW_OWNER)
        return window->owner;
    if (!window->parent)
        return nullptr;
    const std::vector<HWND>& siblings = window->parent->children;
    // The window is always in its parent's list, so the iterator points at it.
    auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at + 1 < siblings.end() ? *(at + 1) : nullptr;
    case GW_HWNDPREV: return at != siblings.begin() ? *(at - 1) : nullptr;
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND parent)
{
    // A null parent means the desktop, giving the topmost top-level window.
    return GetWindow(parent ? parent : desktop_window(), GW_CHILD);
}

HWND GetNextWindow(HWND window, UINT relation)
{
    return GetWindow(window, relation);
}

BOOL EnumWindows(WNDENUMPROC procedure, LPARAM parameter)
{
    // A copy, since the procedure may create or destroy windows while the walk runs.
    std::vector<HWND> top_levels = desktop_window()->children;
    for (HWND window : top_levels)
        if (IsWindow(window) && !procedure(window, parameter))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM parameter)
{
    if (!parent)
        return EnumWindows(procedure, parameter);
    if (!IsWindow(parent))
        return FALSE;
    return enum_children(parent, procedure, parameter) ? TRUE : FALSE;
}

// Only top-level windows are visited, not their children.
BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC procedure, LPARAM parameter)
{
    std::vector<HWND> top_levels = desktop_window()->children;
    for (HWND window : top_levels)
        if (IsWindow(window) && window->thread_id == thread_id && !procedure(window, parameter))
            return FALSE;
    return TRUE;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* process_id)
{
    if (!IsWindow(window))
        return 0;
    // Every window gets the same process id, the one of this process.
    if (process_id)
        *process_id = static_cast<DWORD>(getpid());
    return window->thread_id;
}

HWND GetDlgItem(HWND parent, int id)
{
    if (!IsWindow(parent))
        return nullptr;
    // Only direct children, in z-order from the top; the first child whose id matches is returned.
    for (HWND child : parent->children)
        if (static_cast<int>(child->id) == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    // Only child windows have a control id; top-level windows give 0.
    if (!IsWindow(window) || !(window->style & WS_CHILD))
        return 0;
    return static_cast<int>(window->id);
}
