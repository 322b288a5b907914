/*
 * Runs each case through the two catch ladders. Each case throws one kind of error, or none, and
 * lists the box text it should produce and whether run_final reports success. run_final catches
 * everything, shows at most one box and returns that bool. run_nested shows the same box and then
 * throws quiet_error for every failing case. When run_nested sits inside run_final, only one box
 * appears. SetUp loads the string table so that codes resolve to their texts, and sink() collects
 * the boxes shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "compat/CException.h"
#include "foundation/catch_ladder.h"
#include "foundation/string_table.h"
#include "support/box_capture.h"

namespace {

struct ladder_case {
    const char* name;
    std::function<void()> work;
    const char* box;  // null: no box
    bool succeeds;    // final form's answer
};

class labelled_exception : public CException {
public:
    // Fills the caller's buffer with fixed text; the expected box is exactly this text, without
    // the newlines framing the other cases.
    BOOL GetErrorMessage(char* buffer, UINT room, UINT* help_id) override
    {
        std::snprintf(buffer, room, "framework failure");
        return TRUE;
    }
};

std::vector<ladder_case> cases()
{
    return {
        {"nothing", [] {}, nullptr, true},
        {"no_error", [] { throw no_error(); }, nullptr, true},
        {"quiet_error", [] { throw quiet_error(); }, nullptr, false},
        {"abort_error", [] { throw abort_error(); }, nullptr, false},
        {"zolve_error",
         [] { throw zolve_error(414, "STRINGP", 86, 0, "Incorrect string resource version."); },
         "\nError\nIncorrect string resource version.\n", false},
        {"zolve_error number", [] { throw zolve_error(98, nullptr, 0, 7); }, "\nError code 7\n", false},
        {"filereference_error", [] { throw filereference_error("a.bmp"); },
         "\nCould not resolve file reference.\n", false},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "\nOut of memory\n", false},
        {"eof_error", [] { throw eof_error(); }, "\nFile error\n", false},
        {"std exception", [] { throw std::runtime_error("broken"); }, "\nbroken\n", false},
        {"string", [] { throw "thrown text"; }, "\nthrown text\n", false},
        {"CException", [] { throw static_cast<CException*>(new labelled_exception); }, "framework failure",
         false},
        {"QytException",
         [] {
             throw QytException{12, "plug-in said no"};
         },
         "\nError code 12\nplug-in said no\n", false},
        {"int", [] { throw 5; }, "\nerror\n", false},
    };
}

}  // namespace

class catch_ladder_test : public box_capture {
protected:
    void SetUp() override
    {
        box_capture::SetUp();
        load_string_table();
    }
};

TEST_F(catch_ladder_test, final_form_reports_and_goes_on)
{
    for (const ladder_case& c : cases()) {
        SCOPED_TRACE(c.name);
        sink().clear();
        EXPECT_EQ(run_final(c.work), c.succeeds);
        if (c.box) {
            ASSERT_EQ(sink().shown().size(), 1u);
            EXPECT_EQ(sink().last_text(), c.box);
        } else {
            EXPECT_TRUE(sink().shown().empty());
        }
    }
}

TEST_F(catch_ladder_test, nested_form_fails_quietly_after_its_report)
{
    for (const ladder_case& c : cases()) {
        SCOPED_TRACE(c.name);
        sink().clear();
        // Succeeding cases must not throw; every other case ends as quiet_error whatever was
        // thrown, including those that show no box.
        if (c.succeeds) {
            EXPECT_NO_THROW(run_nested(c.work));
        }
        else
            EXPECT_THROW(run_nested(c.work), quiet_error);
        EXPECT_EQ(sink().shown().size(), c.box ? 1u : 0u);
    }
}

TEST_F(catch_ladder_test, nested_inside_final_shows_one_box)
{
    bool went_on = false;
    bool succeeded = run_final([&] {
        // Code 940 shows its string table text once. The outer run_final receives only the
        // quiet_error, so it adds no box, returns false and skips the code after run_nested.
        run_nested([] { throw zolve_error(940); });
        went_on = true;
    });
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(went_on);
    ASSERT_EQ(sink().shown().size(), 1u);
    EXPECT_EQ(sink().last_text(), "\nThis function is not implemented in this version.\n");
}
