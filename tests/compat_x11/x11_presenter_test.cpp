/*
 * Drives the X11 presenter through a real X server. Each test makes windows of a class whose
 * procedure records input messages into received and waits until the server shows them. It then
 * either injects X events with XTest and runs the message queue until the expected messages
 * arrive, or reads the server's side back (pixels, attributes, title) and compares it with the
 * window. run_until bounds every wait at two seconds, so a missing event fails instead of hanging.
 */
#include <gtest/gtest.h>

#include "compat/automation.h"
#include "compat/caption.h"
#include "compat/cursors.h"
#include "compat/def_window_proc.h"
#include "compat/display.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/message_loop.h"
#include "compat/non_client.h"
#include "compat/resource_module.h"
#include "compat/tick_count.h"
#include "compat/window_attributes.h"
#include "compat/window_classes.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"
#include "compat/x11/x11_presenter.h"

#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Filled by record and read by the tests and their predicates; it outlives each test, so SetUp
// clears it, and one test clears it midway.
std::vector<MSG> received;

LRESULT record(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    // Only button-down, key-down, mouse-move, character and mouse-leave messages are kept, each
    // with zero time and point; every message still goes on to the default procedure.
    if (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_MOUSEMOVE || message == WM_CHAR ||
        message == WM_MOUSELEAVE)
        received.push_back(MSG{window, message, wparam, lparam, 0, POINT{}});
    return DefWindowProcA(window, message, wparam, lparam);
}

bool received_any(UINT message)
{
    for (const MSG& m : received)
        if (m.message == message)
            return true;
    return false;
}

class x11_side : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(connect_display()) << "no X display";
        presenter_ = current_x11_presenter();
        display_ = static_cast<Display*>(presenter_->native_display());
        // The static is initialised once per process, so only the first SetUp registers the class
        // and later tests reuse it.
        static bool registered = [] {
            WNDCLASSA recording;
            recording.lpfnWndProc = record;
            recording.lpszClassName = "x11 test window";
            return RegisterClassA(&recording) != 0;
        }();
        ASSERT_TRUE(registered);
        received.clear();
    }
    void TearDown() override
    {
        reset_automation();
        disconnect_display();
    }

    // Runs the queue until the predicate holds or two seconds pass.
    template <class Predicate> bool run_until(Predicate done)
    {
        // Unsigned subtraction keeps the elapsed time right even if the tick count wraps.
        DWORD start = GetTickCount();
        while (!done()) {
            if (GetTickCount() - start > 2000)
                return false;
            // Waiting up to 20 ms for input keeps the loop from spinning while the server answers.
            wait_for_input(20);
            run_until_idle();
        }
        return true;
    }

    // The window is on the screen once the server has drawn what we put.
    void wait_until_shown(HWND window)
    {
        // XSync sends the queued requests, the map among them, and waits for the server before the
        // map state is polled.
        XSync(display_, False);
        run_until([&] {
            XWindowAttributes attributes;
            XGetWindowAttributes(display_, presenter_->native_window(window), &attributes);
            return attributes.map_state == IsViewable;
        });
        // One more idle run handles the messages the mapping produced.
        run_until_idle();
    }

    x11_presenter* presenter_ = nullptr;
    Display* display_ = nullptr;
};

}  // namespace

TEST_F(x11_side, pixels_read_back_the_same_through_the_server)
{
    HWND window = CreateWindowExA(0, "x11 test window", "pixels", WS_POPUP | WS_VISIBLE, 20, 30, 64, 48,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wait_until_shown(window);
    pixel_surface surface = window_surface(window);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            surface.at(x, y) = static_cast<uint32_t>((x * 4) << 16 | (y * 5) << 8 | ((x ^ y) & 0xFF));
    // Damaging the whole client area makes the presenter send the surface to the server on the
    // next idle run.
    damage_window_client(window, RECT{0, 0, 64, 48});
    run_until_idle();

    XImage* image = XGetImage(display_, presenter_->native_window(window), 0, 0, 64, 48, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    int wrong = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != (surface.at(x, y) & 0xFFFFFF))
                ++wrong;
    XDestroyImage(image);
    EXPECT_EQ(wrong, 0);
    // The transfer must also have gone through shared memory.
    EXPECT_TRUE(presenter_->uses_shared_memory());
}

TEST_F(x11_side, an_x_test_click_arrives_as_a_button_down_at_its_point)
{
    HWND window = CreateWindowExA(0, "x11 test window", "click", WS_POPUP | WS_VISIBLE, 100, 120, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wait_until_shown(window);
    // On screen -1, the pointer moves to 137,141, which is 37,21 inside the window because a
    // WS_POPUP has no frame.
    XTestFakeMotionEvent(display_, -1, 100 + 37, 120 + 21, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
    ASSERT_TRUE(run_until([] { return received_any(WM_LBUTTONDOWN); }));
    for (const MSG& m : received) {
        if (m.message != WM_LBUTTONDOWN)
            continue;
        EXPECT_EQ(m.hwnd, window);
        // Only the first button-down is checked: lparam holds window-relative coordinates, and
        // wparam shows the left button held.
        EXPECT_EQ(m.lParam, point_lparam(37, 21));
        EXPECT_EQ(m.wParam, MK_LBUTTON);
        break;
    }
}

TEST_F(x11_side, an_x_key_press_reaches_the_focused_window_as_its_virtual_key)
{
    HWND window = CreateWindowExA(0, "x11 test window", "keys", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    wait_until_shown(window);
    // Both the X focus and the program's own focus are set, so the key reaches this window.
    XSetInputFocus(display_, presenter_->native_window(window), RevertToParent, CurrentTime);
    SetFocus(window);
    KeyCode z = XKeysymToKeycode(display_, 'z');
    XTestFakeKeyEvent(display_, z, True, 0);
    XFlush(display_);
    ASSERT_TRUE(run_until([] { return received_any(WM_KEYDOWN); }));
    // A negative key state means the virtual key 'Z' is down while the X key is still pressed.
    EXPECT_LT(GetKeyState('Z'), 0);
    XTestFakeKeyEvent(display_, z, False, 0);
    XFlush(display_);
    // After the release is processed, the key state is no longer negative.
    EXPECT_TRUE(run_until([] { return GetKeyState('Z') >= 0; }));
}

// X focus given to a window a modal box disables (a script, a click on the
// taskbar) activates the box: the keys typed next are the box's.
TEST_F(x11_side, x_focus_on_a_window_under_a_modal_box_activates_the_box)
{
    HWND owner = CreateWindowExA(0, "x11 test window", "owner", WS_POPUP | WS_VISIBLE, 10, 10, 200, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND box = CreateWindowExA(0, "x11 test window", "box", WS_POPUP | WS_VISIBLE, 60, 60, 80, 50, owner,
                               nullptr, nullptr, nullptr);
    wait_until_shown(owner);
    wait_until_shown(box);
    // With the owner disabled and no window active, only the X focus change can make the box
    // active.
    EnableWindow(owner, FALSE);
    SetActiveWindow(nullptr);
    XSetInputFocus(display_, presenter_->native_window(owner), RevertToParent, CurrentTime);
    XFlush(display_);
    EXPECT_TRUE(run_until([&] { return GetActiveWindow() == box; }));
    // While the owner is disabled, activation goes to the box; once the owner is enabled again, it
    // goes to the owner itself.
    EXPECT_EQ(activation_target(owner), box);
    EnableWindow(owner, TRUE);
    EXPECT_EQ(activation_target(owner), owner);
}

// Characters without a key of their own come through the input method as
// typed code points, as xdotool types them (a spare key code mapped to each).
TEST_F(x11_side, characters_past_ascii_arrive_as_wm_char_code_points)
{
    HWND window = CreateWindowExA(0, "x11 test window", "typing", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
    wait_until_shown(window);
    XSetInputFocus(display_, presenter_->native_window(window), RevertToParent, CurrentTime);
    SetFocus(window);
    int first = 0, last = 0;
    XDisplayKeycodes(display_, &first, &last);
    KeyCode spare = 0;
    // Searches from the highest key code down for one with no symbols at all, so the remap takes
    // over no existing key.
    for (int code = last; code >= first && !spare; --code) {
        int per_code = 0;
        // XGetKeyboardMapping returns per_code symbols for this single code, and XFree releases
        // them.
        KeySym* syms = XGetKeyboardMapping(display_, static_cast<KeyCode>(code), 1, &per_code);
        bool empty = true;
        for (int k = 0; k < per_code; ++k)
            empty = empty && syms[k] == NoSymbol;
        XFree(syms);
        if (empty)
            spare = static_cast<KeyCode>(code);
    }
    ASSERT_NE(spare, 0) << "no free key code";
    // Unicode key symbols, as xdotool maps them.
    const KeySym typed[] = {XK_odiaeresis, XK_ssharp, 0x1002013, 0x100043C};
    for (size_t i = 0; i < sizeof typed / sizeof typed[0]; ++i) {
        KeySym mapped[2] = {typed[i], typed[i]};
        // Both entries of the code's row get the same symbol, so the character is the same with or
        // without Shift.
        XChangeKeyboardMapping(display_, spare, 2, mapped, 1);
        XSync(display_, False);
        XTestFakeKeyEvent(display_, spare, True, 0);
        XTestFakeKeyEvent(display_, spare, False, 0);
        XSync(display_, False);
        // Waits for the (i+1)th WM_CHAR before remapping, so each character is read while its
        // mapping is still in place.
        const size_t want = i + 1;
        ASSERT_TRUE(run_until([want] {
            size_t n = 0;
            for (const MSG& m : received)
                n += m.message == WM_CHAR;
            return n >= want;
        }));
    }
    // The spare code is emptied again so that it stays free.
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(display_, spare, 2, none, 1);
    XSync(display_, False);
    std::vector<WPARAM> characters;
    for (const MSG& m : received)
        if (m.message == WM_CHAR)
            characters.push_back(m.wParam);
    EXPECT_EQ(characters, (std::vector<WPARAM>{0xF6, 0xDF, 0x2013, 0x43C}));
}

// A pointer that leaves for the desktop: the window it was over hears it.
TEST_F(x11_side, a_pointer_leaving_the_window_sends_it_wm_mouseleave)
{
    HWND window = CreateWindowExA(0, "x11 test window", "leave", WS_POPUP | WS_VISIBLE, 100, 120, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    wait_until_shown(window);
    // 150,150 lies inside the window, which spans 100 to 300 and 120 to 220; 500,400 lies outside
    // it.
    XTestFakeMotionEvent(display_, -1, 150, 150, 0);
    XFlush(display_);
    ASSERT_TRUE(run_until([] { return received_any(WM_MOUSEMOVE); }));
    // No leave may arrive while the pointer is still inside.
    EXPECT_FALSE(received_any(WM_MOUSELEAVE));
    XTestFakeMotionEvent(display_, -1, 500, 400, 0);
    XFlush(display_);
    ASSERT_TRUE(run_until([] { return received_any(WM_MOUSELEAVE); }));
    for (const MSG& m : received)
        if (m.message == WM_MOUSELEAVE) {
            EXPECT_EQ(m.hwnd, window);
        }
}

TEST_F(x11_side, the_title_and_geometry_follow_the_window)
{
    HWND window = CreateWindowExA(0, "x11 test window", "first", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40,
                                  nullptr, nullptr, nullptr, nullptr);
    wait_until_shown(window);
    SetWindowTextA(window, "Surface");
    MoveWindow(window, 30, 40, 80, 60, TRUE);
    // XSync waits until the server has applied the new name and size before they are read.
    XSync(display_, False);
    char* name = nullptr;
    XFetchName(display_, presenter_->native_window(window), &name);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "Surface");
    XFree(name);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, presenter_->native_window(window), &attributes);
    EXPECT_EQ(attributes.width, 80);
    EXPECT_EQ(attributes.height, 60);
    // After the queue runs, the program's own rectangle still starts at the moved left edge, 30.
    run_until_idle();
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 30);
}

namespace {
int x_errors = 0;
// Counts errors in place of Xlib's default handler, which would end the process; Xlib ignores the
// return value.
int count_x_error(Display*, XErrorEvent*)
{
    ++x_errors;
    return 0;
}
}  // namespace

TEST_F(x11_side, the_program_s_drawn_cursors_are_made_without_an_x_error)
{
    HWND window = CreateWindowExA(0, "x11 test window", "cursor", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40,
                                  nullptr, nullptr, nullptr, nullptr);
    wait_until_shown(window);
    // Syncing before the handler goes in keeps earlier errors from being counted.
    XSync(display_, False);
    x_errors = 0;
    auto previous = XSetErrorHandler(count_x_error);
    // Each cursor resource is loaded from the program's module and set, so that its X cursor gets
    // made.
    for (uintptr_t id : {104u, 105u, 112u, 113u, 114u, 115u, 116u, 117u, 119u}) {
        HCURSOR cursor = LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(id));
        ASSERT_NE(cursor, nullptr);
        SetCursor(cursor);
    }
    // XSync makes the server report any error from the cursor requests while the counting handler
    // is still installed.
    XSync(display_, False);
    XSetErrorHandler(previous);
    EXPECT_EQ(x_errors, 0);
    SetCursor(nullptr);
}

TEST_F(x11_side, a_topmost_pop_up_without_caption_is_placed_by_the_program)
{
    HWND menu_like = CreateWindowExA(WS_EX_TOPMOST, "x11 test window", "menu", WS_POPUP | WS_VISIBLE, 10, 10,
                                     50, 40, nullptr, nullptr, nullptr, nullptr);
    HWND framed = CreateWindowExA(0, "x11 test window", "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
    wait_until_shown(menu_like);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, presenter_->native_window(menu_like), &attributes);
    // The topmost pop-up without caption is override-redirect, so the window manager neither
    // places nor frames it; the overlapped window is not.
    EXPECT_TRUE(attributes.override_redirect);
    XGetWindowAttributes(display_, presenter_->native_window(framed), &attributes);
    EXPECT_FALSE(attributes.override_redirect);
}

TEST_F(x11_side, without_a_window_manager_the_caption_shows_and_its_close_box_closes_the_window)
{
    // The caption tested here is drawn by the program itself, which happens only when no window
    // manager runs.
    if (presenter_->window_manager_running())
        GTEST_SKIP() << "a window manager draws the frames on this display";
    HWND window = CreateWindowExA(0, "x11 test window", "Caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(window);
    wait_until_shown(window);
    Window x_window = presenter_->native_window(window);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, x_window, &attributes);
    // Without a window manager the X window covers the whole window, frame included.
    EXPECT_EQ(attributes.width, 200);
    EXPECT_EQ(attributes.height, 100);

    // The server shows the caption band with white title pixels inside the title's room.
    RECT band = caption_rect(window);
    RECT title = caption_title_rect(window);
    XImage* image = XGetImage(display_, x_window, 0, 0, 200, 100, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // The top-left pixel of the caption band is compared on its low 24 bits with 0x000080.
    EXPECT_EQ(XGetPixel(image, band.left, band.top) & 0xFFFFFF, 0x000080u);
    int title_pixels = 0;
    for (LONG y = title.top; y < title.bottom; ++y)
        for (LONG x = title.left; x < title.right; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == 0xFFFFFF)
                ++title_pixels;
    XDestroyImage(image);
    // More than 20 white pixels inside the title's rectangle show that the title text is drawn.
    EXPECT_GT(title_pixels, 20);

    RECT close = caption_box_rect(window, HTCLOSE);
    // The close box's centre is in window coordinates, so adding the window origin 40,40 gives its
    // screen point.
    XTestFakeMotionEvent(display_, -1, 40 + (close.left + close.right) / 2,
                         40 + (close.top + close.bottom) / 2, 0);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
    // A click there must close and destroy the window within the wait.
    EXPECT_TRUE(run_until([&] { return !IsWindow(window); }));
}

TEST_F(x11_side, under_a_window_manager_the_x_window_leaves_the_frame_to_it)
{
    // Another client that owns the screen's window-manager selection stands for
    // one (never taken from a real one: it would give up the screen).
    if (presenter_->window_manager_running())
        GTEST_SKIP() << "a real window manager runs on this display";
    // Disconnecting first means the presenter checks again for a window manager when it
    // reconnects.
    disconnect_display();
    Display* manager = XOpenDisplay(nullptr);
    ASSERT_NE(manager, nullptr);
    int screen = DefaultScreen(manager);
    Window owner = XCreateSimpleWindow(manager, RootWindow(manager, screen), 0, 0, 1, 1, 0, 0, 0);
    std::string selection = "WM_S" + std::to_string(screen);
    // Owning the WM_S<screen> selection is how the ICCCM marks a running window manager.
    XSetSelectionOwner(manager, XInternAtom(manager, selection.c_str(), False), owner, CurrentTime);
    XSync(manager, False);
    ASSERT_TRUE(connect_display());
    // The fixture's pointers belonged to the old connection, so they are taken again.
    presenter_ = current_x11_presenter();
    display_ = static_cast<Display*>(presenter_->native_display());
    EXPECT_TRUE(presenter_->window_manager_running());

    HWND window = CreateWindowExA(0, "x11 test window", "Managed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                  200, 100, nullptr, nullptr, nullptr, nullptr);
    XSync(display_, False);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, presenter_->native_window(window), &attributes);
    RECT insets = decoration_insets(window);
    EXPECT_GT(insets.top, 0);
    // Under a window manager the X window holds only the part inside the decoration, so its size
    // is the window size minus the insets on each side.
    EXPECT_EQ(attributes.width, 200 - insets.left - insets.right);
    EXPECT_EQ(attributes.height, 100 - insets.top - insets.bottom);
    DestroyWindow(window);
    // Closing the manager's connection destroys its window and with it the selection ownership.
    XCloseDisplay(manager);
}

// Moves the server sent while the program was busy reach the window as one
// move to the latest point.
TEST_F(x11_side, moves_queued_together_arrive_as_one_move_to_the_latest_point)
{
    HWND window = CreateWindowExA(0, "x11 test window", "moves", WS_POPUP | WS_VISIBLE, 100, 120, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    wait_until_shown(window);
    XTestFakeMotionEvent(display_, -1, 100 + 10, 120 + 10, 0);
    // One first move makes sure the pointer is inside and that its message has arrived before the
    // batch.
    XSync(display_, False);
    ASSERT_TRUE(run_until([] { return received_any(WM_MOUSEMOVE); }));
    received.clear();

    // Five steps of 7 and 3 pixels; the last lands at 10+35, 10+15 inside the window.
    for (int step = 1; step <= 5; ++step)
        XTestFakeMotionEvent(display_, -1, 100 + 10 + 7 * step, 120 + 10 + 3 * step, 0);
    XSync(display_, False);  // all five wait in Xlib's queue
    // A single idle run must fold all five into one WM_MOUSEMOVE carrying the last point.
    run_until_idle();
    std::vector<LPARAM> moves;
    for (const MSG& m : received)
        if (m.message == WM_MOUSEMOVE)
            moves.push_back(m.lParam);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], point_lparam(10 + 35, 10 + 15));
}
