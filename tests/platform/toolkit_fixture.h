#pragma once
// A shown window_class for the control toolkit's tests, driven with injected
// input as a person would: clicks, drags and keys at content points.

#include <initializer_list>

#include "compat/automation.h"
#include "platform/window_class.h"
#include "window_fixture.h"

class toolkit_test : public platform_window_test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Content point (no scroll) to the screen.
    POINT at(int32_t x, int32_t y) const;
    void click(int32_t x, int32_t y, std::initializer_list<UINT> held = {}, int button = 0);
    // Press at the first point, move through the others, release at the last.
    void drag(std::initializer_list<POINT> content_points, std::initializer_list<UINT> held = {});
    void press(int32_t x, int32_t y);
    void move(int32_t x, int32_t y);
    void release(int32_t x, int32_t y);
    // The window's pixel at a content point, as 0xRRGGBB.
    uint32_t pixel(int32_t x, int32_t y) const;
    void snapshot(const char* name) const;

    window_class* window = nullptr;
};

// A control of the kind that counts its draws.
template <class Control> struct counting_draws : Control {
    using Control::Control;
    void draw(ktgraphic_context_class* context) override
    {
        ++draws;
        Control::draw(context);
    }
    int draws = 0;
};

// 0xRRGGBB of a colour, as GDI rounds the channels.
uint32_t rgb_bytes(const rgb& colour);
