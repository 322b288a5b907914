/*
 * Drives a window's scroll bar through SetScrollInfo, injected mouse clicks and drags, and checks
 * the WM_VSCROLL codes, positions and client sizes that result. Each test builds its window with
 * the window_test fixture and runs the message loop until idle after each input. Before the part
 * it checks, a test clears the fixture's message log, then reads that log. The geometry assumes a
 * 16-pixel bar, so a 216-wide window keeps a 200-wide client while the bar shows.
 */
#include "window_test_support.h"

#include <climits>

#include "compat/scroll_bars.h"
#include "compat/system_metrics.h"

using scroll_bar = window_test;

namespace {

// Pairs the low and high words of each logged WM_VSCROLL wParam for this window, in log order: the
// scroll code and, for the thumb codes, the thumb position.
std::vector<std::pair<WORD, WORD>> scroll_codes(HWND window)
{
    std::vector<std::pair<WORD, WORD>> codes;
    for (const logged_message& entry : window_test::messages(window, WM_VSCROLL))
        codes.emplace_back(LOWORD(entry.wparam), HIWORD(entry.wparam));
    return codes;
}

}  // namespace

TEST_F(scroll_bar, clicks_on_arrow_track_and_thumb_scroll)
{
    // Client area 200 pixels high: arrows of 16, a track of 168, a thumb of 168 * 100 / 1000 = 16.
    HWND window = make_top(0, 0, 216, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO info;
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = 999;
    info.nPage = 100;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    run_until_idle();
    RECT client;
    GetClientRect(window, &client);
    ASSERT_EQ(client.right, 200);
    // The bar covers client x 200 to 216, so 208 is its middle column.
    int bar_x = 208;

    log().clear();
    inject_mouse_down(POINT{bar_x, 195});  // down arrow
    inject_mouse_up(POINT{bar_x, 195});
    run_until_idle();
    EXPECT_EQ(scroll_codes(window),
              (std::vector<std::pair<WORD, WORD>>{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));

    log().clear();
    inject_mouse_down(POINT{bar_x, 100});  // the track below the thumb
    inject_mouse_up(POINT{bar_x, 100});
    run_until_idle();
    EXPECT_EQ(scroll_codes(window),
              (std::vector<std::pair<WORD, WORD>>{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));

    log().clear();
    inject_mouse_down(POINT{bar_x, 20});  // the thumb, at the top of the track
    run_until_idle();
    inject_mouse_move(POINT{bar_x, 96});  // 76 of 152 free pixels: half way
    run_until_idle();
    SCROLLINFO track;
    track.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(window, SB_VERT, &track);
    // The top position is nMax - nPage + 1 = 900, so half way along the free track is 450.
    EXPECT_EQ(track.nTrackPos, 450);
    EXPECT_EQ(track.nPos, 0);  // the program moves the position itself
    inject_mouse_up(POINT{bar_x, 96});
    run_until_idle();
    EXPECT_EQ(scroll_codes(window), (std::vector<std::pair<WORD, WORD>>{
                                        {SB_THUMBTRACK, 450}, {SB_THUMBPOSITION, 450}, {SB_ENDSCROLL, 0}}));
}

TEST_F(scroll_bar, a_bar_with_nothing_to_scroll_hides_or_stays_disabled)
{
    HWND window = make_top(0, 0, 216, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    run_until_idle();
    log().clear();
    SCROLLINFO fits;
    fits.fMask = SIF_RANGE | SIF_PAGE;
    // A page of 200 covers the whole range up to 99, so the bar has nothing to scroll and is
    // hidden, giving its 16 pixels back to the client.
    fits.nMax = 99;
    fits.nPage = 200;
    SetScrollInfo(window, SB_VERT, &fits, TRUE);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 216);
    // Hiding the bar resizes the client, reported by exactly one WM_SIZE of 216 by 200.
    ASSERT_EQ(messages(window, WM_SIZE).size(), 1u);
    EXPECT_EQ(messages(window, WM_SIZE)[0].lparam, MAKELPARAM(216, 200));

    // With SIF_DISABLENOSCROLL the same settings keep the bar visible but disabled, so the client
    // narrows back to 200 and a click on its down arrow sends no WM_VSCROLL.
    fits.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(window, SB_VERT, &fits, TRUE);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 200);
    run_until_idle();
    log().clear();
    inject_mouse_down(POINT{208, 195});
    inject_mouse_up(POINT{208, 195});
    run_until_idle();
    EXPECT_TRUE(messages(window, WM_VSCROLL).empty());
}

TEST_F(scroll_bar, positions_stay_inside_the_range_less_the_page)
{
    HWND window = make_top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_HSCROLL);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = 10;
    info.nMax = 109;
    info.nPage = 30;
    // Positions clamp to nMin .. nMax - nPage + 1, here 10 .. 109 - 30 + 1 = 80, so 0 becomes 10
    // and 81 or 1000 become 80; SetScrollInfo returns the clamped position.
    struct row {
        int asked;
        int expected;
    } rows[] = {{0, 10}, {50, 50}, {80, 80}, {81, 80}, {1000, 80}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.asked);
        info.nPos = r.asked;
        EXPECT_EQ(SetScrollInfo(window, SB_HORZ, &info, TRUE), r.expected);
        EXPECT_EQ(GetScrollPos(window, SB_HORZ), r.expected);
    }
    // SetScrollPos returns the position before the call, 80, and leaves the range untouched.
    EXPECT_EQ(SetScrollPos(window, SB_HORZ, 20, TRUE), 80);
    int low = 0, high = 0;
    GetScrollRange(window, SB_HORZ, &low, &high);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 109);
}

TEST_F(scroll_bar, a_range_spanning_every_int_drags_from_end_to_end)
{
    // Client 200 high: arrows of 16, a track of 168, the least thumb (16) with no page.
    HWND window = make_top(0, 0, 216, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = INT_MIN;
    info.nMax = INT_MAX;
    // With a page of 0 the top position is nMax itself, INT_MAX, and the span from INT_MIN is 2^32
    // - 1, more than an int holds, so the drag must land on both ends exactly.
    info.nPage = 0;
    info.nPos = INT_MIN;
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    run_until_idle();
    const int bar_x = 208;
    inject_mouse_down(POINT{bar_x, 20});  // the thumb, at the top of the track
    inject_mouse_move(POINT{bar_x, 300});  // past the bottom
    run_until_idle();
    SCROLLINFO track;
    track.fMask = SIF_TRACKPOS;
    GetScrollInfo(window, SB_VERT, &track);
    // The track position is read during the drag, while the button is still down.
    EXPECT_EQ(track.nTrackPos, INT_MAX);
    inject_mouse_move(POINT{bar_x, 0});  // past the top
    inject_mouse_up(POINT{bar_x, 0});
    run_until_idle();
    // After the release the last track position is still returned.
    GetScrollInfo(window, SB_VERT, &track);
    EXPECT_EQ(track.nTrackPos, INT_MIN);
}
