#pragma once
// Platform windows on a real X server, driven by xdotool: each test connects
// with the cursors loaded and ends with no tracker, no focus and no windows.

#include <gtest/gtest.h>

#include <functional>
#include <string>

class pixel_buffer;

class x_input_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // xdotool ($XDOTOOL when set) with its arguments; true when it ran.
    static bool xdotool(const std::string& arguments);
    // Runs the queue and the windows' idle steps until done, or gives up after ten seconds (a loaded machine).
    static bool run_until(const std::function<bool()>& done);
    // run_until with the program's idle tick too: it delivers the trackers' held moves.
    static bool run_ticks_until(const std::function<bool()>& done);
    // How many pixels differ in colour (alpha aside).
    static int differing(const pixel_buffer& a, const pixel_buffer& b);
    // Saved as NAME.png when ZOLVE_PNG_DIR names a folder, to be looked at.
    static void save(const pixel_buffer& pixels, const char* name);
};
