/*
 * Checks the scripted modal loop that stands in for a user. run_modal_loop disables the owner
 * while the loop runs and enables it again afterwards. A step pushed with push_modal_step is
 * handed the modal window: it can act on it and end the loop itself, or return a value that
 * becomes the answer. When no answer is scripted the loop ends as IDCANCEL and writes "Cancel: "
 * plus the window's title to modal_log. ChooseColorA takes its answers from queued colour scripts
 * in the same way.
 */
#include "window_test_support.h"

#include "compat/choose_colour.h"
#include "compat/message_box.h"
#include "compat/window_attributes.h"

using modal_loop = window_test;

TEST_F(modal_loop, a_loop_without_a_scripted_answer_ends_as_cancel_and_is_logged)
{
    HWND owner = make_top(0, 0, 100, 100);
    HWND dialog = make_top(10, 10, 50, 50, WS_POPUP | WS_VISIBLE, class_name, owner);
    SetWindowTextA(dialog, "Rename");
    EXPECT_EQ(run_modal_loop(dialog), IDCANCEL);
    EXPECT_EQ(modal_log(), (std::vector<std::string>{"Cancel: Rename"}));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(modal_loop, a_scripted_step_acts_on_the_window_and_answers)
{
    HWND owner = make_top(0, 0, 100, 100);
    HWND dialog = make_top(10, 10, 50, 50, WS_POPUP | WS_VISIBLE, class_name, owner);
    bool owner_was_disabled = false;
    push_modal_step([&](HWND window) {
        owner_was_disabled = !IsWindowEnabled(owner);
        inject_click(window, 5, 5);
        run_until_idle();
        // The step returns -1 and the loop still answers IDOK, so -1 defers the answer to
        // end_modal_loop.
        end_modal_loop(window, IDOK);
        return -1;
    });
    EXPECT_EQ(run_modal_loop(dialog), IDOK);
    EXPECT_TRUE(owner_was_disabled);
    EXPECT_TRUE(modal_log().empty());
    EXPECT_EQ(messages(dialog, WM_LBUTTONDOWN).size(), 1u);

    // A step that returns a value other than -1 ends the loop with that value, here 7.
    push_modal_step([](HWND) { return 7; });
    EXPECT_EQ(run_modal_loop(dialog), 7);
}

TEST_F(modal_loop, the_colour_dialog_answers_from_its_script)
{
    HWND owner = make_top(0, 0, 100, 100);
    CHOOSECOLORA request;
    request.hwndOwner = owner;
    request.rgbResult = 0x00102030;
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    // The answer and the cancel are queued and used in that order, one per ChooseColorA call. A
    // third call finds none and takes the unscripted path.
    script_colour_answer(0x00ABCDEF);
    script_colour_cancel();
    EXPECT_TRUE(ChooseColorA(&request));
    EXPECT_EQ(request.rgbResult, 0x00ABCDEFu);
    EXPECT_FALSE(ChooseColorA(&request));
    // A cancelled choice leaves rgbResult as the previous answer set it.
    EXPECT_EQ(request.rgbResult, 0x00ABCDEFu);
    EXPECT_TRUE(modal_log().empty());
    EXPECT_FALSE(ChooseColorA(&request));
    EXPECT_EQ(modal_log(), (std::vector<std::string>{"Cancel: colour"}));
    EXPECT_TRUE(IsWindowEnabled(owner));
}
