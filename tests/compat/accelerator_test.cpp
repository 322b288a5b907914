/*
 * Drives the accelerator layer through a small message loop and checks the WM_COMMAND messages it
 * logs. The tests cover four behaviours: keys of table 128 issue their commands only with exactly
 * their modifiers; a command greyed when its pop-up is updated is not issued; made tables copy and
 * are destroyed; and a loaded table survives DestroyAcceleratorTable.
 */
#include "window_test_support.h"

#include "compat/accelerators.h"
#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"

namespace {

// The program's loop in small: accelerators first, then the usual translation.
void pump_with_accelerators(HWND window, HACCEL table)
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (TranslateAcceleratorA(window, table, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The high word of wparam is 1 for commands that come from accelerators, so each logged command
// must carry it.
std::vector<int> accelerator_commands(HWND window)
{
    std::vector<int> commands;
    for (const logged_message& m : window_test::messages(window, WM_COMMAND)) {
        EXPECT_EQ(HIWORD(m.wparam), 1);
        commands.push_back(LOWORD(m.wparam));
    }
    return commands;
}

}  // namespace

using accelerators = window_test;

TEST_F(accelerators, keys_of_the_main_table_issue_their_commands_with_exactly_their_modifiers)
{
    HWND top = make_top(0, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HACCEL table = LoadAcceleratorsA(nullptr, menu_resource_name(128));
    ASSERT_NE(table, nullptr);
    // Loading the same resource again returns the same handle.
    EXPECT_EQ(LoadAcceleratorsA(nullptr, menu_resource_name(128)), table);
    // With no buffer, the call returns the entry count, 81 for this table.
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 81);
    struct row {
        UINT key;
        std::initializer_list<UINT> held;
        int command;  // -1: none
    };
    // A command of -1 expects no WM_COMMAND at all; an extra modifier blocks a key, as Ctrl+Alt+S
    // shows.
    const row rows[] = {
        {'S', {VK_CONTROL, VK_SHIFT}, 57604},
        {'S', {VK_CONTROL}, 57603},
        {'S', {}, -1},
        {'S', {VK_CONTROL, VK_MENU}, -1},
        {VK_OEM_PERIOD, {VK_CONTROL}, 189},
        {VK_ESCAPE, {}, 32768},
        {VK_ESCAPE, {VK_SHIFT}, -1},
        {VK_BACK, {VK_MENU}, 57643},
        {VK_BACK, {VK_CONTROL}, 57632},
        {VK_NUMPAD0 + 3, {VK_CONTROL}, 32790},
        {'3', {VK_CONTROL}, 32790},
        {VK_NUMPAD0 + 9, {VK_MENU}, 32900},
        {VK_INSERT, {VK_SHIFT}, 57637},
        {VK_TAB, {VK_CONTROL, VK_SHIFT}, 32925},
        {VK_RETURN, {VK_CONTROL}, 32826},
        {VK_RIGHT, {VK_CONTROL}, 33483},
        {VK_OEM_4, {VK_MENU}, 32842},       // Alt+[ by the character typed
        {VK_MULTIPLY, {VK_MENU}, 32810},    // Alt+* from the numeric keypad
        {'8', {VK_MENU, VK_SHIFT}, 32810},  // and from Shift+8
        {VK_OEM_4, {}, -1},                 // '[' without Alt
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "key " << r.key << " command " << r.command);
        // Clearing the log keeps each row's check to the messages of its own key.
        log().clear();
        inject_key(r.key, r.held);
        pump_with_accelerators(top, table);
        std::vector<int> expected;
        if (r.command >= 0)
            expected.push_back(r.command);
        EXPECT_EQ(accelerator_commands(top), expected);
    }
}

TEST_F(accelerators, a_command_greyed_when_its_pop_up_is_updated_is_not_issued)
{
    HWND top = make_top(0, 0, 200, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU menu = LoadMenuA(nullptr, menu_resource_name(128));
    SetMenu(top, menu);
    HACCEL table = LoadAcceleratorsA(nullptr, menu_resource_name(128));
    // Greying Save's item makes the accelerator send WM_INITMENU and WM_INITMENUPOPUP for the
    // first pop-up, and then no command.
    EnableMenuItem(menu, 57603, MF_BYCOMMAND | MF_GRAYED);
    log().clear();
    inject_key('S', {VK_CONTROL});
    pump_with_accelerators(top, table);
    EXPECT_TRUE(accelerator_commands(top).empty());
    EXPECT_EQ(messages(top, WM_INITMENU).size(), 1u);
    ASSERT_EQ(messages(top, WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(messages(top, WM_INITMENUPOPUP)[0].wparam), GetSubMenu(menu, 0));

    // A key whose command is in no menu still goes through.
    log().clear();
    inject_key(VK_ESCAPE);
    pump_with_accelerators(top, table);
    EXPECT_EQ(accelerator_commands(top), std::vector<int>{32768});
    SetMenu(top, nullptr);
    DestroyMenu(menu);
}

TEST(accelerator_tables, made_tables_copy_and_go_away)
{
    const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'K', 7}, {FALT, '!', 8}};
    HACCEL table = CreateAcceleratorTableA(entries, 2);
    ACCEL copy[2];
    EXPECT_EQ(CopyAcceleratorTableA(table, copy, 2), 2);
    EXPECT_EQ(copy[1].cmd, 8);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // A table of zero entries, or a resource that does not exist, gives null.
    EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);
    EXPECT_EQ(LoadAcceleratorsA(nullptr, menu_resource_name(5)), nullptr);
    // A loaded table is shared: destroying it keeps it for the others.
    HACCEL loaded = LoadAcceleratorsA(nullptr, menu_resource_name(128));
    EXPECT_TRUE(DestroyAcceleratorTable(loaded));
    // The loaded table can still be copied with all 81 entries after being destroyed once.
    EXPECT_EQ(CopyAcceleratorTableA(loaded, nullptr, 0), 81);
}
