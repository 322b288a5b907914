/*
 * Starts each test with an empty message box sink that does not echo boxes, then clears it and
 * turns echo back on.
 */
#pragma once
// Collects the boxes a test shows, quietly.

#include <gtest/gtest.h>

#include "compat/headless_message_box_sink.h"

class box_capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        sink().clear();
        sink().set_echo(false);
    }
    void TearDown() override
    {
        sink().clear();
        sink().set_echo(true);
    }
    static headless_message_box_sink& sink() { return headless_message_box_sink::instance(); }
};
