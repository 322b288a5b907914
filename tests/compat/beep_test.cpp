/*
 * Checks that Beep succeeds with no sound device, and that its history counts calls, keeps the
 * last tone and resets to zero.
 */
#include <gtest/gtest.h>

#include "compat/beep.h"

TEST(Beep, is_counted_headless)
{
    reset_beep_history();
    EXPECT_TRUE(Beep(440, 20));
    EXPECT_TRUE(Beep(1000, 1000));
    beep_record beeps = beep_history();
    EXPECT_EQ(beeps.count, 2u);
    EXPECT_EQ(beeps.frequency, 1000u);
    EXPECT_EQ(beeps.duration_ms, 1000u);
    reset_beep_history();
    EXPECT_EQ(beep_history().count, 0u);
}
