// Time codes of animation frames and drop-frame counting.

#include "platform/time_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The buffer starts filled with 'x', so any character format_time_code leaves unwritten shows in
// the result.
std::string formatted(double frame, int32_t fps, bool drop_frame = false, bool fraction = false)
{
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    format_time_code(buffer, frame, fps, drop_frame, fraction);
    return buffer;
}

TEST(time_code, formats_sign_minutes_seconds_and_frames)
{
    struct row {
        double frame;
        int32_t fps;
        bool drop, fraction;
        const char* want;
    };
    // Worked examples: 75 frames at 30 fps are 2 s and 15 frames. 25 hours at 24 fps are 1500
    // minutes, and 101 minutes plus 31 frames give 01:01:01. Drop-frame puts ';' before the
    // frames.
    for (row r : {row{-75, 30, false, false, "-00:02:15"}, row{75, 30, false, false, " 00:02:15"},
                  row{0, 25, false, false, " 00:00:00"}, row{1799, 30, true, false, " 00:59;29"},
                  // 25 hours of frames wrap the minutes at 100.
                  row{25.0 * 3600 * 24, 24, false, false, " 00:00:00"}, row{101.0 * 60 * 30 + 31, 30, false, false, " 01:01:01"},
                  // Outside 1 to 99 frames a second counts as 30.
                  row{31, 0, false, false, " 00:01:01"}, row{31, 100, false, false, " 00:01:01"},
                  row{12.05, 30, false, true, " 00:00:12.05"}, row{-12.5, 30, false, true, "-00:00:12.50"}}) {
        SCOPED_TRACE(r.want);
        EXPECT_EQ(formatted(r.frame, r.fps, r.drop, r.fraction), r.want);
    }
}

TEST(time_code, parses_its_digit_positions_and_ends_with_a_short_text)
{
    EXPECT_DOUBLE_EQ(parse_time_code("-00:02:15", 30), 75);
    EXPECT_DOUBLE_EQ(parse_time_code(" 01:01:01", 30), 61 * 30 + 1);
    EXPECT_NEAR(parse_time_code(" 00:00:12.05", 30), 12.05, 1e-9);
    // A text that ends after the seconds counts them: 2 s at 30 fps are 60 frames.
    EXPECT_DOUBLE_EQ(parse_time_code(" 00:02", 30), 60);
    EXPECT_DOUBLE_EQ(parse_time_code("", 30), 0);
}

TEST(time_code, drop_frame_counting_skips_two_labels_a_minute_but_each_tenth)
{
    struct row {
        double frames, count;
    };
    // At 30 fps each minute has 1800 labels. The first 1800 frames take labels 0 to 1799, so frame
    // 1800 gets label 1802. Ten minutes hold 18000 labels but only 17982 frames, because 9 minutes
    // each drop 2.
    for (row r : {row{0, 0}, row{1799, 1799}, row{1800, 1802}, row{17981, 17999}, row{17982, 18000},
                  row{18000, 18018}, row{19782, 19802}, row{10 * 17982 + 1800, 180000 + 1802},
                  row{-1800, -1802}, row{1800.5, 1802.5}}) {
        SCOPED_TRACE(r.frames);
        EXPECT_DOUBLE_EQ(frames_to_drop_frame_count(r.frames), r.count);
        EXPECT_DOUBLE_EQ(drop_frame_count_to_frames(r.count), r.frames);
    }
    // Every seventh frame up to 200000 must round-trip, and in any minute but each tenth its label
    // must sit at position 2 or later.
    for (int32_t frames = 0; frames < 200000; frames += 7) {
        double count = frames_to_drop_frame_count(frames);
        ASSERT_EQ(drop_frame_count_to_frames(count), frames) << frames;
        // A label that exists: never the two dropped ones of a minute but each tenth.
        auto label = static_cast<int64_t>(count);
        int64_t minute = label / 1800;
        if (minute % 10 != 0) {
            ASSERT_GE(label % 1800, 2) << frames;
        }
    }
}

}  // namespace
