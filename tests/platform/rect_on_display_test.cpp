// Headless, a rectangle is on the display when it reaches into the primary
// screen: right and bottom above 0, left and top below its size.
#include <gtest/gtest.h>

#include "compat/system_metrics.h"
#include "platform/rect_on_display.h"

TEST(rect_on_display, headless_the_primary_screen_decides)
{
    set_screen_size(800, 600);
    const struct {
        rectangle rect;
        bool on;
    } rows[] = {
        {{10, 10, 50, 20}, true},        {{-100, -20, 1, 1}, true},     {{799, 599, 900, 700}, true},
        {{-100, 10, 0, 20}, false},      {{10, -30, 50, 0}, false},     {{800, 10, 900, 20}, false},
        {{10, 600, 50, 620}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.rect.left << " " << row.rect.top << " " << row.rect.right << " "
                                        << row.rect.bottom);
        EXPECT_EQ(rect_on_display(row.rect), row.on);
    }
    set_screen_size(1920, 1080);
}
