#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "compat/CException.h"
#include "compat/headless_message_box_sink.h"
#include "compat/message_box.h"
#include "support/box_capture.h"

using message_box_test = box_capture;

TEST_F(message_box_test, keeps_the_text_and_type)
{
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
    sink().push_answer(IDCANCEL);
    sink().push_answer(IDNO);
    EXPECT_EQ(AfxMessageBox("a", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("b", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("c", MB_OKCANCEL), IDOK);
}

TEST_F(message_box_test, keeps_only_the_last_boxes)
{
    for (int i = 0; i < 100; ++i)
        AfxMessageBox(std::to_string(i).c_str());
    auto shown = sink().shown();
    EXPECT_EQ(shown.size(), 64u);
    EXPECT_EQ(shown.back().text, "99");
    EXPECT_EQ(shown.front().text, "36");
}

TEST_F(message_box_test, boxes_from_other_threads)
{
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
    message_box_sink* previous = install_message_box_sink(&mine);
    EXPECT_EQ(AfxMessageBox("mine", MB_OKCANCEL), IDCANCEL);
    install_message_box_sink(previous == &sink() ? nullptr : previous);
    EXPECT_EQ(mine.text, "mine");
    EXPECT_TRUE(sink().shown().empty());
}

TEST_F(message_box_test, memory_exception_reports_itself)
{
    try {
        AfxThrowMemoryException();
    } catch (CException* error) {
        error->ReportError(MB_OK, 0);
        error->Delete();
    }
    EXPECT_EQ(sink().last_text(), "Out of memory.");
}
