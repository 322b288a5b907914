/*
 * Gives window tests a base fixture that starts and ends with no windows. SetUp and TearDown both
 * reset the injected automation and delete every window, clearing the active tracker first. SetUp
 * also loads the cursors, turns sticky mouse off and keeps trackers active. place moves, sizes and
 * shows a window, then runs until idle.
 */
#include "window_fixture.h"

#include "compat/window_placement.h"
#include "foundation/preference_values.h"
#include "platform/cursors.h"
#include "platform/mouse_tracker_class.h"

namespace {

void delete_every_window()
{
    active_tracker_holder::set(nullptr);
    // Deleting a top-level window deletes its children.
    while (!window_list().empty()) {
        ktwindow_class* window = window_list().last();
        // Climbs to the top-level window, so that deleting it also removes its children. The outer
        // loop repeats until the list is empty.
        while (window->parent)
            window = window->parent;
        delete window;
    }
}

}  // namespace

void platform_window_test::SetUp()
{
    reset_automation();
    delete_every_window();
    load_cursors();
    preference_values.sticky_mouse = 0;
    trackers_stay_active = true;
}

void platform_window_test::TearDown()
{
    delete_every_window();
    reset_automation();
    preference_values.sticky_mouse = 0;
}

void platform_window_test::place(ktwindow_class* window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    window->move_client_to(x, y);
    window->set_client_size(width, height, 0);
    window->show();
    run_until_idle();
}
