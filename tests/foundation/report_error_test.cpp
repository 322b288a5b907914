/*
 * Checks report_error and the shared message boxes through box_capture, whose sink records each
 * box's text and type and hands back queued answers. A box's text starts with an empty line,
 * followed by the message and then the detail; the failing location goes only to standard error.
 * check_not_rendering asks an installed query and, when the answer is that rendering is under way,
 * shows a box and throws quiet_error.
 */
#include <gtest/gtest.h>

#include <string>

#include "compat/beep.h"
#include "compat/message_box.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "support/box_capture.h"

using report_error_test = box_capture;

TEST_F(report_error_test, ui_thread_box_begins_with_empty_name_line_and_keeps_the_location_out)
{
    load_string_table();
    zolve_error error(414, "STRINGP", 86, 0, "Incorrect string resource version.");
    ::testing::internal::CaptureStderr();
    report_error(error.what(), error.location, error.detail);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(sink().shown().size(), 1u);
    // The first line is empty because it holds the thread name "", which report_error gives the
    // main thread it adopts.
    EXPECT_EQ(sink().last_text(), "\nError\nIncorrect string resource version.\n");
    EXPECT_EQ(sink().shown()[0].type, MB_ICONERROR | MB_OK);
    // Where it failed is kept for whoever mends it.
    EXPECT_NE(logged.find("Error (STRINGP 86)"), std::string::npos) << logged;
}

TEST_F(report_error_test, null_message_is_error_and_null_location_empty)
{
    load_string_table();
    report_error(nullptr, nullptr, nullptr);
    // A null message shows as "error", and a null location and detail add nothing.
    EXPECT_EQ(sink().last_text(), "\nerror\n");
}

TEST_F(report_error_test, adopts_the_main_thread)
{
    report_error("x", nullptr, nullptr);
    ASSERT_NE(current_thread(), nullptr);
    EXPECT_STREQ(current_thread()->name, "");
    EXPECT_TRUE(is_main_thread());
}

TEST_F(report_error_test, long_text_is_cut_to_1027_characters)
{
    std::string detail(3000, 'd');
    report_error("m", "l", detail.c_str());
    // 3000 detail characters are cut so that the whole text is 1027 characters long.
    EXPECT_EQ(sink().last_text().size(), 1027u);
    EXPECT_EQ(sink().last_text().substr(0, 4), "\nm\nd");
}

TEST_F(report_error_test, returns_the_box_answer)
{
    sink().push_answer(IDCANCEL);
    EXPECT_EQ(report_error("m", nullptr, nullptr), IDCANCEL);
}

TEST_F(report_error_test, shared_boxes)
{
    sink().push_answer(IDCANCEL);
    EXPECT_FALSE(ask_ok_cancel("Really?"));
    EXPECT_EQ(sink().shown().back().type, MB_ICONWARNING | MB_OKCANCEL);
    sink().push_answer(IDOK);
    EXPECT_TRUE(ask_ok_cancel("Really?"));
    EXPECT_EQ(show_information("Done."), IDOK);
    EXPECT_EQ(sink().shown().back().type, MB_ICONINFORMATION);
    EXPECT_EQ(sink().last_text(), "Done.");
}

TEST_F(report_error_test, beep_error_sounds_1000_hz_for_a_second)
{
    reset_beep_history();
    beep_error();
    beep_record beeps = beep_history();
    EXPECT_EQ(beeps.count, 1u);
    EXPECT_EQ(beeps.frequency, 1000u);
    EXPECT_EQ(beeps.duration_ms, 1000u);
}

static bool always_rendering(figure_class*)
{
    return true;
}

TEST_F(report_error_test, check_not_rendering)
{
    load_string_table();
    check_not_rendering(nullptr);  // no query installed: not rendering
    EXPECT_TRUE(sink().shown().empty());

    set_figure_rendering_query(always_rendering);
    EXPECT_THROW(check_not_rendering(nullptr), quiet_error);
    // Cleared at once so that later tests find no query installed.
    set_figure_rendering_query(nullptr);
    EXPECT_EQ(sink().last_text(), "\nCannot do it while rendering.\n");
}
