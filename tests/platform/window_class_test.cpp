// The window base: queued drawing from other threads, presses, hover and
// refresh of its controls, the control row layout and the idle tick.

#include "platform/window_class.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "compat/CWinApp.h"
#include "compat/CWnd.h"
#include "compat/automation.h"
#include "compat/manual_clock.h"
#include "compat/headless_message_box_sink.h"
#include "compat/system_metrics.h"
#include "compat/tick_count.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "platform/control_class.h"
#include "platform/floating_window_place.h"
#include "platform/mouse_tracker_class.h"
#include "platform/platform_hooks.h"
#include "platform/tool_window_table.h"
#include "platform/window_hooks.h"
#include "window_fixture.h"

namespace {

// Records what the window tells it.
class recording_control : public control_class {
public:
    // log points at the fixture's vector and is only written through, so the vector must outlive
    // the control.
    recording_control(window_class* window, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                      std::vector<std::string>* log)
        : control_class(window, id, x, y, width, height), log(log)
    {
    }
    void mouse_down(int32_t button, int32_t x, int32_t y, uint32_t, uint32_t) override
    {
        // The press coordinates are logged as they arrive, together with the control's left and
        // top at the moment of the press. The offset test relies on this to see where the window
        // had moved the control while the press was handled.
        log->push_back("press " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) +
                       " at " + std::to_string(left) + "," + std::to_string(top));
    }
    void pointer_entered() override { log->push_back("enter " + std::to_string(id)); }
    void pointer_moved(int32_t x, int32_t y) override
    {
        log->push_back("move " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void pointer_left() override { log->push_back("leave " + std::to_string(id)); }
    bool refresh() override
    {
        log->push_back("refresh " + std::to_string(id));
        // The result is whatever the test set in changes, so a test can choose whether a control
        // reports a change.
        return changes;
    }

    std::vector<std::string>* log;
    bool changes = false;
};

// SetUp silences the message box sink so that error reports are counted rather than echoed.
// TearDown empties the tool window table and removes every hook a test may install before the base
// teardown deletes the windows. This way, no later test sees a stale table pointer or a hook that
// writes into a log that is gone.
class window_class_test : public platform_window_test {
protected:
    void SetUp() override
    {
        platform_window_test::SetUp();
        adopt_main_thread();
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(false);
    }
    void TearDown() override
    {
        for (window_class*& entry : tool_window_table)
            entry = nullptr;
        clear_active_image_box.install(nullptr);
        open_window_popup_menu.install(nullptr);
        toolkit_idle_step.install(nullptr);
        plugin_idle.install(nullptr);
        tool_idle.install(nullptr);
        mark_browser_for_refresh.install(nullptr);
        refresh_figure_windows.install(nullptr);
        headless_message_box_sink::instance().clear();
        headless_message_box_sink::instance().set_echo(true);
        platform_window_test::TearDown();
    }

    window_class* make(int32_t width = 200, int32_t height = 100)
    {
        return make_window<window_class>(0x1, 100, 100, width, height);
    }

    std::vector<std::string> log;
};

uint32_t colour_of(int32_t i)
{
    // Gives a distinct colour for each index: i = 0 gives 0x00FF40 and i = 39 gives 234 red and 21
    // green, 0xEA1540. Red stays within a byte up to i = 42.
    return static_cast<uint32_t>((i * 6) << 16 | (255 - i * 6) << 8 | 0x40);
}

rgb rgb_of(uint32_t colour)
{
    // Divides each byte by 255. Through rgb_bytes each byte comes back exactly: b / 255 * 255 +
    // 0.5 truncates to b.
    return rgb{((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f};
}

// A request that notes its runs and may fail.
class noting_action : public window_class::action_class {
public:
    noting_action(std::vector<int>* runs, int number, bool fails) : runs(runs), number(number), fails(fails) {}
    void run(window_class*) override
    {
        runs->push_back(number);
        // The run is noted before the throw, so the test can see that a failing request still ran
        // exactly once.
        if (fails)
            throw zolve_error(414, "test", 1);
    }
    std::vector<int>* runs;
    int number;
    bool fails;
};

TEST_F(window_class_test, requests_queued_by_a_worker_are_drawn_once_in_order_at_the_next_idle_tick)
{
    window_class* window = make();
    // 40 requests: more than the 32 the window keeps inline. Each paints its
    // own column and the shared square; the square shows the last.
    std::thread worker([window] {
        for (int32_t i = 0; i < 40; ++i) {
            window->queue_paint_rect(rgb_of(colour_of(i)), rectangle{i * 4, 0, i * 4 + 4, 10});
            window->queue_frame_rect(rgb_of(colour_of(i)), rectangle{0, 20, 30, 50});
        }
    });
    worker.join();
    // Each loop pass queues two actions, one paint and one frame, so forty passes leave eighty
    // queued.
    EXPECT_EQ(window->queued_action_count(), 80);
    pixel_buffer before = window_pixels(window->host_window());
    // Had the worker drawn directly, the first column would already show colour_of(0) here.
    EXPECT_NE(before.at(0, 0), colour_of(0));  // nothing drawn by the worker

    window_idle_tick(GetTickCount());
    EXPECT_EQ(window->queued_action_count(), 0);
    pixel_buffer after = window_pixels(window->host_window());
    for (int32_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Samples the middle of each four-pixel column, x = i * 4 + 2, at row 5, inside the strip
        // that is 10 pixels high.
        EXPECT_EQ(after.at(i * 4 + 2, 5), colour_of(i));
    }
    // The corners sampled are 0,20 and 29,49 of the rectangle {0, 20, 30, 50}. The expected
    // colours place the outline's last pixels at 29 and 49, one short of the right and bottom
    // values.
    EXPECT_EQ(after.at(0, 20), colour_of(39));
    EXPECT_EQ(after.at(29, 49), colour_of(39));
    EXPECT_NE(after.at(15, 35), colour_of(39));  // an outline only
}

// The program's idle handler, as the application runs it.
class idle_application : public CWinApp {
public:
    BOOL OnIdle(LONG) override
    {
        // Returning TRUE from OnIdle asks CWinApp for further idle calls.
        window_idle_tick(GetTickCount());
        return TRUE;
    }
};

TEST_F(window_class_test, one_idle_tick_on_the_manual_clock_draws_a_workers_forty_requests_once_in_order)
{
    install_manual_clock();
    idle_application application;
    window_class* window = make();
    std::vector<int> runs;
    std::thread worker([&] {
        for (int i = 0; i < 40; ++i)
            window->queue_action(new noting_action(&runs, i, false));
    });
    worker.join();
    // A single tick must run all forty requests in the order the worker queued them.
    run_idle_ticks(1);
    std::vector<int> in_order(40);
    for (int i = 0; i < 40; ++i)
        in_order[i] = i;
    EXPECT_EQ(runs, in_order);
    // Two further ticks must run nothing more, which shows that each request leaves the queue once
    // it has run.
    run_idle_ticks(2);
    EXPECT_EQ(runs.size(), 40u);
    uninstall_manual_clock();
}

TEST_F(window_class_test, a_failing_request_runs_once_and_is_reported_once)
{
    window_class* window = make();
    std::vector<int> runs;
    for (int i = 0; i < 4; ++i)
        window->queue_action(new noting_action(&runs, i, i == 1));
    // Three ticks are run so that a retry of the failing request would show up as an extra entry
    // in runs. Requests 2 and 3 still run after request 1 throws, and the sink records one
    // message.
    window_idle_tick(GetTickCount());
    window_idle_tick(GetTickCount());
    window_idle_tick(GetTickCount());
    EXPECT_EQ(runs, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(headless_message_box_sink::instance().shown().size(), 1u);
    EXPECT_EQ(window->queued_action_count(), 0);
}

TEST_F(window_class_test, a_window_that_goes_deletes_its_requests_unrun)
{
    window_class* window = make();
    std::vector<int> runs;
    window->queue_action(new noting_action(&runs, 0, false));
    delete window;
    // The window was deleted with a request still queued, and this tick runs nothing: the request
    // went with its window.
    window_idle_tick(GetTickCount());
    EXPECT_TRUE(runs.empty());
}

TEST_F(window_class_test, invalidating_is_immediate_on_the_interface_thread_and_queued_on_others)
{
    window_class* window = make();
    // On the interface thread the call leaves the queue empty. The same call from a worker thread
    // queues one request, and the next idle tick uses it up.
    window->invalidate_rect(rectangle{0, 0, 10, 10});
    EXPECT_EQ(window->queued_action_count(), 0);
    std::thread worker([window] { window->invalidate_rect(rectangle{0, 0, 10, 10}); });
    worker.join();
    EXPECT_EQ(window->queued_action_count(), 1);
    window_idle_tick(GetTickCount());
    EXPECT_EQ(window->queued_action_count(), 0);
}

TEST_F(window_class_test, a_left_press_goes_to_the_first_enabled_control_under_it)
{
    window_class* window = make();
    // Controls 0 and 1 cover both test points but are hidden and disabled. Controls 2 and 3 share
    // one rectangle, and only control 2, made first, may log the press.
    auto* hidden = new recording_control(window, 0, 0, 0, 50, 50, &log);
    auto* disabled = new recording_control(window, 1, 0, 0, 50, 50, &log);
    auto* first = new recording_control(window, 2, 10, 10, 20, 20, &log);
    new recording_control(window, 3, 10, 10, 20, 20, &log);
    hidden->visible = 0;
    disabled->enabled = 0;
    (void)first;
    struct case_t {
        int32_t x, y;
        bool hit;
        const char* pressed;
    };
    // At 5,5 only the hidden and disabled controls lie under the point: mouse_down still returns
    // true, yet no control logs anything. At 60,60 no control lies under it, and the call returns
    // false.
    for (case_t c : {case_t{15, 15, true, "press 2 15,15 at 10,10"}, case_t{5, 5, true, nullptr},
                     case_t{60, 60, false, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        log.clear();
        EXPECT_EQ(window->mouse_down(0, c.x, c.y, 0, 0, false), c.hit);
        EXPECT_EQ(log, c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
    }

    // The control offset moves the controls for the press.
    log.clear();
    // With an offset of 10,10, a press at 5,5 reaches control 2, whose log shows it at 0,0 during
    // the press. Its left and top read 10,10 again afterwards.
    window->control_offset_x = 10;
    window->control_offset_y = 10;
    EXPECT_TRUE(window->mouse_down(0, 5, 5, 0, 0, false));
    EXPECT_EQ(log, std::vector<std::string>{"press 2 5,5 at 0,0"});
    EXPECT_EQ(first->left, 10);
    EXPECT_EQ(first->top, 10);
}

TEST_F(window_class_test, a_press_clears_the_active_image_box_and_the_right_button_opens_the_menu)
{
    window_class* window = make();
    // The installed lambdas capture nothing, so they reach the fixture's log through this static.
    static std::vector<std::string>* notes;
    notes = &log;
    clear_active_image_box.install([](bool repaint) { notes->push_back(repaint ? "clear" : "clear quietly"); });
    open_window_popup_menu.install([](window_class*, int32_t id, int32_t x, int32_t y) {
        notes->push_back("menu " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y));
    });
    // A right press with no popup_menu_id set clears the image box with a repaint and is not
    // taken. With id 168 set, the menu opens at the press point and the press is taken.
    EXPECT_FALSE(window->mouse_down(1, 7, 8, 0, 0, false));
    EXPECT_EQ(log, std::vector<std::string>{"clear"});
    log.clear();
    window->popup_menu_id = 168;
    EXPECT_TRUE(window->mouse_down(1, 7, 8, 0, 0, false));
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "menu 168 7,8"}));
    try {
        // The test expects a middle-button press to throw zolve_error with code 414 rather than
        // return.
        window->mouse_down(2, 7, 8, 0, 0, false);
        ADD_FAILURE() << "a middle press was taken";
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
}

TEST_F(window_class_test, hover_reaches_the_controls_that_track_it)
{
    window_class* window = make();
    auto* tracking = new recording_control(window, 0, 10, 10, 20, 20, &log);
    tracking->tracks_hovering = 1;
    new recording_control(window, 1, 10, 10, 20, 20, &log);  // does not track
    // Expected trace: 15,15 enters and moves, 16,17 moves, 50,50 leaves, 50,51 logs nothing, 12,12
    // enters and moves again, and pointer_left leaves. Control 1 never logs, since it does not
    // track hovering.
    window->mouse_move(15, 15);
    window->mouse_move(16, 17);
    window->mouse_move(50, 50);
    window->mouse_move(50, 51);
    window->mouse_move(12, 12);
    window->pointer_left();
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0", "move 0 15,15", "move 0 16,17", "leave 0", "enter 0",
                                              "move 0 12,12", "leave 0"}));
    EXPECT_EQ(tracking->hovering, 0);
    // hovering is set by hand to show that pointer_entered also clears it.
    tracking->hovering = 1;
    window->pointer_entered();
    EXPECT_EQ(tracking->hovering, 0);
}

TEST_F(window_class_test, refresh_rereads_the_controls_unless_the_window_is_suppressed)
{
    window_class* window = make();
    auto* changing = new recording_control(window, 0, 0, 0, 10, 10, &log);
    changing->changes = true;
    new recording_control(window, 1, 0, 0, 10, 10, &log);
    // The child window carries its own control, 5, so the test can see whether refresh reaches
    // into children.
    auto* child = new window_class(0, window);
    new recording_control(child, 5, 0, 0, 10, 10, &log);

    window->refresh_pending = 1;
    // A first refresh rereads all three controls, including the child's, and clears the pending
    // flag.
    window->refresh();
    EXPECT_EQ(window->refresh_pending, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"refresh 0", "refresh 1", "refresh 5"}));

    log.clear();
    // With suppress_show set, the window's own controls are skipped and its flag is kept, yet the
    // child's control is still refreshed.
    window->suppress_show = 1;
    window->refresh_pending = 1;
    window->refresh();
    EXPECT_EQ(window->refresh_pending, 1);
    EXPECT_EQ(log, std::vector<std::string>{"refresh 5"});
}

TEST_F(window_class_test, the_refresh_pass_refreshes_only_flagged_windows_and_clears_their_flags)
{
    window_class* flagged = make();
    window_class* quiet = make();
    new recording_control(flagged, 1, 0, 0, 10, 10, &log);
    new recording_control(quiet, 2, 0, 0, 10, 10, &log);
    flagged->refresh_pending = 1;
    quiet->refresh_pending = 0;
    // The idle tick refreshes only the window whose flag is set, and leaves the quiet window's
    // control unlogged.
    window_idle_tick(GetTickCount());
    EXPECT_EQ(log, std::vector<std::string>{"refresh 1"});
    EXPECT_EQ(flagged->refresh_pending, 0);
}

TEST_F(window_class_test, refreshing_every_window_skips_the_entries_that_are_never_filled)
{
    static int browser_marks, figure_marks;
    browser_marks = figure_marks = 0;
    mark_browser_for_refresh.install([] { ++browser_marks; });
    refresh_figure_windows.install([] { ++figure_marks; });
    std::vector<window_class*> windows;
    // Every table entry is filled with an unflagged window before the call.
    for (int32_t i = 0; i < tool_window_count; ++i) {
        windows.push_back(make(20, 20));
        windows.back()->refresh_pending = 0;
        tool_window_table[i] = windows.back();
    }
    refresh_all_windows();
    for (int32_t i = 0; i < tool_window_count; ++i) {
        SCOPED_TRACE(i);
        // After refresh_all_windows, every window is flagged except those at entries 12, 13 and
        // 15. The browser and figure hooks each run once.
        EXPECT_EQ(windows[i]->refresh_pending, (i == 12 || i == 13 || i == 15) ? 0 : 1);
    }
    EXPECT_EQ(browser_marks, 1);
    EXPECT_EQ(figure_marks, 1);
}

TEST_F(window_class_test, a_window_that_goes_leaves_its_table_entry_empty)
{
    window_class* window = make();
    tool_window_table[message_entry] = window;
    delete window;
    // Deleting a window held in the table sets its entry back to null.
    EXPECT_EQ(tool_window_table[message_entry], nullptr);
}

// A child's menu id is its control id (the modelling window's host is 902).
TEST_F(window_class_test, a_child_window_takes_its_menu_id_as_control_id)
{
    window_class* parent = make();
    // The child lives on the stack and is destroyed at the end of the test, before TearDown
    // deletes its parent.
    window_class child(0, parent, 902);
    EXPECT_EQ(GetDlgCtrlID(child.host_window()), 902);
}

// Without a main frame on the screen: the tool box at its left edge, the
// others at its right, each frame wholly on it (a client area flush with the
// edge left the frame's border off the screen).
TEST_F(window_class_test, tool_windows_are_placed_at_the_screen_edges_wholly_on_it)
{
    window_class* tools = make(60, 300);
    window_class* other = make(200, 100);
    tool_window_table[tool_box_entry] = tools;
    place_tool_window(tools);
    place_tool_window(other);
    // GetWindowRect gives the outer frame in screen coordinates, so the edge checks include the
    // borders.
    RECT box{}, window{};
    GetWindowRect(tools->host_window(), &box);
    GetWindowRect(other->host_window(), &window);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(window.right, GetSystemMetrics(SM_CXSCREEN));
    for (const RECT& r : {box, window}) {
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.top, 16);
        EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    }
}

// With the main frame on the screen: the tool box beside it, left where there
// is room, else right, else inside at its right edge (the left ruler and the
// top pane's label stay uncovered); the others beside it too where there is
// room, right first, below the windows shown there; else inside at its right
// edge, below its title and menu bar. None covers another.
TEST_F(window_class_test, tool_windows_open_beside_the_main_frame_where_there_is_room_and_not_on_each_other)
{
    const int32_t screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screen_height = GetSystemMetrics(SM_CYSCREEN);
    struct spot {
        const char* name;
        RECT frame;
        const char* box;    // "left of", "right of" or "inside"
        const char* other;  // the same
    };
    // The three frame positions cover each case: room only on the right, room only on the left,
    // and no room beside.
    const spot cases[] = {
        {"frame at the screen's left", {0, 0, 800, 600}, "right of", "right of"},
        {"frame at the screen's right", {screen_width - 800, 40, screen_width, 640}, "left of", "left of"},
        {"frame filling the screen", {0, 0, screen_width, screen_height}, "inside", "inside"},
    };
    for (const spot& c : cases) {
        SCOPED_TRACE(c.name);
        CWinApp application;
        CWnd frame;
        // The frame and the application are made fresh in each case, so m_pMainWnd points at this
        // case's frame.
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, c.frame, nullptr, 0));
        application.m_pMainWnd = &frame;
        window_class* tools = make(70, 233);
        window_class* other = make(200, 200);
        tool_window_table[tool_box_entry] = tools;
        // Made hidden at start-up, shown later: placed among those shown then.
        place_tool_window(tools);
        place_tool_window(other);
        tools->show();
        other->show();
        RECT outer{}, box{}, window{};
        GetWindowRect(frame.m_hWnd, &outer);
        GetWindowRect(tools->host_window(), &box);
        GetWindowRect(other->host_window(), &window);
        // Each window is checked against the side expected for it: its right edge at or left of
        // the frame, its left edge at or right of it, or its right edge on the frame's right edge.
        for (const auto& [r, where] : {std::pair{box, c.box}, std::pair{window, c.other}}) {
            if (std::string(where) == "left of") {
                EXPECT_LE(r.right, outer.left);
            } else if (std::string(where) == "right of") {
                EXPECT_GE(r.left, outer.right);
            } else {
                EXPECT_EQ(r.right, outer.right);
            }
        }
        RECT common{};
        // In every case, the tool box and the other window must not overlap.
        EXPECT_FALSE(IntersectRect(&common, &box, &window));
        // Inside the frame, below its title and menu bar.
        POINT client{0, 0};
        // The screen position of client point 0,0 is the top of the client area, below the frame's
        // title and menu bar.
        ClientToScreen(frame.m_hWnd, &client);
        for (const RECT& r : {box, window}) {
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, screen_width);
            EXPECT_GE(r.top, outer.top);
            EXPECT_LE(r.bottom, screen_height);
            // Only a window that overlaps the frame horizontally must start at or below the client
            // area's top.
            if (r.left < outer.right && r.right > outer.left) {
                EXPECT_GE(r.top, client.y);
            }
        }
        // The main window pointer and the table entry are cleared, and both windows deleted,
        // before the frame and the application leave scope, so the next case starts with none.
        application.m_pMainWnd = nullptr;
        tool_window_table[tool_box_entry] = nullptr;
        delete tools;
        delete other;
    }
}

// The Browser, Surface, Camera, Distant Light and Motion windows opened one
// after another do not pile up at one place; none covers the frame's menu
// bar; each is wholly on the screen. A window kept at a place over the menu
// bar (the image window's, from a document) is moved below it.
TEST_F(window_class_test, windows_opened_one_after_another_do_not_pile_up_nor_cover_the_menu_bar)
{
    const int32_t screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screen_height = GetSystemMetrics(SM_CYSCREEN);
    CWinApp application;
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               RECT{26, 26, screen_width * 3 / 4 + 26, screen_height * 3 / 4 + 26}, nullptr, 0));
    application.m_pMainWnd = &frame;
    const RECT band = main_frame_menu_bar_band();
    // The band must have height, or the menu bar checks below would pass for any window.
    EXPECT_GT(band.bottom, band.top);
    RECT outer{};
    GetWindowRect(frame.m_hWnd, &outer);
    const int32_t sizes[][2] = {{200, 300}, {260, 180}, {230, 330}, {220, 250}, {400, 220}};
    std::vector<window_class*> windows;
    for (const auto& size : sizes) {
        window_class* window = make(size[0], size[1]);
        place_tool_window(window);
        window->show();
        windows.push_back(window);
    }
    std::vector<RECT> frames;
    for (window_class* window : windows) {
        RECT r{};
        GetWindowRect(window->host_window(), &r);
        RECT common{};
        EXPECT_FALSE(IntersectRect(&common, &r, &band));
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, screen_width);
        EXPECT_LE(r.bottom, screen_height);
        // Beside the frame, and on none of the others: there is room for all.
        EXPECT_FALSE(IntersectRect(&common, &r, &outer));
        for (const RECT& earlier : frames)
            EXPECT_FALSE(IntersectRect(&common, &r, &earlier));
        frames.push_back(r);
    }

    window_class* kept = windows.front();
    // Moves the first window so its top lies 4 pixels inside the band. keep_off_menu_bar must move
    // it down to the band's bottom and keep its left at 80.
    SetWindowPos(kept->host_window(), nullptr, 80, band.top + 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    keep_off_menu_bar(kept->host_window());
    RECT moved{};
    GetWindowRect(kept->host_window(), &moved);
    EXPECT_EQ(moved.left, 80);
    EXPECT_EQ(moved.top, band.bottom);

    // The main window pointer is cleared before the frame it points at leaves scope.
    application.m_pMainWnd = nullptr;
    for (window_class* window : windows)
        delete window;
}

TEST_F(window_class_test, controls_flow_in_rows_breaking_where_allowed)
{
    window_class* window = make(100, 100);
    std::vector<control_class*> made;
    // Five controls 30 wide and one 120 wide, in a window 100 wide.
    for (int32_t width : {30, 30, 30, 30, 30, 120})
        made.push_back(new recording_control(window, 0, 0, 0, width, 10, &log));
    made[4]->row_break_allowed = 0;  // stays with the control before it
    made[2]->visible = 0;
    // Trace: controls 0 and 1 sit at x 1 and 31, and hidden control 2 is skipped. Control 3 would
    // fit at 61, but control 4 may not break from it, and together they need 60 from 61. So both
    // move to row two, at x 1 and 31. Control 5 takes row three alone although it is wider than
    // the window. That gives three rows, 14 apart.
    EXPECT_EQ(window->flow_controls(), 3 * 14);
    struct spot {
        int32_t left, top;
    };
    const spot expected[] = {{1, 0}, {31, 0}, {0, 0}, {1, 14}, {31, 14}, {1, 28}};
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        // The hidden control is not placed, so its position is not checked.
        if (i == 2)
            continue;
        EXPECT_EQ(made[i]->left, expected[i].left);
        EXPECT_EQ(made[i]->top, expected[i].top);
    }
}

TEST_F(window_class_test, the_idle_tick_runs_the_tools_the_plugins_and_the_active_tracker)
{
    static std::vector<std::string>* notes;
    notes = &log;
    toolkit_idle_step.install([] { notes->push_back("toolkit"); });
    plugin_idle.install([] { notes->push_back("plug-ins"); });
    tool_idle.install([](uint32_t modifiers) { notes->push_back("tool " + std::to_string(modifiers)); });
    struct ticking : mouse_tracker_class {
        using mouse_tracker_class::mouse_tracker_class;
        void tick() override { notes->push_back("tracker " + std::to_string(now)); }
    };
    window_class* window = make();
    // The tracker is made sticky and set as the active one, so the tick reaches it.
    active_tracker_holder::set(new ticking(window, point{0, 0}, 0, tracker_sticky));
    log.clear();
    window_idle_tick(12345);
    // The expected order is the toolkit step, the plug-ins, the tool with modifiers 0, and then
    // the tracker, which has seen the time passed to the tick.
    EXPECT_EQ(log, (std::vector<std::string>{"toolkit", "plug-ins", "tool 0", "tracker 12345"}));
}

}  // namespace
