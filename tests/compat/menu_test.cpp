/*
 * Exercises the compat layer's menu emulation: menus loaded from resources by number, menus built
 * and edited with the Win32 menu calls, column and window layout, and pop-ups tracked directly or
 * from a window's bar. The tracking tests never wait for a person. Before each call they push a
 * choice, a key list or a modal step, and TrackPopupMenu consumes it; with nothing pushed, the
 * menu is dismissed and 0 comes back. The popup_tracking fixture clears that script before and
 * after each test, so a leftover choice cannot answer the next test. Window creation, message
 * logging, idle running and pixel capture come from window_test.
 */
#include "window_test_support.h"

#include <string>

#include "compat/CWinThread.h"
#include "compat/gdi/gdi.h"
#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menu_window.h"
#include "compat/menus.h"
#include "compat/modal_loop.h"
#include "compat/popup_menu_tracking.h"
#include "compat/window_classes.h"

namespace {

// Reads an item's label into a 256-byte buffer. It goes by position by default, or by command id
// when MF_BYCOMMAND is passed; a command search also reaches nested pop-ups, as the &Degenerate
// check shows.
std::string item_text(HMENU menu, UINT position, UINT flags = MF_BYPOSITION)
{
    char buffer[256];
    GetMenuStringA(menu, position, buffer, sizeof buffer, flags);
    return buffer;
}

// Loads the menu resource with the given number through menu_resource_name and destroys it when
// the scope ends, so an ASSERT that returns early still frees it.
struct owned_menu {
    HMENU menu;
    explicit owned_menu(UINT id) : menu(LoadMenuA(nullptr, menu_resource_name(id))) {}
    ~owned_menu() { DestroyMenu(menu); }
};

}  // namespace

TEST(menus, the_main_menu_loads_its_bar_and_the_file_pop_up)
{
    owned_menu main(128);
    ASSERT_TRUE(IsMenu(main.menu));
    const char* bar[] = {"&File", "&Edit", "&View", "Fi&gure" /* after Tools */};
    // The bar of resource 128 has nine top-level items. Tools and Special through Help are
    // compared with literals, and the other four against bar[].
    ASSERT_EQ(GetMenuItemCount(main.menu), 9);
    EXPECT_EQ(item_text(main.menu, 0), bar[0]);
    EXPECT_EQ(item_text(main.menu, 1), bar[1]);
    EXPECT_EQ(item_text(main.menu, 2), bar[2]);
    EXPECT_EQ(item_text(main.menu, 3), "&Tools");
    EXPECT_EQ(item_text(main.menu, 4), bar[3]);
    EXPECT_EQ(item_text(main.menu, 5), "&Special");
    EXPECT_EQ(item_text(main.menu, 6), "S&cripts");
    EXPECT_EQ(item_text(main.menu, 7), "&Plugins");
    EXPECT_EQ(item_text(main.menu, 8), "&Help");

    HMENU file = GetSubMenu(main.menu, 0);
    struct row {
        UINT id;  // -1 for a pop-up, 0 for a separator
        const char* text;
    };
    const row rows[] = {
        {57600, "&New\tCtrl+N"},
        {57601, "&Open...\tCtrl+O"},
        {57603, "&Save\tCtrl+S"},
        {57604, "Save &As...\tCtrl+Shift+S"},
        {0, ""},
        {UINT(-1), "I&mport"},
        {UINT(-1), "&Export"},
        {UINT(-1), "Load &Template"},
        {32817, "&Load Image..."},
        {32818, "Save &Image..."},
        {0, ""},
        {57607, "&Print...\tCtrl+P"},
        {57606, "P&rint Setup..."},
        {0, ""},
        {57616, "Recent File"},
        {0, ""},
        {57665, "E&xit"},
    };
    // Each row is checked by position for id, text and separator state. A separator row has id 0
    // and empty text, and a pop-up row reports UINT(-1) from GetMenuItemID.
    ASSERT_EQ(GetMenuItemCount(file), static_cast<int>(std::size(rows)));
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetMenuItemID(file, i), rows[i].id);
        EXPECT_EQ(item_text(file, i), rows[i].text);
        EXPECT_EQ((GetMenuState(file, i, MF_BYPOSITION) & MF_SEPARATOR) != 0, rows[i].id == 0);
    }
    // Recent File is looked up by command and must already be greyed in the resource.
    EXPECT_EQ(GetMenuState(file, 57616, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    HMENU import = GetSubMenu(file, 5);
    ASSERT_EQ(GetMenuItemCount(import), 4);
    EXPECT_EQ(GetMenuItemID(import, 3), 33375u);
    // For a pop-up item, GetMenuState puts the sub-menu's item count in the high byte, so shifting
    // by 8 gives 4, matching Import's count above.
    EXPECT_EQ(GetMenuState(file, 5, MF_BYPOSITION) >> 8, 4u);
    // A search by command reaches the pop-ups.
    EXPECT_EQ(item_text(main.menu, 40083, MF_BYCOMMAND), "&Degenerate");
}

TEST(menus, the_pop_up_resources_hold_one_pop_up_with_their_items)
{
    // Each row names a pop-up resource, its expected item count, and one position whose id and
    // text are spot-checked. Numbers 129 and 0 are expected to load nothing.
    struct row {
        UINT menu;
        int count;
        int position;
        UINT id;
        const char* text;
    };
    const row rows[] = {
        {165, 27, 7, 32826, "&OK\tENTER"}, {166, 14, 13, 32940, "Reset &All Joints"},
        {167, 11, 10, 33341, "Pla&y"},     {168, 7, 5, 32857, "&Copy "},
        {1013, 8, 7, 40128, "mile"},       {10000, 10, 9, 32863, "10"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.menu);
        owned_menu loaded(r.menu);
        // Each of these resources is a one-item bar wrapping the real pop-up, which is why the
        // items are read from sub-menu 0.
        ASSERT_EQ(GetMenuItemCount(loaded.menu), 1);
        HMENU popup = GetSubMenu(loaded.menu, 0);
        EXPECT_EQ(GetMenuItemCount(popup), r.count);
        EXPECT_EQ(GetMenuItemID(popup, r.position), r.id);
        EXPECT_EQ(item_text(popup, r.position), r.text);
    }
    EXPECT_EQ(LoadMenuA(nullptr, menu_resource_name(129)), nullptr);
    EXPECT_EQ(LoadMenuA(nullptr, menu_resource_name(0)), nullptr);
}

TEST(menus, items_are_inserted_changed_and_taken_out_by_position_and_by_command)
{
    // Builds a pop-up holding 10 "&Ten", a separator and 30 "Thirty" inside a bar, then edits it
    // through the bar by command id.
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING, 10, "&Ten"));
    ASSERT_TRUE(AppendMenuA(popup, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING, 30, "Thirty"));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Numbers"));
    // Inserting into the bar by command finds 30 inside the pop-up and puts 20 before it, giving
    // 10, separator, 20, 30. Position UINT(-1) then appends 40, so there are 5 items, with 20 at
    // index 2 and 40 at index 4.
    ASSERT_TRUE(InsertMenuA(bar, 30, MF_BYCOMMAND, 20, "Twenty"));  // before 30, in the pop-up
    ASSERT_TRUE(InsertMenuA(popup, UINT(-1), MF_BYPOSITION, 40, "Forty"));
    EXPECT_EQ(GetMenuItemCount(popup), 5);
    EXPECT_EQ(GetMenuItemID(popup, 2), 20u);
    EXPECT_EQ(GetMenuItemID(popup, 4), 40u);
    // GetMenuItemID gives UINT(-1) both for a pop-up item and for a position past the end, here
    // index 5 of 5 items.
    EXPECT_EQ(GetMenuItemID(bar, 0), UINT(-1));
    EXPECT_EQ(GetMenuItemID(popup, 5), UINT(-1));

    // EnableMenuItem and CheckMenuItem return the state the item had before. Greying and then
    // enabling 20 therefore returns MF_ENABLED and then MF_GRAYED, and a command that is absent
    // (99) returns -1.
    EXPECT_EQ(EnableMenuItem(bar, 20, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(bar, 20, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(CheckMenuItem(popup, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(bar, 10, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(CheckMenuItem(bar, 99, MF_BYCOMMAND), DWORD(-1));

    // ModifyMenuA through the bar replaces both the id and the text of the pop-up's item where it
    // stands.
    ASSERT_TRUE(ModifyMenuA(bar, 10, MF_BYCOMMAND | MF_STRING, 11, "Eleven"));
    EXPECT_EQ(GetMenuItemID(popup, 0), 11u);
    EXPECT_EQ(item_text(popup, 0), "Eleven");

    // After 30 is deleted and the separator removed, the pop-up holds 11, 20 and 40. Deleting 30
    // again fails, and so does removing a position past the end.
    ASSERT_TRUE(DeleteMenu(bar, 30, MF_BYCOMMAND));
    ASSERT_TRUE(RemoveMenu(popup, 1, MF_BYPOSITION));  // the separator
    EXPECT_EQ(GetMenuItemCount(popup), 3);
    EXPECT_FALSE(DeleteMenu(bar, 30, MF_BYCOMMAND));
    EXPECT_FALSE(RemoveMenu(popup, 7, MF_BYPOSITION));

    // A removed pop-up lives on; a deleted one is gone.
    ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(popup));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "Again"));
    // A menu never holds itself.
    EXPECT_FALSE(AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "Loop"));
    // The bar now holds only "Again" at position 0. Deleting it destroys the pop-up with it, and
    // once the bar is destroyed its item count reads -1.
    ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(popup));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST(menus, a_pop_up_destroyed_while_in_a_bar_leaves_the_bar_usable)
{
    // The pop-up is destroyed on its own while still an entry of the bar. After that, command
    // lookup no longer finds 101, the bar's other item still responds, and GetSubMenu gives null
    // for the stale entry.
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 101, "&Open");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&File");
    AppendMenuA(bar, MF_STRING, 102, "&Help");
    DestroyMenu(popup);
    // Looking up commands walks the bar's pop-ups; destroying the bar destroys them.
    EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(EnableMenuItem(bar, 102, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(GetSubMenu(bar, 0), nullptr);
    EXPECT_TRUE(DestroyMenu(bar));
}

TEST(menus, a_menu_break_starts_a_new_column)
{
    // MF_MENUBREAK on c and e starts new columns, so a and b land in column 0, c and d in column
    // 1, and e in column 2.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 1, "a");
    AppendMenuA(popup, MF_STRING, 2, "b");
    AppendMenuA(popup, MF_STRING | MF_MENUBREAK, 3, "c");
    AppendMenuA(popup, MF_STRING, 4, "d");
    AppendMenuA(popup, MF_STRING | MF_MENUBREAK, 5, "e");
    const int columns[] = {0, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu_item_column(popup, i), columns[i]);
    }
    EXPECT_EQ(GetMenuState(popup, 2, MF_BYPOSITION) & MF_MENUBREAK, MF_MENUBREAK);
    DestroyMenu(popup);
}

TEST(menus, a_mnemonic_is_the_letter_after_a_single_ampersand)
{
    // The expected mnemonic is the letter after a lone & in upper case ('g' gives 'G'). "&&" is a
    // literal ampersand and is skipped, and text with no ampersand, or null, gives 0.
    EXPECT_EQ(menu_mnemonic("&File"), 'F');
    EXPECT_EQ(menu_mnemonic("Fi&gure"), 'G');
    EXPECT_EQ(menu_mnemonic("Salt && &pepper"), 'P');
    EXPECT_EQ(menu_mnemonic("Show/Hide"), 0);
    EXPECT_EQ(menu_mnemonic(nullptr), 0);
}

class popup_tracking : public window_test {
protected:
    void SetUp() override
    {
        window_test::SetUp();
        clear_menu_script();
    }
    void TearDown() override
    {
        clear_menu_script();
        window_test::TearDown();
    }
};

TEST_F(popup_tracking, a_scripted_choice_is_posted_to_the_owner_or_returned)
{
    // Resource 168's pop-up, with a pushed choice taken as if picked. Without TPM_RETURNCMD the
    // command reaches the owner as a posted WM_COMMAND, which appears only after the queue runs,
    // while WM_INITMENUPOPUP is sent during tracking.
    HWND owner = make_top(0, 0, 200, 200);
    owned_menu rendering(168);
    HMENU popup = GetSubMenu(rendering.menu, 0);
    // Draining and clearing the log first keeps the window's creation messages out of the counts
    // below.
    run_until_idle();
    log().clear();

    push_menu_choice(32855);
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 50, 60, 0, owner, nullptr));
    EXPECT_EQ(messages(owner, WM_INITMENUPOPUP).size(), 1u);
    EXPECT_TRUE(messages(owner, WM_COMMAND).empty());  // posted, not sent
    run_until_idle();
    ASSERT_EQ(messages(owner, WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(messages(owner, WM_COMMAND)[0].wparam), 32855);

    push_menu_choice(32858);
    // With TPM_RETURNCMD the id is returned instead of posted, so the WM_COMMAND count stays at 1.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 32858);
    run_until_idle();
    EXPECT_EQ(messages(owner, WM_COMMAND).size(), 1u);

    // Nothing scripted: dismissed, and logged with its place.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 7, 8, 0, owner, nullptr), 0);
    // Every tracking call is logged, answered or not. Three calls give three entries, the last
    // placed at (7,8) with chosen 0.
    ASSERT_EQ(menu_tracking_log().size(), 3u);
    EXPECT_EQ(menu_tracking_log()[2].at.x, 7);
    EXPECT_EQ(menu_tracking_log()[2].chosen, 0u);
}

TEST_F(popup_tracking, an_item_greyed_before_opening_cannot_be_chosen)
{
    HWND owner = make_top(0, 0, 200, 200);
    owned_menu figure_popup(165);
    HMENU popup = GetSubMenu(figure_popup.menu, 0);
    // Greyed before tracking, 40045 is refused, so the pushed choice yields 0.
    EnableMenuItem(popup, 40045, MF_BYCOMMAND | MF_GRAYED);
    push_menu_choice(40045);
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    // A command inside a pop-up opens the pop-ups on the way.
    log().clear();
    push_menu_choice(40030 + 1);  // &Disk, in &Pen
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 40031);
    // Reaching 40031 opens the outer pop-up and then its first sub-menu. The owner therefore sees
    // two WM_INITMENUPOPUP, the second with sub-menu 0's handle in wParam.
    ASSERT_EQ(messages(owner, WM_INITMENUPOPUP).size(), 2u);
    EXPECT_EQ(reinterpret_cast<HMENU>(messages(owner, WM_INITMENUPOPUP)[1].wparam), GetSubMenu(popup, 0));
}

TEST_F(popup_tracking, keys_walk_the_menu_as_a_person_would)
{
    HWND owner = make_top(0, 0, 200, 200);
    owned_menu figure_popup(165);
    HMENU popup = GetSubMenu(figure_popup.menu, 0);
    struct row {
        std::initializer_list<UINT> keys;
        UINT chosen;
    };
    // One tracking call consumes each row's keys. Escape inside a cascade returns to the outer
    // menu, where the walk goes on. Escape before anything is opened ends tracking with 0. Up from
    // no highlight lands on the last item, and a letter held by one item alone ('Q') chooses at
    // once.
    const row rows[] = {
        {{VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, 40028},  // Pen > Open Line
        {{'P', 'S'}, 40034},                               // mnemonics
        {{VK_UP, VK_RETURN}, 33526},                       // the last item
        {{VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_DOWN, VK_RETURN, VK_RETURN}, 40036},
        {{VK_ESCAPE, VK_RETURN}, 0},
        {{'Q'}, 32887},
        // A letter two items share highlights them in turn; Enter chooses.
        {{'U', VK_RETURN}, 57643},
        {{'U', 'U', VK_RETURN}, 33525},
        {{'U', 'U', 'U', VK_RETURN}, 57643},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.chosen);
        push_menu_keys(r.keys);
        EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), static_cast<BOOL>(r.chosen));
    }
}

TEST_F(popup_tracking, the_menu_bar_draws_its_items_and_a_click_opens_one)
{
    // Loads bar 128 into a visible overlapped window and greys Edit by position before the first
    // paint.
    HWND top = make_top(10, 20, 500, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU bar = LoadMenuA(nullptr, menu_resource_name(128));
    SetMenu(top, bar);
    EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED);  // Edit
    run_until_idle();

    // The rectangles are relative to the window, since the click below adds the window's top-left
    // to them. The nine items must abut left to right, each wider than 12 pixels.
    std::vector<RECT> items = menu_bar_item_rects(top);
    ASSERT_EQ(items.size(), 9u);
    for (size_t i = 1; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].left, items[i - 1].right);
        EXPECT_GT(rect_width(items[i]), 12);
    }
    // Each item shows its text: ink of the text colour in File, of grey in Edit.
    pixel_buffer pixels = window_pixels(top, true);
    // Counts the pixels in the rectangle whose low 24 bits equal the colour; the top byte is
    // masked off.
    auto count_colour = [&](const RECT& r, uint32_t colour) {
        int count = 0;
        for (LONG y = r.top; y < r.bottom; ++y)
            for (LONG x = r.left; x < r.right; ++x)
                count += (pixels.surface().at(x, y) & 0xFFFFFF) == colour;
        return count;
    };
    // GetSysColor gives a COLORREF as 0x00BBGGRR, and this reorders it to the surface's 0x00RRGGBB
    // by swapping the red and blue bytes. For example, 0x00123456 becomes 0x00563412.
    auto pixel_of = [](DWORD colour_ref) {
        return ((colour_ref & 0xFF) << 16) | (colour_ref & 0xFF00) | ((colour_ref >> 16) & 0xFF);
    };
    // File must show more than 10 pixels of text colour. Greyed Edit must show more than 10 grey
    // pixels and none of the text colour.
    EXPECT_GT(count_colour(items[0], pixel_of(GetSysColor(COLOR_WINDOWTEXT))), 10);
    EXPECT_GT(count_colour(items[1], pixel_of(GetSysColor(COLOR_GRAYTEXT))), 10);
    EXPECT_EQ(count_colour(items[1], pixel_of(GetSysColor(COLOR_WINDOWTEXT))), 0);

    // A click on View opens its pop-up below it.
    RECT frame;
    GetWindowRect(top, &frame);
    POINT on_view{frame.left + (items[2].left + items[2].right) / 2,
                  frame.top + (items[2].top + items[2].bottom) / 2};
    log().clear();
    // The pushed choice answers the pop-up that the click opens. The log must show View's sub-menu
    // placed at the bar item's bottom edge in screen coordinates, one WM_INITMENU, and the command
    // arriving as WM_COMMAND.
    push_menu_choice(32798);
    inject_mouse_down(on_view);
    inject_mouse_up(on_view);
    run_until_idle();
    ASSERT_EQ(menu_tracking_log().size(), 1u);
    EXPECT_EQ(menu_tracking_log()[0].menu, GetSubMenu(bar, 2));
    EXPECT_EQ(menu_tracking_log()[0].at.y, frame.top + items[2].bottom);
    EXPECT_EQ(messages(top, WM_INITMENU).size(), 1u);
    ASSERT_EQ(messages(top, WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(messages(top, WM_COMMAND)[0].wparam), 32798);
    SetMenu(top, nullptr);
    DestroyMenu(bar);
}

namespace {

// The screen point in the middle of an item of a shown menu window.
POINT item_point(HWND menu_window, const popup_menu_layout& layout, int index)
{
    RECT frame;
    GetWindowRect(menu_window, &frame);
    const RECT& item = layout.items[index];
    // Layout rectangles are relative to the menu window's top-left, so adding the frame's corner
    // gives the item's centre on the screen.
    return POINT{frame.left + (item.left + item.right) / 2, frame.top + (item.top + item.bottom) / 2};
}

void click(POINT at)
{
    // A full click at one screen point: the pointer moves there before the press and release.
    inject_mouse_move(at);
    inject_mouse_down(at);
    inject_mouse_up(at);
}

}  // namespace

TEST(menu_layout, items_stack_in_columns_that_a_menu_break_starts)
{
    // Items stack top to bottom, with a thin separator row. The break moves Three to the top of a
    // new column whose left edge is the first column's right. The layout size is the rightmost
    // right edge and the tallest column's bottom, each plus 3.
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 1, "&One\tCtrl+1");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, 2, "Two");
    AppendMenuA(popup, MF_STRING | MF_MENUBREAK, 3, "Three");
    popup_menu_layout layout = lay_out_popup_menu(popup);
    ASSERT_EQ(layout.items.size(), 4u);
    EXPECT_EQ(layout.items[1].top, layout.items[0].bottom);
    EXPECT_LT(rect_height(layout.items[1]), rect_height(layout.items[0]));  // a separator is thin
    EXPECT_EQ(layout.items[3].top, layout.items[0].top);
    EXPECT_EQ(layout.items[3].left, layout.items[0].right);
    EXPECT_EQ(layout.size.cx, layout.items[3].right + 3);
    EXPECT_EQ(layout.size.cy, layout.items[2].bottom + 3);
    DestroyMenu(popup);
}

TEST_F(popup_tracking, without_a_scripted_choice_the_menu_shows_and_a_click_chooses)
{
    // A modal step is pushed instead of a choice, so the real menu window opens and the step
    // receives its handle. The step returns -1, and the clicks it made decide the result.
    HWND owner = make_top(0, 0, 400, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    owned_menu rendering(168);
    HMENU popup = GetSubMenu(rendering.menu, 0);
    EnableMenuItem(popup, 32856, MF_BYCOMMAND | MF_GRAYED);
    popup_menu_layout layout = lay_out_popup_menu(popup);
    bool stepped = false;
    push_modal_step([&](HWND menu_window) {
        stepped = true;
        RECT frame;
        GetWindowRect(menu_window, &frame);
        // The window opens at the point passed to TrackPopupMenu, (100,120), with the layout's
        // width.
        EXPECT_EQ(frame.left, 100);
        EXPECT_EQ(frame.top, 120);
        EXPECT_EQ(rect_width(frame), layout.size.cx);
        click(item_point(menu_window, layout, 2));  // greyed: nothing
        run_until_idle();
        // Hovering highlights the item.
        inject_mouse_move(item_point(menu_window, layout, 1));
        run_until_idle();
        pixel_buffer pixels = window_pixels(menu_window);
        COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        // The same COLORREF-to-surface reorder as pixel_of above. A point 2 pixels inside the
        // hovered item must be the highlight colour.
        uint32_t wanted = ((highlight & 0xFF) << 16) | (highlight & 0xFF00) | ((highlight >> 16) & 0xFF);
        const RECT& item = layout.items[1];
        EXPECT_EQ(pixels.surface().at(item.left + 2, item.top + 2) & 0xFFFFFF, wanted);
        click(item_point(menu_window, layout, 1));
        return -1;
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 100, 120, 0, owner, nullptr), 32855);
    EXPECT_TRUE(stepped);
}

TEST_F(popup_tracking, a_pop_up_inside_opens_beside_its_item_and_keys_work_the_windows)
{
    HWND owner = make_top(0, 0, 400, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    owned_menu figure_popup(165);
    HMENU popup = GetSubMenu(figure_popup.menu, 0);
    // These layouts are computed apart from tracking and give the item rectangles that both menu
    // windows use.
    popup_menu_layout outer = lay_out_popup_menu(popup);
    popup_menu_layout pen = lay_out_popup_menu(GetSubMenu(popup, 0));
    push_modal_step([&](HWND menu_window) {
        inject_mouse_move(item_point(menu_window, outer, 0));  // over &Pen
        run_until_idle();
        // Hovering &Pen opens a second menu window on this thread. It is found by enumerating the
        // thread's windows for the menu window class and skipping the outer one.
        struct search {
            HWND exclude;
            HWND found;
        } cascade_search{menu_window, nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) {
                auto* wanted = reinterpret_cast<search*>(data);
                char name[64];
                GetClassNameA(window, name, sizeof name);
                if (std::string(name) == "ZolveMenuWindow" && window != wanted->exclude)
                    wanted->found = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&cascade_search));
        HWND cascade = cascade_search.found;
        EXPECT_NE(cascade, nullptr);
        if (!cascade)
            return 0;
        RECT outer_frame, cascade_frame;
        GetWindowRect(menu_window, &outer_frame);
        GetWindowRect(cascade, &cascade_frame);
        // The cascade opens beside its item: its left edge is the outer window's left plus item
        // 0's right.
        EXPECT_EQ(cascade_frame.left, outer_frame.left + outer.items[0].right);
        click(item_point(cascade, pen, 4));  // &Sphere
        return -1;
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 40034);

    // The same walk as the first key row, now through real windows: Down to Pen, Right opens it,
    // Down, and Return gives 40028.
    push_modal_step([&](HWND) {
        inject_key(VK_DOWN);
        inject_key(VK_RIGHT);
        inject_key(VK_DOWN);
        inject_key(VK_RETURN);
        return -1;
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 40028);
}

TEST_F(popup_tracking, a_click_outside_or_no_answer_dismisses_the_menu)
{
    HWND owner = make_top(0, 0, 400, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    owned_menu rendering(168);
    HMENU popup = GetSubMenu(rendering.menu, 0);
    // A click at (390,390) lands outside a menu opened at (10,10) and dismisses it with 0.
    push_modal_step([&](HWND) {
        click(POINT{390, 390});
        return -1;
    });
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 0);
    // With neither step nor choice queued, the call still returns 0 and adds exactly one modal_log
    // entry.
    size_t logged = modal_log().size();
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, owner, nullptr), 0);
    EXPECT_EQ(modal_log().size(), logged + 1);
    // No menu window stays behind.
    int left = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM count) {
            char name[64];
            GetClassNameA(window, name, sizeof name);
            *reinterpret_cast<int*>(count) += std::string(name) == "ZolveMenuWindow";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&left));
    EXPECT_EQ(left, 0);
}
