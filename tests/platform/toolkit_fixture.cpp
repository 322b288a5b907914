/*
 * Sets up and drives the toolkit test fixture. SetUp runs the base window setup, takes the main
 * thread, and builds the shared fonts, pattern brushes and toolkit hooks. It then opens a 320 by
 * 240 window that every helper acts on. Each input helper turns content points into screen points
 * through at, injects the events and runs until idle, so their effects can be seen when the call
 * returns. TearDown clears the scripted modal, menu and colour replies after the base teardown has
 * deleted the windows.
 */
#include "toolkit_fixture.h"

#include "compat/choose_colour.h"
#include "compat/modal_loop.h"
#include "compat/popup_menu_tracking.h"
#include "foundation/ktthread_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/toolkit_hooks.h"
#include "support/snapshot.h"

void toolkit_test::SetUp()
{
    platform_window_test::SetUp();
    adopt_main_thread();
    create_shared_fonts();
    create_pattern_brushes();
    install_toolkit_hooks();
    window = make_window<window_class>(0x1, 100, 100, 320, 240);
}

void toolkit_test::TearDown()
{
    platform_window_test::TearDown();
    clear_modal_script();
    clear_menu_script();
    clear_colour_script();
    window = nullptr;
}

POINT toolkit_test::at(int32_t x, int32_t y) const
{
    return screen_point_of(window->host_window(), x, y);
}

void toolkit_test::click(int32_t x, int32_t y, std::initializer_list<UINT> held, int button)
{
    inject_click(window->host_window(), x, y, button, held);
    run_until_idle();
}

void toolkit_test::drag(std::initializer_list<POINT> points, std::initializer_list<UINT> held)
{
    for (UINT key : held)
        inject_key_down(key);
    // points must hold at least one point, since the first is read without a check; with a single
    // point the press and the release land on it and no move is sent.
    const POINT* p = points.begin();
    press(p->x, p->y);
    for (++p; p != points.end(); ++p)
        move(p->x, p->y);
    release((points.end() - 1)->x, (points.end() - 1)->y);
    // Keys come up in the reverse of the order they went down: with held {shift, control}, shift
    // goes down first and comes up last.
    for (auto key = held.end(); key != held.begin();)
        inject_key_up(*--key);
    run_until_idle();
}

void toolkit_test::press(int32_t x, int32_t y)
{
    inject_mouse_move(at(x, y));
    inject_mouse_down(at(x, y));
    run_until_idle();
}

void toolkit_test::move(int32_t x, int32_t y)
{
    inject_mouse_move(at(x, y));
    run_until_idle();
}

void toolkit_test::release(int32_t x, int32_t y)
{
    inject_mouse_up(at(x, y));
    run_until_idle();
}

uint32_t toolkit_test::pixel(int32_t x, int32_t y) const
{
    const pixel_buffer pixels = window_pixels(window->host_window());
    // The top byte is masked off so the result compares directly with 0xRRGGBB constants.
    return pixels.at(x, y) & 0xFFFFFF;
}

void toolkit_test::snapshot(const char* name) const
{
    save_snapshot(window->host_window(), name);
}

uint32_t rgb_bytes(const rgb& colour)
{
    // Rounds to the nearest byte: a channel of 0.5 gives 127.5 + 0.5 = 128.0, which truncates to
    // 128.
    auto byte = [](float c) { return static_cast<uint32_t>(c * 255.0f + 0.5f); };
    return byte(colour.x) << 16 | byte(colour.y) << 8 | byte(colour.z);
}
