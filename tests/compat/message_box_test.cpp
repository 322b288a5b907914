/*
 * Tests how AfxMessageBox reaches a message_box_sink. Under box_capture, a capturing sink records
 * each box's text and type and keeps only the last 64. It answers from a queue of pushed answers,
 * or with the first button when none is queued. A test may install its own sink and put back the
 * previous one. The window_message_box fixture installs null, which makes the program's
 * window-based sink current. Its boxes are answered by pushed modal steps, or Cancel without one,
 * and the tests check wrapping, the thread a box is shown on, and placement on the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "compat/CException.h"
#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/controls/control_paint.h"
#include "compat/dialogs/CDialog.h"
#include "compat/dialogs/file_dialog.h"
#include "compat/dialogs/message_box_window.h"
#include "compat/input_focus.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/system_metrics.h"
#include "compat/window_attributes.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "compat/headless_message_box_sink.h"
#include "compat/message_box.h"
#include "support/box_capture.h"

using message_box_test = box_capture;

TEST_F(message_box_test, keeps_the_text_and_type)
{
    // The type reaches the sink unchanged, and with no answer queued OK comes back.
    EXPECT_EQ(AfxMessageBox("Saved.", MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(sink().shown().size(), 1u);
    EXPECT_EQ(sink().shown()[0].text, "Saved.");
    EXPECT_EQ(sink().shown()[0].type, MB_ICONINFORMATION);
}

TEST_F(message_box_test, default_answers_are_the_first_button)
{
    struct {
        UINT type;
        int answer;
    } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDOK}, {MB_YESNO, IDYES}, {MB_YESNOCANCEL, IDYES}};
    for (const auto& c : cases)
        EXPECT_EQ(AfxMessageBox("?", c.type), c.answer) << c.type;
}

TEST_F(message_box_test, scripted_answers_come_in_order)
{
    // Answers are used first in, first out. Once they run out, the third box falls back to its
    // first button, OK.
    sink().push_answer(IDCANCEL);
    sink().push_answer(IDNO);
    EXPECT_EQ(AfxMessageBox("a", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("b", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("c", MB_OKCANCEL), IDOK);
}

TEST_F(message_box_test, keeps_only_the_last_boxes)
{
    // The 100 boxes hold "0" to "99". Only the last 64 are kept, so the oldest one kept is 100 -
    // 64 = 36.
    for (int i = 0; i < 100; ++i)
        AfxMessageBox(std::to_string(i).c_str());
    auto shown = sink().shown();
    EXPECT_EQ(shown.size(), 64u);
    EXPECT_EQ(shown.back().text, "99");
    EXPECT_EQ(shown.front().text, "36");
}

TEST_F(message_box_test, boxes_from_other_threads)
{
    // Boxes raised on two threads at once must both reach the capture.
    std::thread a([] { AfxMessageBox("from a"); });
    std::thread b([] { AfxMessageBox("from b"); });
    a.join();
    b.join();
    EXPECT_EQ(sink().shown().size(), 2u);
}

TEST_F(message_box_test, installed_sink_takes_the_boxes)
{
    struct answering_sink : message_box_sink {
        std::string text;
        int show_box(const char* shown, UINT type) override
        {
            text = shown;
            return IDCANCEL;
        }
    } mine;
    // Installing returns the sink it replaces, so it can be restored. While mine is installed it
    // gets the box and gives the answer, and the capture records nothing.
    message_box_sink* previous = install_message_box_sink(&mine);
    EXPECT_EQ(AfxMessageBox("mine", MB_OKCANCEL), IDCANCEL);
    install_message_box_sink(previous);
    EXPECT_EQ(mine.text, "mine");
    EXPECT_TRUE(sink().shown().empty());
}

TEST_F(message_box_test, memory_exception_reports_itself)
{
    try {
        // AfxThrowMemoryException throws a CException pointer, and ReportError shows that
        // exception's message through the current sink.
        AfxThrowMemoryException();
    } catch (CException* error) {
        error->ReportError(MB_OK, 0);
        error->Delete();
    }
    EXPECT_EQ(sink().last_text(), "Out of memory.");
}

// The boxes of the program itself, here without a display: made as windows,
// answered from the scripted modal queue, Cancel when nothing was queued.
class window_message_box : public ::testing::Test {
protected:
    // Installing null makes the program's own box sink current, as the next test checks. TearDown
    // restores the previous sink and calls reset_automation.
    void SetUp() override { previous_ = install_message_box_sink(nullptr); }
    void TearDown() override
    {
        install_message_box_sink(previous_);
        reset_automation();
    }

private:
    message_box_sink* previous_ = nullptr;
};

TEST_F(window_message_box, is_the_programs_box_when_no_test_installed_another)
{
    EXPECT_EQ(&current_message_box_sink(), &message_box_window_sink::instance());
}

TEST_F(window_message_box, answers_with_the_button_pressed_or_cancel)
{
    // The step receives the box window and presses No by sending BN_CLICKED for IDNO. Returning -1
    // leaves the answer to that press.
    push_modal_step([](HWND box) {
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        return -1;
    });
    EXPECT_EQ(AfxMessageBox("Save changes to a.zlv?", MB_YESNOCANCEL | MB_ICONWARNING), IDNO);
    // Nobody to answer: Cancel, never Yes.
    EXPECT_EQ(AfxMessageBox("Save changes to a.zlv?", MB_YESNOCANCEL | MB_ICONWARNING), IDCANCEL);
    ASSERT_EQ(modal_log().size(), 1u);
}

TEST_F(window_message_box, long_texts_wrap_inside_the_box_above_its_buttons)
{
    // The 300 'd's give the path no space to break at, so it must be split mid-word. With the two
    // other lines, the label ends up with more than three lines.
    const std::string path = "/" + std::string(300, 'd') + "/scene.zlv";
    const std::string text = "File error\n" + path + "\nNo space left on device";
    std::string shown;
    RECT client{}, text_place{}, last_button{};
    int lines = 0;
    push_modal_step([&](HWND box) {
        GetClientRect(box, &client);
        HWND label = GetDlgItem(box, message_box_text_id);
        char buffer[1024] = {};
        GetWindowTextA(label, buffer, sizeof buffer);
        shown = buffer;
        GetWindowRect(label, &text_place);
        GetWindowRect(GetDlgItem(box, IDOK), &last_button);
        // Window rectangles are in screen coordinates. Mapping them from the desktop (null) into
        // the box makes them comparable with its client rectangle.
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&text_place), 2);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&last_button), 2);
        lines = control_text_height(label);
        return IDOK;
    });
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
    // Dropping every newline must give back the text, with its own two newlines dropped too. So
    // wrapping may only add line breaks and must lose no characters.
    std::string joined;
    for (char c : shown)
        if (c != '\n')
            joined += c;
    EXPECT_EQ(joined, "File error" + path + "No space left on device");
    const int line_count = 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
    EXPECT_GT(line_count, 3);  // the path alone takes more than one line
    // The label must be at least line_count times the per-line height from control_text_height,
    // fit the client width, and end above the OK button. The button itself must stay inside the
    // client area.
    EXPECT_GE(text_place.bottom - text_place.top, line_count * lines);
    EXPECT_LE(text_place.right, client.right);
    EXPECT_LE(text_place.bottom, last_button.top);
    EXPECT_LE(last_button.bottom, client.bottom);
    EXPECT_GE(last_button.left, 0);
}

// A box asked for on another thread (a rendering's) belongs to the windows'
// thread: it is shown there, and the asking thread waits for the answer.
TEST_F(window_message_box, a_box_of_another_thread_is_shown_on_the_windows_thread_and_answered)
{
    HWND main = CreateWindowExA(0, "Static", "Main", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(main);
    SetActiveWindow(main);
    const std::thread::id interface_thread = std::this_thread::get_id();
    std::thread::id shown_on;
    std::string text;
    push_modal_step([&](HWND box) {
        shown_on = std::this_thread::get_id();
        char buffer[256] = {};
        GetWindowTextA(GetDlgItem(box, message_box_text_id), buffer, sizeof buffer);
        text = buffer;
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
        return -1;
    });
    std::atomic<int> answer{0};
    std::thread rendering([&] { answer = AfxMessageBox("The rendering ran out of memory.", MB_YESNO); });
    // The box is created and the step run as this thread dispatches messages, so answer stays 0
    // until this loop pumps the queue. IDNO is nonzero, which ends the loop.
    while (answer == 0) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        else
            wait_for_input(10);
    }
    rendering.join();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(shown_on, interface_thread);
    EXPECT_EQ(text, "The rendering ran out of memory.");
    DestroyWindow(main);
}

// A box off the screen makes the program look hung: boxes, dialogs and file
// choosers lie wholly on the screen whatever the size and place of the window
// they belong to (an image window tens of thousands of pixels wide).
TEST_F(window_message_box, boxes_dialogs_and_choosers_lie_on_the_screen_whatever_their_owner)
{
    // The screen is set to 1280x1024 for this test and put back to 1920x1080 at its end.
    set_screen_size(1280, 1024);
    const RECT screen{0, 0, 1280, 1024};
    struct owner_row {
        const char* what;
        RECT rect;
        bool centred;  // room to centre the box on it
    };
    // The first four owners leave no room to centre a box on them, so only the placement on the
    // screen is checked. For the last, the doubled centres (left+right) are compared. Owner
    // 100..800 sums to 900, and a box 300 wide centred on it spans 300..600, also 900; a
    // difference of 1 allows half a pixel of rounding.
    const owner_row owners[] = {{"far wider than the screen", {0, 0, 38200, 120}, false},
                                {"far taller than the screen", {100, 0, 500, 20000}, false},
                                {"off the bottom right", {5000, 3000, 5400, 3300}, false},
                                {"off the top left", {-3000, -2000, -2600, -1700}, false},
                                {"on the screen", {100, 100, 800, 700}, true}};
    struct kind_row {
        const char* what;
        std::function<void(HWND owner)> open;
    };
    // Each opener raises a different modal window for the owner. The box comes after making the
    // owner active, dialog resource 144 takes the owner as its parent, and the file chooser runs
    // under box_owner_scope(owner).
    const kind_row kinds[] = {
        {"message box",
         [](HWND owner) {
             SetActiveWindow(owner);
             AfxMessageBox("Image is too large.", MB_OK | MB_ICONERROR);
         }},
        {"dialog", [](HWND owner) { CDialog(144, CWnd::FromHandle(owner)).DoModal(); }},
        {"file chooser",
         [](HWND owner) {
             box_owner_scope scope(owner);
             std::string path;
             run_file_dialog(file_dialog_request{false, "zlv", "/tmp/a.zlv", 0, "Scenes (*.zlv)|*.zlv||"},
                             path);
         }},
    };
    for (const owner_row& o : owners) {
        HWND owner = CreateWindowExA(0, "Static", "Owner", WS_POPUP | WS_VISIBLE, o.rect.left, o.rect.top,
                                     rect_width(o.rect), rect_height(o.rect), nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(owner);
        RECT made{};
        GetWindowRect(owner, &made);
        ASSERT_EQ(rect_width(made), rect_width(o.rect)) << o.what;
        for (const kind_row& k : kinds) {
            SCOPED_TRACE(std::string(k.what) + ", owner " + o.what);
            RECT placed{};
            HWND belongs_to = nullptr;
            // The step records where the window was put and which window owns it, then answers
            // Cancel.
            push_modal_step([&](HWND box) {
                GetWindowRect(box, &placed);
                belongs_to = GetWindow(box, GW_OWNER);
                return IDCANCEL;
            });
            k.open(owner);
            EXPECT_EQ(belongs_to, owner);
            EXPECT_GT(rect_width(placed), 0);
            EXPECT_GE(placed.left, screen.left);
            EXPECT_GE(placed.top, screen.top);
            EXPECT_LE(placed.right, screen.right);
            EXPECT_LE(placed.bottom, screen.bottom);
            if (o.centred) {
                EXPECT_LE(std::abs(placed.left + placed.right - o.rect.left - o.rect.right), 1);
                EXPECT_LE(std::abs(placed.top + placed.bottom - o.rect.top - o.rect.bottom), 1);
            }
        }
        DestroyWindow(owner);
    }
    set_screen_size(1920, 1080);
}
