// The control-point drags' cursors follow the alternative-cursor preference.

#include <gtest/gtest.h>

#include "foundation/preference_values.h"
#include "platform/cursors.h"
#include "tools/pick_drag_cursors.h"

// With alternate_cursor at 0 the drags use the two point cursors, and at 1 the two pick cursors,
// which differ from them. The preference is saved first and restored at the end so later tests see
// its old value.
TEST(pick_drag_cursors, the_preference_picks_the_white_pair)
{
    load_cursors();
    const uint8_t kept = preference_values.alternate_cursor;
    preference_values.alternate_cursor = 0;
    EXPECT_EQ(pick_drag_cursor_a(), point_cursor_112);
    EXPECT_EQ(pick_drag_cursor_b(), point_cursor_113);
    preference_values.alternate_cursor = 1;
    EXPECT_EQ(pick_drag_cursor_a(), pick_cursor_114);
    EXPECT_EQ(pick_drag_cursor_b(), pick_cursor_115);
    EXPECT_NE(pick_cursor_114, point_cursor_112);
    preference_values.alternate_cursor = kept;
}
