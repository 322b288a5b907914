#pragma once
// Platform windows over the headless platform layer: each test starts with
// no windows, no tracker, keys up and the cursors loaded.

#include <gtest/gtest.h>

#include <vector>

#include "compat/automation.h"
#include "platform/ktwindow_class.h"

// Records what the window's operations are told.
class recording_window : public ktwindow_class {
public:
    using ktwindow_class::ktwindow_class;

    struct press {
        int32_t button, x, y;
        uint32_t modifiers;
        bool double_click;
    };

    bool mouse_down(int32_t button, int32_t x, int32_t y, uint32_t modifiers, uint32_t tick,
                    bool double_click) override
    {
        presses.push_back(press{button, x, y, modifiers, double_click});
        return ktwindow_class::mouse_down(button, x, y, modifiers, tick, double_click);
    }
    void scrolled(int32_t x, int32_t y) override { scrolls.push_back(point{x, y}); }

    std::vector<press> presses;
    std::vector<point> scrolls;
};

class platform_window_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A top-level window of the flags with its client area at (x, y) and shown.
    template <typename Window = recording_window>
    Window* make_window(uint32_t flags, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        auto* window = new Window(flags, nullptr);
        place(window, x, y, width, height);
        return window;
    }
    void place(ktwindow_class* window, int32_t x, int32_t y, int32_t width, int32_t height);
};
