// Keys to shortcuts, commands and the focused control.

#include "window_fixture.h"

#include <string>

#include "compat/controls/edit_control.h"
#include "compat/controls/standard_controls.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/window_tree.h"
#include "platform/focusible_class.h"
#include "platform/keys.h"
#include "platform/platform_hooks.h"
#include "platform/window_class.h"

namespace {

// Records what the installed hooks receive. The hook lambdas capture nothing, so they reach the
// fixture's log only through current_log.
struct key_log {
    std::vector<std::pair<int32_t, uint32_t>> shortcuts;  // slot, bits
    std::vector<std::pair<uint32_t, uint32_t>> commands;  // id, bits
    std::string keys;
    int finishes = 0;
};

key_log* current_log = nullptr;
// shortcut_bound is the result the shortcut hook returns and open_figure is what figure_open
// reports. SetUp resets both for every test.
bool shortcut_bound = true;
bool open_figure = true;

class focus_probe : public focusible_class {
public:
    // Each character that reaches the control is appended to the log, and losing an entry appends
    // "(drop)". This lets a test see the order of keys and focus losses in one string.
    explicit focus_probe(window_class* window = nullptr, int32_t id = -1, int32_t x = 0)
        : focusible_class(window, id, x, 0, 10, 10)
    {
    }
    void key(char c) override { current_log->keys += c; }
    void end_entry() override { current_log->keys += "(drop)"; }
};

class keys : public platform_window_test {
protected:
    // Focus is dropped after the log pointer is set, so that no control from an earlier test still
    // has the focus. TearDown removes the hooks before it clears current_log, so no hook can run
    // against a null log.
    void SetUp() override
    {
        platform_window_test::SetUp();
        current_log = &log;
        drop_focus();
        shortcut_bound = true;
        execute_shortcut.install([](int32_t slot, uint32_t bits) {
            current_log->shortcuts.emplace_back(slot, bits);
            return shortcut_bound;
        });
        command_dispatcher.install([](uint32_t id, uint32_t bits) {
            current_log->commands.emplace_back(id, bits);
            return true;
        });
        finish_tool_of_active_figure.install([] { ++current_log->finishes; });
        figure_open.install([] { return open_figure; });
        open_figure = true;
    }
    void TearDown() override
    {
        execute_shortcut.install(nullptr);
        command_dispatcher.install(nullptr);
        finish_tool_of_active_figure.install(nullptr);
        figure_open.install(nullptr);
        drop_focus();
        current_log = nullptr;
        reset_key_table();
        platform_window_test::TearDown();
    }
    key_log log;
};

TEST_F(keys, keys_map_to_their_shortcut_slots)
{
    struct row {
        uint32_t key;
        int32_t slot;
    };
    // Letters take slots in alphabet order, so W is 22. X and Z have no slot, and Y keeps 24
    // instead of closing the gap. The digits 1 to 9 are 26 to 34 and 0 is 35, on both the main row
    // and the keypad. F1 to F15 are 36 to 50 and Tab is 51.
    for (row r : {row{'A', 0}, row{'W', 22}, row{'X', -1}, row{'Y', 24}, row{'Z', -1}, row{'1', 26}, row{'9', 34},
                  row{'0', 35}, row{VK_NUMPAD0 + 1, 26}, row{VK_NUMPAD0, 35}, row{VK_F1, 36}, row{VK_F1 + 14, 50},
                  row{VK_F1 + 15, -1}, row{VK_TAB, 51}, row{VK_SPACE, -1}, row{VK_LEFT, -1}}) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(shortcut_slot_of_key(r.key), r.slot);
    }
    focus_probe probe;
    // While a control has the focus, digits on both the main row and the keypad lose their slots,
    // but letters keep theirs, so B still maps to 1.
    probe.set_focus();
    EXPECT_EQ(shortcut_slot_of_key('5'), -1);
    EXPECT_EQ(shortcut_slot_of_key(VK_NUMPAD0 + 5), -1);
    EXPECT_EQ(shortcut_slot_of_key('B'), 1);
}

TEST_F(keys, with_x_held_letters_run_no_shortcut_but_arrows_still_run_their_commands)
{
    // With X held, the letter runs no shortcut and the arrow sends a nudge carrying modifier_x.
    // Delete sends edit_clear. Shift+A runs slot 0 with the shift bits, which makes it the only
    // shortcut logged.
    recording_window* window = make_window(0, 100, 100, 100, 100);
    SetFocus(window->host_window());
    inject_key('A', {'X'});
    inject_key(VK_LEFT, {'X'});
    inject_key(VK_DELETE);
    inject_key('A', {VK_SHIFT});
    run_until_idle();
    ASSERT_EQ(log.shortcuts.size(), 1u);
    EXPECT_EQ(log.shortcuts[0], (std::pair<int32_t, uint32_t>{0, modifier_shift}));
    ASSERT_EQ(log.commands.size(), 2u);
    EXPECT_EQ(log.commands[0], (std::pair<uint32_t, uint32_t>{command_nudge_left, modifier_x}));
    EXPECT_EQ(log.commands[1].first, command_edit_clear);
}

TEST_F(keys, key_down_reports_only_a_shortcut_as_handled_and_then_runs_no_command)
{
    struct row {
        uint32_t key;
        bool bound;
        bool handled;
        uint32_t command;
    };
    // Arrows with no bound shortcut are not reported as handled, yet they still dispatch their
    // nudge. A bound Q or Tab is handled and dispatches nothing. An unbound Q is neither handled
    // nor dispatched.
    for (row r : {row{VK_UP, false, false, command_nudge_up}, row{VK_DOWN, false, false, command_nudge_down},
                  row{VK_RIGHT, false, false, command_nudge_right}, row{'Q', true, true, 0}, row{'Q', false, false, 0},
                  row{VK_TAB, true, true, 0}}) {
        SCOPED_TRACE(r.key);
        // The log is cleared for each row so that the command checks see only that row's calls.
        log = key_log{};
        shortcut_bound = r.bound;
        EXPECT_EQ(handle_key_down(r.key), r.handled);
        if (r.command) {
            ASSERT_EQ(log.commands.size(), 1u);
            EXPECT_EQ(log.commands[0].first, r.command);
        } else {
            EXPECT_TRUE(log.commands.empty());
        }
    }
}

TEST_F(keys, a_digit_runs_its_shortcut_only_while_no_control_has_the_focus)
{
    // '3' maps to slot 28, that is 26 + 2. With the focus on a control the key is refused before
    // the hook is called, so only the first call is logged.
    EXPECT_TRUE(shortcut_for_key('3', 0));
    focus_probe probe;
    probe.set_focus();
    EXPECT_FALSE(shortcut_for_key('3', 0));
    ASSERT_EQ(log.shortcuts.size(), 1u);
    EXPECT_EQ(log.shortcuts[0].first, 28);
}

TEST_F(keys, characters_finish_the_tool_clear_move_the_focus_or_reach_the_control)
{
    // The character sequence is checked only as totals: two tool finishes and two focus drops.
    // Character 8 with Shift sends exactly one command, edit_clear, and no character reaches the
    // control.
    focus_probe dropped;
    dropped.set_focus();
    handle_character(13, 0);
    dropped.set_focus();
    handle_character(3, 0);
    handle_character(8, modifier_shift);
    handle_character(9, 0);  // no focused control: nothing
    handle_character('5', 0);
    open_figure = false;
    handle_character(13, 0);
    EXPECT_EQ(log.finishes, 2);
    EXPECT_EQ(log.keys, "(drop)(drop)");
    log.keys.clear();
    ASSERT_EQ(log.commands.size(), 1u);
    EXPECT_EQ(log.commands[0], (std::pair<uint32_t, uint32_t>{command_edit_clear, modifier_shift}));
    EXPECT_TRUE(log.keys.empty());

    // Tab (9) moves the focus from the first probe to the second. With Shift held in the key
    // state, not in the bits argument, it moves the focus back.
    auto* window = make_window<window_class>(0, 100, 100, 100, 100);
    auto* first = new focus_probe(window, 0, 0);
    auto* second = new focus_probe(window, 1, 20);
    first->set_focus();
    handle_character(9, 0);
    EXPECT_EQ(focused_control(), second);
    set_key_down(VK_SHIFT, true);
    handle_character(9, 0);
    set_key_down(VK_SHIFT, false);
    EXPECT_EQ(focused_control(), first);
    // The literal is split so that 'a' is not read as part of the \x1b hex escape. Only + - .
    // digits and the escape reach the control; 'a' and '/' are dropped.
    for (char c : std::string("+-.09\x1b" "a/"))
        handle_character(static_cast<unsigned char>(c), 0);
    EXPECT_EQ(log.keys, "+-.09\x1b");
}

TEST_F(keys, return_in_a_standard_edit_control_does_not_finish_the_tool)
{
    // Return typed into a standard edit control is left to that control. Only with the focus on
    // the host window does it finish the tool.
    recording_window* window = make_window(0, 100, 100, 200, 100);
    register_standard_controls();
    HWND edit = CreateWindowExA(0, edit_class_name, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                window->host_window(), nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    handle_character(13, 0);
    EXPECT_EQ(log.finishes, 0);
    SetFocus(window->host_window());
    handle_character(13, 0);
    EXPECT_EQ(log.finishes, 1);
}

TEST_F(keys, a_failing_shortcut_or_command_is_swallowed)
{
    // Both hooks throw. handle_key_down must then report the key as not handled, and
    // handle_character must let nothing escape.
    execute_shortcut.install([](int32_t, uint32_t) -> bool { throw 1; });
    command_dispatcher.install([](uint32_t, uint32_t) -> bool { throw 2; });
    EXPECT_FALSE(handle_key_down('A'));
    EXPECT_FALSE(handle_key_down(VK_LEFT));
    EXPECT_NO_THROW(handle_character(8, 0));
}

TEST(modifier_queries, x_shift_and_zoom_shift_are_exact)
{
    // The modifier match is exact, so any extra modifier fails it. Zoom shift accepts either z or
    // ctrl together with shift, but not both at once and not shift alone.
    EXPECT_TRUE(is_x_shift(modifier_x | modifier_shift));
    EXPECT_FALSE(is_x_shift(modifier_x | modifier_shift | modifier_ctrl));
    EXPECT_TRUE(is_zoom_shift(modifier_z | modifier_shift));
    EXPECT_TRUE(is_zoom_shift(modifier_ctrl | modifier_shift));
    EXPECT_FALSE(is_zoom_shift(modifier_shift));
    EXPECT_FALSE(is_zoom_shift(modifier_z | modifier_ctrl | modifier_shift));
}

}  // namespace
