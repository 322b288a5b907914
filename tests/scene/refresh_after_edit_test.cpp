// After an edit the tool windows that show the figure re-read it at the next
// idle step, and the tool leaves the texture-mapping mode.

#include "scene/refresh_after_edit.h"

#include <gtest/gtest.h>

#include "compat/automation.h"
#include "platform/tool_window_table.h"
#include "platform/window_class.h"
#include "platform/window_hooks.h"
#include "scene/figure_class.h"
#include "tools/click_handler_class.h"

namespace {

struct refresh_after_edit_test : ::testing::Test {
    void SetUp() override { reset_automation(); }
    void TearDown() override
    {
        for (window_class*& entry : tool_window_table) {
            delete entry;
            entry = nullptr;
        }
        mark_browser_for_refresh.install(nullptr);
        refresh_surface_window_control.install(nullptr);
        reset_automation();
    }
};

int browser_marks = 0;
figure_class* surface_refreshed = nullptr;

TEST_F(refresh_after_edit_test, flags_the_windows_that_show_the_figure_and_leaves_the_mapping_mode)
{
    for (int32_t i = 0; i < tool_window_count; ++i) {
        tool_window_table[i] = new window_class(0x1, nullptr);
        tool_window_table[i]->refresh_pending = 0;
    }
    browser_marks = 0;
    surface_refreshed = nullptr;
    mark_browser_for_refresh.install([] { ++browser_marks; });
    refresh_surface_window_control.install([](figure_class* figure) { surface_refreshed = figure; });
    figure_class figure;
    figure.current_click_handler->set_mapping_mode(true);

    refresh_after_edit(false);
    for (int32_t i = 0; i < tool_window_count; ++i) {
        SCOPED_TRACE(i);
        const bool flagged = i == 0 || i == 4 || i == 5 || i == 16 || i == 17;
        EXPECT_EQ(tool_window_table[i]->refresh_pending, flagged ? 1 : 0);
    }
    EXPECT_EQ(browser_marks, 0);
    EXPECT_FALSE(figure.current_click_handler->is_mapping_mode());
    EXPECT_EQ(surface_refreshed, &figure);

    // With the browser; out of the mapping mode the surface window is left alone.
    surface_refreshed = nullptr;
    refresh_after_edit(true);
    EXPECT_EQ(browser_marks, 1);
    EXPECT_EQ(surface_refreshed, nullptr);
}

}  // namespace
