// Keys typed into a focused number: decimals, integers and time codes.

#include "platform/typed_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// values holds the expected number after each key in turn, so it needs one entry for each
// character of keys.
struct key_row {
    const char* name;
    typed_entry start;
    std::string keys;
    std::vector<double> values;  // after each key
};

// begin is called after kind and value are set, so each row starts from the entry's beginning
// state with that value.
typed_entry of_kind(int32_t kind, double value = 0.0)
{
    typed_entry entry;
    entry.kind = kind;
    entry.value = value;
    entry.begin();
    return entry;
}

TEST(typed_entry, each_key_changes_the_number_by_the_rule_of_its_kind)
{
    // Read each row as a trace. In "integer", a sixth digit drops the leading one: 12345 becomes
    // 23456. In "escape starts again", the value stays 12 after escape and the next digit gives 7.
    const key_row rows[] = {
        {"decimal", of_kind(entry_decimal), "12.573", {1, 12, 12, 12.5, 12.57, 3}},
        {"sign keeps the state", of_kind(entry_decimal, 2.5), "-4", {-2.5, -4}},
        {"escape starts again",
         of_kind(entry_decimal),
         "12\x1b"
         "7",
         {1, 12, 12, 7}},
        {"point first", of_kind(entry_decimal, 9), ".5", {0, 0.5}},
        {"letters change nothing", of_kind(entry_decimal, 4), "a/", {4, 4}},
        {"integer", of_kind(entry_integer), "123456", {1, 12, 123, 1234, 12345, 23456}},
        {"time code", of_kind(entry_time_code), "123", {1800, 21600, 21690}},
        {"time code fraction", of_kind(entry_time_code), ".5", {0, 0.05}},
    };
    for (const key_row& row : rows) {
        SCOPED_TRACE(row.name);
        typed_entry entry = row.start;
        // Each key is applied to a copy of the row's start entry, so a row leaves the table
        // unchanged.
        for (size_t i = 0; i < row.keys.size(); ++i) {
            typed_entry_step(entry, row.keys[i]);
            EXPECT_NEAR(entry.value, row.values[i], 1e-9) << "after key " << i;
        }
    }
}

TEST(typed_entry, hundredths_enter_digits_in_steps_of_a_hundredth)
{
    typed_entry entry = of_kind(entry_decimal);
    entry.hundredths = 1;
    typed_entry_step(entry, '5');
    EXPECT_NEAR(entry.value, 0.05, 1e-12);
    typed_entry_step(entry, '2');
    EXPECT_NEAR(entry.value, 0.52, 1e-12);
}

// A drop-frame code is shown and read back through the label count: every
// frame count must come back as it was.
TEST(typed_entry, drop_frame_codes_read_back_every_frame_count)
{
    typed_entry entry = of_kind(entry_time_code);
    entry.drop_frame = 1;
    int failures = 0;
    // Stops after five failures so that a broken conversion reports a few frame counts rather than
    // thousands.
    for (int32_t frames = 0; frames <= 200000 && failures < 5; ++frames) {
        entry.value = frames;
        entry.state = 6;
        typed_entry_step(entry, '0');  // rewrites the hundredths: the code is read back whole
        // The comparison is exact: the round trip must give back the integer frame count with no
        // rounding.
        if (entry.value != frames) {
            ADD_FAILURE() << frames << " came back as " << entry.value;
            ++failures;
        }
    }
}

TEST(typed_entry, display_texts)
{
    // Sixteen characters hold the longest expected text, the twelve-character time code plus its
    // terminator.
    char text[16];
    typed_entry entry = of_kind(entry_decimal, 3.14159);
    format_entry_value(entry, text);
    EXPECT_STREQ(text, "     3.14");
    entry = of_kind(entry_integer, -7.9);
    format_entry_value(entry, text);
    // -7.9 is shown as -7, not -8: the integer display drops the fraction toward zero.
    EXPECT_STREQ(text, "       -7");
    entry = of_kind(entry_time_code, 21690.5);
    format_entry_value(entry, text);
    EXPECT_STREQ(text, " 12:03:00.50");
    entry.drop_frame = 1;
    entry.value = 17982;
    format_entry_value(entry, text);
    // With drop_frame set, the expected text uses a semicolon before the frame field, where the
    // plain time code uses a colon.
    EXPECT_STREQ(text, " 10:00;00.00");
}

}  // namespace
