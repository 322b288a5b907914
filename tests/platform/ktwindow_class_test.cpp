// The window base: its tree and list, showing and hiding, hosts, geometry,
// the pointer hand-over and the host's answers.

#include "window_fixture.h"

#include <cstring>
#include <string>

#include "compat/controls/edit_control.h"
#include "compat/drag_drop/drag_state.h"
#include "compat/input_focus.h"
#include "compat/message_loop.h"
#include "compat/scroll_bars.h"
#include "compat/window_attributes.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "platform/CZolveWnd.h"
#include "platform/keys.h"
#include "platform/focusible_class.h"
#include "platform/platform_hooks.h"
#include "platform/window_class.h"

namespace {

struct event_log {
    std::vector<std::string> events;
};
// Points at the running fixture's log between SetUp and TearDown; every hover_window hook writes
// through it, so those hooks may only run while a fixture is alive.
event_log* events = nullptr;

// A recording window that turns pointer, zoom, minimum-size and drop callbacks into named log
// entries or answers set by the test, so one log shows which window acted and in what order.
class hover_window : public recording_window {
public:
    hover_window(uint32_t flags, ktwindow_class* parent, const char* name)
        : recording_window(flags, parent), name_(name)
    {
    }
    void pointer_entered() override { events->events.push_back(name_ + " entered"); }
    // The base runs first so its own pointer bookkeeping, which the tests read back through
    // pointer_inside and pointer_x, still happens before the entry is logged.
    void pointer_left() override
    {
        recording_window::pointer_left();
        events->events.push_back(name_ + " left");
    }
    // Logs as "name zoom direction x,y"; a zoom-out press at 5,6 on the window named top gives
    // "top zoom 1 5,6", as the zoom test expects.
    void zoom_at(int32_t direction, int32_t x, int32_t y) override
    {
        events->events.push_back(name_ + " zoom " + std::to_string(direction) + " " + std::to_string(x) + "," +
                                 std::to_string(y));
    }
    // Hands the host whatever the test stored in minimum; the tracking-size test only checks the
    // components that are not negative.
    point minimum_track_size() override { return minimum; }
    bool drop(COleDataObject*, point at) override
    {
        // A negative x makes the drop throw, so the drop test can check that the registered target
        // turns the error into a false answer instead of letting it escape.
        if (at.x < 0)
            throw zolve_error(414, "test", 2);
        return true;
    }

    // Starts at -1 on both axes; the tracking-size test sets it per case.
    point minimum{-1, -1};

private:
    std::string name_;
};

class ktwindow : public platform_window_test {
protected:
    // The global log is pointed at this fixture only after the base setup, so windows made inside
    // each test can log through it.
    void SetUp() override
    {
        platform_window_test::SetUp();
        events = &log;
    }
    void TearDown() override
    {
        // The base teardown runs while the hooks and the log are still set; only then are the two
        // hooks cleared, so a lambda installed by one test cannot act in the next, and the global
        // pointer is reset.
        platform_window_test::TearDown();
        record_window_layout.install(nullptr);
        control_at_point.install(nullptr);
        events = nullptr;
    }
    // Makes a top-level hover window with no parent and places it at screen x,y, 100 by 100 unless
    // a size is given.
    hover_window* make_hover(const char* name, uint32_t flags, int32_t x, int32_t y, int32_t w = 100, int32_t h = 100)
    {
        auto* window = new hover_window(flags, nullptr, name);
        place(window, x, y, w, h);
        return window;
    }
    event_log log;
};

TEST_F(ktwindow, children_are_shown_at_once_inherit_the_tool_bit_and_go_with_their_parent)
{
    // The child and grandchild get no size of their own, and their hosts come out 50 by 50; only
    // the top sets the tool bit, yet it reaches two levels down.
    recording_window* top = make_window(window_tool, 100, 100, 300, 200);
    auto* child = new recording_window(window_scrolls_y, top);
    auto* grandchild = new recording_window(0, child);
    EXPECT_TRUE(child->is_visible());
    EXPECT_TRUE(IsWindowVisible(child->host_window()));
    EXPECT_TRUE(child->flags & window_tool);
    EXPECT_TRUE(grandchild->flags & window_tool);
    EXPECT_EQ(GetParent(child->host_window()), top->host_window());
    // children holds direct children only, so the grandchild is counted under child rather than
    // top.
    ASSERT_EQ(top->children.count, 1);
    EXPECT_EQ(top->children[0], child);
    RECT r{};
    GetClientRect(child->host_window(), &r);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 50);
    // window_list holds every live window in creation order, so the grandchild comes third.
    EXPECT_EQ(window_list().count, 3);
    EXPECT_EQ(window_list()[2], grandchild);

    // A window counts as its own descendant, but an ancestor never counts as a descendant of its
    // child.
    EXPECT_TRUE(is_window_or_descendant(grandchild, top));
    EXPECT_TRUE(is_window_or_descendant(top, top));
    EXPECT_FALSE(is_window_or_descendant(top, child));
    EXPECT_TRUE(same_top_level_window(grandchild, child));
    // A null window shares no top-level window, and neither do windows from two separate trees.
    EXPECT_FALSE(same_top_level_window(nullptr, top));
    recording_window* other = make_window(0, 500, 100, 100, 100);
    EXPECT_FALSE(same_top_level_window(other, child));

    // The handle is taken before the delete because deleting top destroys the child's host too;
    // afterwards only the separate window stays in the list.
    HWND child_host = child->host_window();
    delete top;
    EXPECT_EQ(window_list().count, 1);
    EXPECT_FALSE(IsWindow(child_host));
}

TEST_F(ktwindow, the_window_at_a_screen_point_is_the_one_whose_host_is_there)
{
    recording_window* top = make_window(0, 100, 100, 300, 200);
    auto* child = new recording_window(0, top);
    child->move_to(20, 30);
    // Lets queued messages settle so the child's host is at its new place before the point
    // lookups.
    run_until_idle();
    // The child at content 20,30 inside a top whose client starts at 100,100 spans 120,130 to
    // 170,180, so 125,135 hits it; 250,250 misses the child but lies in top; 900,900 hits no
    // window.
    EXPECT_EQ(window_at_screen_point(point{125, 135}), child);
    EXPECT_EQ(window_at_screen_point(point{250, 250}), top);
    EXPECT_EQ(window_at_screen_point(point{900, 900}), nullptr);
}

TEST_F(ktwindow, a_child_moves_in_its_parent_s_content_coordinates)
{
    recording_window* top = make_window(window_scrolls_y, 100, 100, 300, 200);
    top->set_content_size(300, 1000);
    top->scroll_to(0, 50, true, false);
    auto* child = new recording_window(0, top);
    // Worked example: top's client starts at 100,100 and is scrolled down 50, so content 20,80
    // lands at screen 120, 100+80-50 = 130; screen_to_content undoes the same sum.
    child->move_to(20, 80);
    point screen = child->content_to_screen(point{0, 0});
    EXPECT_EQ(screen, (point{120, 130}));
    EXPECT_EQ(top->screen_to_content(screen), (point{20, 80}));
}

TEST_F(ktwindow, showing_and_hiding_record_the_layout_and_hiding_forgets_the_pointer)
{
    // Static so the lambda, which captures nothing, can reach it.
    static std::vector<std::pair<ktwindow_class*, bool>> records;
    records.clear();
    record_window_layout.install([](ktwindow_class* window) { records.emplace_back(window, window->is_visible()); });
    auto* window = make_window<window_class>(window_tool, 100, 100, 100, 100);
    auto* control = new focusible_class(window, 0, 0, 0, 10, 10);
    control->set_focus();
    // Set by hand so the test can see that hiding clears it.
    window_under_pointer() = window;
    // Cleared here so only the hide and show records remain: the first is for the hidden window,
    // the last must report it visible again.
    records.clear();
    window->hide();
    EXPECT_FALSE(window->is_visible());
    EXPECT_FALSE(IsWindowVisible(window->host_window()));
    EXPECT_EQ(window_under_pointer(), nullptr);
    EXPECT_EQ(focused_control(), nullptr);
    window->show();
    EXPECT_TRUE(IsWindowVisible(window->host_window()));
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records.front().first, window);
    EXPECT_TRUE(records.back().second);
}

TEST_F(ktwindow, a_window_made_while_its_parent_suppresses_showing_is_marked_shown_only)
{
    recording_window* top = make_window(0, 100, 100, 300, 200);
    // Any nonzero value counts: the child below is marked visible and inherits the flag, but its
    // host is made without WS_VISIBLE.
    top->suppress_show = 1;
    auto* child = new recording_window(0, top);
    EXPECT_TRUE(child->is_visible());
    EXPECT_TRUE(child->suppress_show);
    EXPECT_FALSE(GetWindowLongA(child->host_window(), GWL_STYLE) & static_cast<LONG>(WS_VISIBLE));
}

TEST_F(ktwindow, the_pointer_passes_from_window_to_window)
{
    hover_window* a = make_hover("a", 0, 100, 100);
    hover_window* b = make_hover("b", 0, 300, 100);
    // Two moves inside a give a single "entered"; moving into b logs a's "left" before b's
    // "entered", and a keeps 20, the last x it saw.
    inject_mouse_move(screen_point_of(a->host_window(), 10, 10));
    inject_mouse_move(screen_point_of(a->host_window(), 20, 10));
    inject_mouse_move(screen_point_of(b->host_window(), 20, 10));
    run_until_idle();
    EXPECT_EQ(log.events, (std::vector<std::string>{"a entered", "a left", "b entered"}));
    EXPECT_EQ(window_under_pointer(), b);
    EXPECT_EQ(a->pointer_x, 20);
    EXPECT_FALSE(a->pointer_inside);
    EXPECT_TRUE(b->pointer_inside);
}

TEST_F(ktwindow, a_background_press_drags_a_window_with_flag_8000_where_no_control_is)
{
    hover_window* window = make_hover("w", window_background_drag, 100, 100);
    hover_window* plain = make_hover("p", 0, 300, 100);
    control_at_point.install([](ktwindow_class*, point at) { return at.x < 20; });
    // Sends WM_NCHITTEST with the screen position of a client point, as the host would receive it.
    auto hit = [](ktwindow_class* w, int x, int y) {
        POINT p = screen_point_of(w->host_window(), x, y);
        return SendMessageA(w->host_window(), WM_NCHITTEST, 0, point_lparam(p.x, p.y));
    };
    // With window_background_drag, a point where control_at_point says there is no control (x of
    // 20 or more here) answers HTCAPTION, a point over a control HTCLIENT, and the window without
    // the flag HTCLIENT.
    EXPECT_EQ(hit(window, 50, 50), HTCAPTION);
    EXPECT_EQ(hit(window, 10, 50), HTCLIENT);
    EXPECT_EQ(hit(plain, 50, 50), HTCLIENT);
    // A hook that throws makes the hit test answer HTERROR instead of passing the error on.
    control_at_point.install([](ktwindow_class*, point) -> bool { throw zolve_error(414, "test", 3); });
    EXPECT_EQ(hit(window, 50, 50), HTERROR);
}

TEST_F(ktwindow, tracking_sizes_take_the_minimum_and_the_maximum_is_always_7fff)
{
    hover_window* window = make_hover("w", window_resizable, 100, 100);
    for (point minimum : {point{-1, -1}, point{120, -1}, point{150, 90}}) {
        SCOPED_TRACE(minimum.x);
        window->minimum = minimum;
        MINMAXINFO info{};
        // The host's own minimum is 7,7 before the message; a non-negative component from minimum
        // must replace it.
        info.ptMinTrackSize = POINT{7, 7};
        SendMessageA(window->host_window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        // The maximum comes out 0x7fff on both axes whatever minimum is set.
        EXPECT_EQ(info.ptMaxTrackSize.x, 0x7fff);
        EXPECT_EQ(info.ptMaxTrackSize.y, 0x7fff);
        if (minimum.x >= 0) {
            EXPECT_EQ(info.ptMinTrackSize.x, minimum.x);
        }
        if (minimum.y >= 0) {
            EXPECT_EQ(info.ptMinTrackSize.y, minimum.y);
        }
    }
}

TEST_F(ktwindow, a_tool_window_off_every_monitor_moves_its_client_area_to_10_40)
{
    recording_window* lost = make_window(window_tool, 2500, 1500, 100, 100);
    recording_window* seen = make_window(window_tool, 300, 300, 100, 100);
    recording_window* plain = make_window(0, 2600, 1600, 100, 100);
    // In the test's screen setup only lost lies off every monitor and is a tool window, so only it
    // moves, its client origin going to 10,40; the tool window on screen and the plain window off
    // screen stay where they are.
    keep_tool_windows_on_screen();
    EXPECT_EQ(lost->content_to_screen(point{0, 0}), (point{10, 40}));
    EXPECT_EQ(seen->content_to_screen(point{0, 0}), (point{300, 300}));
    EXPECT_EQ(plain->content_to_screen(point{0, 0}), (point{2600, 1600}));
}

TEST_F(ktwindow, client_sizes_set_the_client_area_and_tell_top_level_windows)
{
    struct sized_window : recording_window {
        using recording_window::recording_window;
        void size_changed(int32_t w, int32_t h, int32_t flag) override
        {
            // Packs h*10+flag into y so one point records all three arguments: height 130 with
            // flag 0 gives 1300.
            sizes.push_back(point{w, h * 10 + flag});
            recording_window::size_changed(w, h, flag);
        }
        std::vector<point> sizes;
    };
    auto* window = make_window<sized_window>(window_resizable, 100, 100, 100, 100);
    // Drops the size reports made while the window was created and placed.
    window->sizes.clear();
    window->set_client_size(240, 130, 0);
    EXPECT_EQ(window->client_rect(), (rectangle{0, 0, 240, 130}));
    ASSERT_FALSE(window->sizes.empty());
    EXPECT_EQ(window->sizes.back(), (point{240, 1300}));
    // A negative width leaves the whole client rect as it was; the height of 50 is not applied
    // either.
    window->set_client_size(-1, 50, 0);
    EXPECT_EQ(window->client_rect(), (rectangle{0, 0, 240, 130}));
}

TEST_F(ktwindow, the_widened_client_rect_takes_in_a_bar_s_room_where_the_content_overflows)
{
    recording_window* window =
        make_window(window_scroll_bar_x | window_scroll_bar_y, 100, 100, 200, 100);
    rectangle client = window->client_rect();
    struct row {
        int32_t content_w, content_h;
        int32_t more_right, more_bottom;
    };
    // Each row gives a content size and how far the widened rect must reach past the plain one: a
    // content wider than the client adds scroll_bar_size(true) on the right, a taller one adds
    // scroll_bar_size(false) at the bottom, and both overflowing add both.
    for (row r : {row{10, 10, 0, 0}, row{500, 10, scroll_bar_size(true), 0}, row{10, 500, 0, scroll_bar_size(false)},
                  row{500, 500, scroll_bar_size(true), scroll_bar_size(false)}}) {
        SCOPED_TRACE(testing::Message() << r.content_w << " x " << r.content_h);
        window->set_content_size(r.content_w, r.content_h);
        // The widened rect is moved back by the scroll origin so it can be compared with the
        // client rect taken before any scrolling.
        rectangle widened = window->client_rect(true).moved_back(window->scroll_origin());
        EXPECT_EQ(widened.right, client.right + r.more_right);
        EXPECT_EQ(widened.bottom, client.bottom + r.more_bottom);
    }
}

TEST_F(ktwindow, titles_copy_at_most_255_characters)
{
    recording_window* window = make_window(0, 100, 100, 100, 100);
    std::string long_title(300, 'q');
    window->set_title(long_title.c_str());
    char buffer[400];
    // Filling with x first shows how far the copy wrote: 255 characters, the terminator at index
    // 255, and index 256 still untouched.
    std::memset(buffer, 'x', sizeof buffer);
    window->get_title(buffer);
    EXPECT_EQ(std::strlen(buffer), 255u);
    EXPECT_EQ(buffer[256], 'x');
}

TEST_F(ktwindow, closing_deletes_an_ordinary_window)
{
    recording_window* window = make_window(0, 100, 100, 100, 100);
    HWND host = window->host_window();
    // For an ordinary window the close message both deletes the object, emptying the list, and
    // destroys its host.
    SendMessageA(host, WM_CLOSE, 0, 0);
    EXPECT_TRUE(window_list().empty());
    EXPECT_FALSE(IsWindow(host));
}

TEST_F(ktwindow, scrolling_by_the_bars_thumb_and_to_a_point)
{
    recording_window* window = make_window(window_scroll_bar_y | window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(200, 1000);
    // With both flags false the asked-for point comes back unchanged, but the window does not
    // scroll.
    EXPECT_EQ(window->scroll_to(7, 9, false, false), (point{7, 9}));
    EXPECT_EQ(window->scroll_y, 0);
    // The vertical bar takes 16 of the 200 pixels: the content is that much wider.
    EXPECT_EQ(window->scroll_to(30, 2000, true, true), (point{scroll_bar_size(true), 900}));
    // The bar's own arrows and thumb come as WM_VSCROLL codes.
    SendMessageA(window->host_window(), WM_VSCROLL, SB_LINEUP, 0);
    // SB_LINEUP takes 4 off the clamped 900; content 1000 high in a 100-pixel client allows at
    // most 900.
    EXPECT_EQ(window->scroll_y, 896);
    // Only fMask is set and only nPos is read back.
    SCROLLINFO info;
    info.fMask = SIF_POS;
    GetScrollInfo(window->host_window(), SB_VERT, &info);
    EXPECT_EQ(info.nPos, 896);
    // SB_TOP is expected to leave the position at 896 in this window.
    SendMessageA(window->host_window(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(window->scroll_y, 896);
}

TEST_F(ktwindow, a_content_that_fits_never_scrolls)
{
    // A content of 150 by 80 fits the 200 by 100 client on both axes, so the scroll below is
    // refused and no scroll is recorded.
    recording_window* window = make_window(window_scrolls_x | window_scrolls_y, 100, 100, 200, 100);
    window->set_content_size(150, 80);
    window->scroll_to(40, 40, true, true);
    EXPECT_EQ(window->scroll_origin(), (point{0, 0}));
    EXPECT_TRUE(window->scrolls.empty());
}

TEST_F(ktwindow, zoom_zones_zoom_and_a_scroll_press_in_a_plain_child_goes_to_its_parent)
{
    hover_window* top = make_hover("top", window_scrolls_y | window_zoom_zones, 100, 100, 300, 300);
    top->set_content_size(300, 1000);
    top->scroll_to(0, 100, true, false);
    auto* child = new hover_window(0, top, "child");
    child->move_to(50, 150);
    top->cursor_zone = zone_zoom_out;
    // In the zoom-out zone the press is handled, logged as a zoom and also recorded as top's first
    // press.
    EXPECT_TRUE(top->mouse_down(0, 5, 6, 0, 0, false));
    top->cursor_zone = zone_normal;
    child->cursor_zone = zone_scroll;
    // In the scroll zone with modifier_space, the child passes the press to top as a point in
    // top's content coordinates: child at 50,150 plus 10,10 gives 60,160.
    EXPECT_TRUE(child->mouse_down(0, 10, 10, modifier_space, 0, false));
    ASSERT_EQ(top->presses.size(), 2u);
    EXPECT_EQ(top->presses[1].x, 60);
    EXPECT_EQ(top->presses[1].y, 160);
    child->cursor_zone = zone_normal;
    // In the normal zone the press is not handled, and the log shows no further event.
    EXPECT_FALSE(child->mouse_down(0, 10, 10, 0, 0, false));
    EXPECT_EQ(log.events, (std::vector<std::string>{"top zoom 1 5,6"}));
}

TEST_F(ktwindow, a_text_window_is_a_multi_line_edit_child)
{
    recording_window* top = make_window(0, 100, 100, 300, 200);
    // window_text_host gives a multi-line edit host with a vertical bar, 100 wide rather than the
    // 50 of a plain child.
    auto* text = new ktwindow_class(window_text_host, top);
    HWND edit = text->host_window();
    ASSERT_NE(edit, nullptr);
    LONG style = GetWindowLongA(edit, GWL_STYLE);
    EXPECT_TRUE(style & static_cast<LONG>(ES_MULTILINE));
    EXPECT_TRUE(style & static_cast<LONG>(WS_VSCROLL));
    RECT r{};
    GetWindowRect(edit, &r);
    EXPECT_EQ(r.right - r.left, 100);
    // The rich_edit helpers answer false while the edit lacks focus; once it has focus, select-all
    // and then clear leave it empty.
    EXPECT_FALSE(rich_edit_has_focus());
    EXPECT_FALSE(rich_edit_select_all());
    SetFocus(edit);
    EXPECT_TRUE(rich_edit_has_focus());
    SetWindowTextA(edit, "some text");
    EXPECT_TRUE(rich_edit_select_all());
    EXPECT_TRUE(rich_edit_clear());
    EXPECT_EQ(GetWindowTextLengthA(edit), 0);
}

TEST_F(ktwindow, a_failing_drop_answers_false)
{
    hover_window* window = make_hover("w", 0, 100, 100);
    window->register_drop_target();
    registered_drop_target target = find_drop_target(window->host_window());
    ASSERT_NE(target.target, nullptr);
    // With a null data object OnDrop answers true at 5,5 but false at -5,5, where the window's
    // drop throws, and OnDragEnter answers DROPEFFECT_NONE.
    EXPECT_TRUE(target.target->OnDrop(window->host_window(), nullptr, DROPEFFECT_COPY, POINT{5, 5}));
    EXPECT_FALSE(target.target->OnDrop(window->host_window(), nullptr, DROPEFFECT_COPY, POINT{-5, 5}));
    EXPECT_EQ(target.target->OnDragEnter(window->host_window(), nullptr, 0, POINT{5, 5}), DROPEFFECT_NONE);
}

TEST_F(ktwindow, a_window_over_an_existing_host_leaves_it_when_it_goes)
{
    auto* host = new CWnd;
    ASSERT_TRUE(host->CreateEx(0, nullptr, "", WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0));
    // A window built over an existing host carries only window_adopted_host and has no parent;
    // deleting it leaves the host alive, so the test destroys and frees the host itself.
    auto* window = new ktwindow_class(host);
    EXPECT_EQ(window->flags, window_adopted_host);
    EXPECT_EQ(window->parent, nullptr);
    delete window;
    EXPECT_TRUE(IsWindow(host->GetSafeHwnd()));
    host->DestroyWindow();
    delete host;
}

}  // namespace
