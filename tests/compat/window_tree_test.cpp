/*
 * Checks the window tree behind the Win32-style calls: the order of destroy messages, failed
 * creation, sibling and stacking order, parent and owner links, frame and coordinate mapping, hit
 * testing, size and move notices, showing and activation, and per-window text, longs and
 * properties. Each test builds windows with make_top and make_child from the fixture, often clears
 * the shared message log so only the messages of the next call remain, then reads the log or
 * queries the tree.
 */
#include "window_test_support.h"

#include "compat/input_focus.h"
#include "compat/last_error.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"

using window_tree = window_test;

TEST_F(window_tree, destroying_sends_destroy_down_the_tree_and_nc_destroy_back_up)
{
    HWND owner = make_top(0, 0, 200, 200);
    HWND owned = make_top(10, 10, 50, 50, WS_POPUP | WS_VISIBLE, class_name, owner);
    HWND first = make_child(owner, 0, 0, 50, 50);
    HWND grandchild = make_child(first, 0, 0, 10, 10);
    HWND second = make_child(owner, 60, 0, 50, 50);
    // Clearing the log after creation leaves only the messages that DestroyWindow sends.
    log().clear();

    EXPECT_TRUE(DestroyWindow(owner));

    std::vector<HWND> destroyed, nc_destroyed;
    for (const logged_message& entry : log()) {
        if (entry.message == WM_DESTROY)
            destroyed.push_back(entry.window);
        if (entry.message == WM_NCDESTROY)
            nc_destroyed.push_back(entry.window);
    }
    // WM_DESTROY goes to the owned window first, then to the owner, then down through the children
    // depth first in creation order, each parent before its own child.
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner, first, grandchild, second}));
    // WM_NCDESTROY reaches each window only after all of its descendants, so grandchild comes
    // before first, and the owner comes last.
    EXPECT_EQ(nc_destroyed, (std::vector<HWND>{owned, grandchild, first, second, owner}));
    for (HWND window : {owner, owned, first, grandchild, second})
        EXPECT_FALSE(IsWindow(window));
    // The handle is gone, so a second destroy of it returns false.
    EXPECT_FALSE(DestroyWindow(owner));
}

TEST_F(window_tree, creation_fails_for_an_unknown_class_and_a_child_without_parent)
{
    EXPECT_EQ(
        CreateWindowExA(0, "no such class", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // The unknown class is reported through the last error as well as a null handle.
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    // With a null parent, make_child returns null instead of making a top-level window.
    EXPECT_EQ(make_child(nullptr, 0, 0, 1, 1), nullptr);
}

namespace {
// Returning -1 from WM_CREATE makes the creation fail; every other message goes to the default
// procedure.
LRESULT refuse_creation(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcA(window, message, wparam, lparam);
}
}  // namespace

TEST_F(window_tree, a_window_that_refuses_creation_is_not_made)
{
    WNDCLASSA refusing;
    refusing.lpfnWndProc = refuse_creation;
    refusing.lpszClassName = "refusing window";
    RegisterClassA(&refusing);
    EXPECT_EQ(make_top(0, 0, 10, 10, WS_POPUP, "refusing window"), nullptr);
    // The refused window is not left in the top-level stack, so the stack is empty.
    EXPECT_EQ(GetTopWindow(nullptr), nullptr);
}

TEST_F(window_tree, children_keep_creation_order_top_level_windows_stack_newest_first)
{
    HWND parent = make_top(0, 0, 100, 100);
    HWND a = make_child(parent, 0, 0, 10, 10, WS_VISIBLE, 1);
    HWND b = make_child(parent, 0, 0, 10, 10, WS_VISIBLE, 2);
    // Children are linked in creation order: a is the first child and b follows it, in both
    // directions.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    // GetDlgItem finds a child by the id passed to make_child.
    EXPECT_EQ(GetDlgItem(parent, 2), b);
    EXPECT_EQ(GetDlgCtrlID(b), 2);

    HWND other = make_top(0, 0, 100, 100);
    // A newly made top-level window goes to the top of the stack, above parent.
    EXPECT_EQ(GetTopWindow(nullptr), other);
    BringWindowToTop(parent);
    EXPECT_EQ(GetTopWindow(nullptr), parent);
    // After BringWindowToTop, parent is first and other follows it directly.
    EXPECT_EQ(GetWindow(parent, GW_HWNDNEXT), other);
}

TEST_F(window_tree, owned_windows_stay_above_their_owner)
{
    HWND owner = make_top(0, 0, 100, 100);
    HWND owned = make_top(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, class_name, owner);
    HWND other = make_top(0, 0, 100, 100);
    BringWindowToTop(owner);
    // Raising the owner also raises its owned window, which stays directly above it, giving the
    // order owned, owner, other.
    EXPECT_EQ(GetTopWindow(nullptr), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    // For an owned top-level window, GetParent returns the owner, the same handle as GW_OWNER.
    EXPECT_EQ(GetParent(owned), owner);
}

TEST_F(window_tree, parents_owners_and_enumeration)
{
    HWND top = make_top(0, 0, 100, 100, WS_OVERLAPPED);
    HWND child = make_child(top, 0, 0, 10, 10);
    HWND grandchild = make_child(child, 0, 0, 5, 5);
    HWND sibling = make_child(top, 0, 0, 10, 10);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), top);
    // GetParent of top is null, but its GA_PARENT ancestor is the desktop window.
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(top, grandchild));
    // IsChild holds only for descendants, so a sibling is not counted as a child of child.
    EXPECT_FALSE(IsChild(child, sibling));

    std::vector<HWND> seen;
    EnumChildWindows(
        top,
        [](HWND window, LPARAM list) {
            // The LPARAM carries the address of seen, and the lambda has no captures, so it
            // converts to a plain callback.
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    // Enumeration goes depth first: grandchild comes after child and before the next sibling.
    EXPECT_EQ(seen, (std::vector<HWND>{child, grandchild, sibling}));
}

TEST_F(window_tree, frames_and_coordinates)
{
    DWORD style = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE;
    HWND top = make_top(100, 50, 300, 200, style);
    RECT expected{0, 0, 1, 1};
    // Adjusting a 1 by 1 client rectangle gives the frame for this style: left and top become
    // negative by the left and top frame, and right and bottom grow by the right and bottom frame.
    AdjustWindowRectEx(&expected, style, FALSE, 0);
    RECT client;
    GetClientRect(top, &client);
    // Client width is window width minus frame width. For example, a frame of 4 on each side gives
    // an adjusted width of 9, minus the 1-pixel client that is 8, so the client is 292 wide.
    EXPECT_EQ(client.right, 300 - (expected.right - expected.left - 1));
    EXPECT_EQ(client.bottom, 200 - (expected.bottom - expected.top - 1));

    HWND child = make_child(top, 20, 30, 50, 40, WS_VISIBLE | WS_BORDER);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    // Screen x of the child's client origin is top's x (100), plus top's left frame
    // (-expected.left), plus the child offset 20, plus 1 for the child's WS_BORDER.
    EXPECT_EQ(p.x, 100 - expected.left + 20 + 1);
    EXPECT_EQ(p.y, 50 - expected.top + 30 + 1);
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 0);
    POINT mapped{5, 5};
    MapWindowPoints(child, top, &mapped, 1);
    // Mapping into top's client area adds only the child's offset and its 1-pixel border: 5 + 20 +
    // 1 = 26.
    EXPECT_EQ(mapped.x, 5 + 20 + 1);
    EXPECT_EQ(mapped.y, 5 + 30 + 1);
}

TEST_F(window_tree, the_window_at_a_point_is_the_deepest_visible_enabled_one)
{
    HWND top = make_top(0, 0, 200, 200);
    HWND child = make_child(top, 10, 10, 100, 100);
    HWND inner = make_child(child, 10, 10, 20, 20);
    HWND hidden = make_child(top, 150, 150, 20, 20, 0);
    HWND disabled = make_child(top, 120, 10, 20, 20, WS_VISIBLE | WS_DISABLED);

    struct row {
        POINT at;
        HWND expected;
    } rows[] = {
        {{25, 25}, inner}, {{15, 15}, child}, {{155, 155}, top}, {{125, 15}, top}, {{300, 300}, nullptr}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.at.x << "," << r.at.y);
        EXPECT_EQ(WindowFromPoint(r.at), r.expected);
    }
    // Unlike WindowFromPoint, ChildWindowFromPoint returns hidden and disabled children. With
    // CWP_SKIPINVISIBLE the hidden one is passed over and the parent itself is returned.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{155, 155}), hidden);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{155, 155}, CWP_SKIPINVISIBLE), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{125, 15}), disabled);
    // A point outside top's 200-pixel-wide client area gives null, not top.
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{500, 5}), nullptr);
}

TEST_F(window_tree, size_and_move_messages_follow_real_changes)
{
    HWND top = make_top(0, 0, 100, 100);
    log().clear();
    // SWP_NOSIZE moves without resizing, so WM_MOVE must follow and WM_SIZE must not.
    SetWindowPos(top, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(messages(top, WM_SIZE).size(), 0u);
    ASSERT_EQ(messages(top, WM_MOVE).size(), 1u);
    // With no frame on the WS_POPUP, the client origin that WM_MOVE carries equals the new window
    // position.
    EXPECT_EQ(messages(top, WM_MOVE)[0].lparam, point_lparam(10, 10));
    // The position stays the same and only the size changes, to 120 by 80, which WM_SIZE carries
    // as its low and high words.
    MoveWindow(top, 10, 10, 120, 80, TRUE);
    ASSERT_EQ(messages(top, WM_SIZE).size(), 1u);
    EXPECT_EQ(messages(top, WM_SIZE)[0].lparam, MAKELPARAM(120, 80));
    RECT rect;
    GetWindowRect(top, &rect);
    // The window rectangle is position plus size: 10+120 and 10+80.
    EXPECT_EQ(rect, (RECT{10, 10, 130, 90}));
}

TEST_F(window_tree, showing_and_hiding)
{
    HWND first = make_top(0, 0, 100, 100, WS_POPUP);
    // SW_SHOWNA returns the earlier visibility, false, and shows the window without activating it.
    EXPECT_FALSE(ShowWindow(first, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    // Now visible, SW_SHOW returns true and also activates and focuses first.
    EXPECT_TRUE(ShowWindow(first, SW_SHOW));
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetFocus(), first);

    HWND second = make_top(0, 0, 100, 100);
    ShowWindow(second, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), second);
    ShowWindow(second, SW_HIDE);
    // Hiding the active window hands activation back to first.
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_FALSE(IsWindowVisible(second));
    // The latest WM_SHOWWINDOW for second carries FALSE in wparam, which marks the hide.
    EXPECT_EQ(messages(second, WM_SHOWWINDOW).back().wparam, static_cast<WPARAM>(FALSE));

    HWND child = make_child(second, 0, 0, 10, 10);
    EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden

    ShowWindow(first, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(first));
    WINDOWPLACEMENT placement;
    GetWindowPlacement(first, &placement);
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // While minimized, the placement keeps the normal rectangle the window had before.
    EXPECT_EQ(placement.rcNormalPosition, (RECT{0, 0, 100, 100}));
    ShowWindow(first, SW_RESTORE);
    EXPECT_FALSE(IsIconic(first));
}

TEST_F(window_tree, text_styles_and_properties)
{
    HWND top = make_top(0, 0, 10, 10);
    SetWindowTextA(top, "Colour");
    char text[4];
    // The 4-byte buffer takes 3 characters plus the terminator, and the returned count leaves out
    // the terminator; the length still reports all 6 characters.
    EXPECT_EQ(GetWindowTextA(top, text, sizeof text), 3);
    EXPECT_STREQ(text, "Col");
    EXPECT_EQ(GetWindowTextLengthA(top), 6);
    SetWindowLongPtrA(top, GWLP_USERDATA, 42);
    EXPECT_EQ(GetWindowLongPtrA(top, GWLP_USERDATA), 42);
    EXPECT_TRUE(GetWindowLongA(top, GWL_STYLE) & WS_VISIBLE);
    int value = 7;
    // The property stores the handle value exactly as given, here a local's address, which is only
    // compared and never dereferenced.
    SetPropA(top, "value", reinterpret_cast<HANDLE>(&value));
    EXPECT_EQ(GetPropA(top, "value"), reinterpret_cast<HANDLE>(&value));
    EXPECT_EQ(RemovePropA(top, "value"), reinterpret_cast<HANDLE>(&value));
    EXPECT_EQ(GetPropA(top, "value"), nullptr);
    // EnableWindow returns whether the window was disabled before: false on the first call, true
    // when enabling again.
    EXPECT_FALSE(EnableWindow(top, FALSE));
    EXPECT_FALSE(IsWindowEnabled(top));
    EXPECT_TRUE(EnableWindow(top, TRUE));
    // Each of the two changes of state sends one WM_ENABLE.
    EXPECT_EQ(messages(top, WM_ENABLE).size(), 2u);
}
