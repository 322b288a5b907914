// A plug-in built apart (tests/plugins_so/preference_probe) sets the OpenGL
// accelerator and the background colour through the preference interface:
// the open modelling window takes its size again and shows the new colour.

#include <gtest/gtest.h>

#include <cstdlib>

#include <dlfcn.h>

#include "compat/automation.h"
#include "foundation/preference_values.h"
#include "foundation/vec3.h"
#include "interfaces/root_host_interface.h"
#include "interfaces/zolve_interface.h"
#include "platform/window_class.h"
#include "views/modelling_window_fixture.h"

namespace {

using probe_function = bool (*)(zolve_interface* root, bool accelerator, const vec3* colour,
                                vec3* read_colour);

// Takes one 8-bit channel from a 0xRRGGBB pixel: shift 16 gives red, 8 gives green and 0 gives
// blue.
int channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

class preference_probe_test : public figure_window_fixture {};

}  // namespace

TEST_F(preference_probe_test, a_module_sets_the_background_and_the_modelling_window_is_laid_out_again)
{
    // The plug-in is handed the root host interface, so one is made if none exists yet.
    if (root_host_interface() == nullptr)
        make_root_host_interface();
    window_class* platform = window_->platform_window();
    ASSERT_NE(platform, nullptr);
    // Kept to check, after the plug-in runs, that the window's size is unchanged.
    const rectangle client = platform->client_rect();
    window_->redraw();
    run_until_idle();
    // Before the plug-in runs, this pane pixel is white.
    EXPECT_EQ(window_pixels(window_->host_window()).at(280, 215) & 0xFFFFFFu, 0xFFFFFFu);

    // Closes the module at scope exit, including when an ASSERT below returns early.
    struct module_handle {
        void* handle = dlopen(PREFERENCE_PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
        ~module_handle()
        {
            if (handle)
                dlclose(handle);
        }
    } module;
    ASSERT_NE(module.handle, nullptr) << dlerror();
    auto run = reinterpret_cast<probe_function>(dlsym(module.handle, "preference_probe_run"));
    ASSERT_NE(run, nullptr);
    const vec3 teal{0.2f, 0.6f, 0.7f};
    vec3 read{};
    // The accelerator is passed as false, and the colour read back must equal the one set.
    EXPECT_FALSE(run(root_host_interface(), false, &teal, &read));
    EXPECT_EQ(read, teal);
    EXPECT_EQ(preference_values.accelerator, 0);
    EXPECT_EQ(preference_values.background_color, teal);
    // Lets the window finish laying out and repainting before the checks.
    run_until_idle();

    // The same size, drawn anew in the new colour.
    EXPECT_EQ(platform->client_rect().width(), client.width());
    EXPECT_EQ(platform->client_rect().height(), client.height());
    const uint32_t pane = window_pixels(window_->host_window()).at(280, 215);
    // Teal's channels scaled to 255: 0.2 gives 51, 0.6 gives 153 and 0.7 gives 178.5, so the
    // checks allow 1 either way for rounding.
    EXPECT_NEAR(channel(pane, 16), 51, 1);
    EXPECT_NEAR(channel(pane, 8), 153, 1);
    EXPECT_NEAR(channel(pane, 0), 179, 1);
    save("preference_probe_modelling_window");
}
