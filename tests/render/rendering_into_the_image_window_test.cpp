// A rendering as a person starts it, headless: Special > Render... with
// "Render" pressed in the options, the renderer thread drawing into the
// figure's real image window, the view showing the kept image at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "compat/automation.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/tick_count.h"
#include "compat/window_messages.h"
#include "compat/window_placement.h"
#include "compat/window_tree.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/tool_window_table.h"
#include "render/image_view_window_class.h"
#include "render/image_window_class.h"
#include "shell/dispatch_command.h"
#include "support/box_capture.h"
#include "support/starter_scene.h"

namespace {

// SetUp prepares the shared window state (main thread, automation, cursors, strings, fonts) before
// the scene, then copies the starter setting into the figure for the dialog to start from.
struct rendering_into_the_image_window_test : box_capture, starter_scene {
    void SetUp() override
    {
        box_capture::SetUp();
        adopt_main_thread();
        reset_automation();
        load_cursors();
        load_string_table();
        create_shared_fonts();
        add_grey_sphere();
        light_from(eye - target);
        figure.current_rendering_settings() = setting;
    }
    void TearDown() override
    {
        // The renderer thread may still be running; the image window is released only after it
        // ends, polling every 2 ms.
        while (figure.is_rendering())
            sleep_ms(2);
        figure.image_window.owned_pointer_reset();
        reset_automation();
        clear_modal_script();
        delete_shared_fonts();
        box_capture::TearDown();
    }
    // The user-interface thread runs its queue (the renderer's redraws) until the end.
    void run_to_the_end()
    {
        // At most 30000 passes with a 1 ms sleep each, so after 30 seconds or more the assertion
        // below fails instead of the test hanging.
        for (int i = 0; i < 30000 && figure.is_rendering(); ++i) {
            run_until_idle();
            window_idle_tick(GetTickCount());
            sleep_ms(1);
        }
        ASSERT_FALSE(figure.is_rendering());
        // The redraws the renderer queued run in the windows' idle step.
        for (int i = 0; i < 2; ++i) {
            run_until_idle();
            window_idle_tick(GetTickCount());
        }
        run_until_idle();
    }
};

}  // namespace

TEST_F(rendering_into_the_image_window_test, render_from_the_menu_ends_with_the_kept_image_in_the_view)
{
    // The scripted step answers the dialog it is handed by sending it an OK click.
    push_modal_step([](HWND dialog) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        return -1;
    });
    // The command shows the options dialog and, once OK is pressed, starts the rendering into the
    // figure's image window.
    dispatch_command(32802, 0);
    image_window_class* window = image_window_of(&figure);
    ASSERT_NE(window, nullptr);
    run_to_the_end();
    EXPECT_TRUE(IsWindowVisible(window->host_window()));
    ASSERT_NE(figure.kept_image.get(), nullptr);
    EXPECT_EQ(figure.kept_image->size(), (point{80, 60}));
    // One rendering gives one frame.
    EXPECT_EQ(figure.frame_counter, 1u);

    const pixel_buffer view = window_pixels(window->view->host_window());
    uint32_t centre = 0;
    {
        // The kept image is read under kept_image_lock, the lock the figure guards it with.
        lock_guard hold(&figure.kept_image_lock, "test", __LINE__);
        centre = figure.kept_image->get_pixel(40, 30) & 0xffffff;
    }
    EXPECT_NE(centre, 0u);
    // Only the low 24 bits are compared, so the top byte of each pixel does not count.
    EXPECT_EQ(view.at(40, 30) & 0xffffff, centre);
    EXPECT_TRUE(sink().shown().empty());
    // Setting ZOLVE_PNG_DIR saves a PNG of the whole window for inspection; otherwise nothing is
    // written.
    if (const char* folder = std::getenv("ZOLVE_PNG_DIR"))
        save_png((std::string(folder) + "/image_window_rendered.png").c_str(),
                 window_pixels(window->host_window(), true));
}
