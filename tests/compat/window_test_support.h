#pragma once
// A window class that records every message it gets and paints itself in one
// colour, and a fixture that starts each test from a clean platform state.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "compat/automation.h"
#include "compat/def_window_proc.h"
#include "compat/message_loop.h"
#include "compat/window_paint.h"
#include "compat/window_placement.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"

struct logged_message {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    RECT paint_rect;  // for WM_PAINT
};

class window_test : public ::testing::Test {
public:
    static constexpr const char* class_name = "recording window";
    static constexpr const char* double_click_class_name = "recording window with double clicks";

    static std::vector<logged_message>& log();
    // The colour a window fills its client area with when it paints (default 0).
    static std::map<HWND, uint32_t>& colours();

    static HWND make_top(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE,
                         const char* window_class = class_name, HWND owner = nullptr);
    static HWND make_child(HWND parent, int x, int y, int width, int height, DWORD style = WS_VISIBLE,
                           int id = 0);
    // The logged messages of a window (any window for null), in order.
    static std::vector<logged_message> messages(HWND window, UINT message);
    static std::vector<UINT> message_numbers(HWND window);

protected:
    void SetUp() override;
    void TearDown() override;
};
