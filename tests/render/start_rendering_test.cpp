/*
 * Tests how a figure's rendering is started and stopped, end to end. The fixture builds a small
 * starter scene with one grey sphere and gives the figure a recording image window. Each test
 * starts the renderer through start_rendering or through the rendering commands, then polls until
 * the figure is no longer rendering. The window notes its show and busy-light calls under a mutex,
 * because the rendering thread may call them while the test reads them. It can also abort the
 * rendering from its first tile, which the stop-and-resume test relies on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/abort_request.h"
#include "foundation/ktthread_class.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "compat/controls/button.h"
#include "compat/message_box.h"
#include "compat/message_loop.h"
#include "compat/modal_loop.h"
#include "compat/window_messages.h"
#include "compat/window_tree.h"
#include "render/render_commands.h"
#include "render/rendering_options_dialog_class.h"
#include "render/rendering_window_notice.h"
#include "render/start_rendering.h"
#include "render/tiles/tile_display_sink.h"
#include "scene/animation_settings_record.h"
#include "support/box_capture.h"
#include "shell/dispatch_command.h"
#include "support/starter_scene.h"

namespace {

// A figure's image window that notes what a rendering asks of it; its
// tiles may stop the rendering at the first one.
class recording_window : public rendered_image_notice, public rendering_window_notice, public tile_display_sink {
public:
    // The figure is kept so that tile_started can abort that figure's rendering.
    explicit recording_window(figure_class* figure) : figure_(figure) {}

    void partial_rendering_dropped() override {}
    void show_and_activate() override { note("show"); }
    void start_busy_light() override { note("light on"); }
    void stop_busy_light() override { note("light off"); }
    tile_display_sink* tile_display() override { return this; }
    void tile_started(const rectangle&, const rgb&) override
    {
        if (stop_at_first_tile)
            figure_->abort_rendering();
    }
    void update(const rectangle&) override {}

    // Returns a copy taken under the lock, so the test reads a fixed snapshot while another thread
    // may still be appending.
    std::vector<std::string> calls()
    {
        std::lock_guard<std::mutex> hold(mutex_);
        return calls_;
    }

    // Atomic because the test sets it between renderings while tile_started reads it on a
    // rendering thread.
    std::atomic<bool> stop_at_first_tile{false};

private:
    void note(const char* call)
    {
        std::lock_guard<std::mutex> hold(mutex_);
        calls_.push_back(call);
    }
    figure_class* figure_;
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

// box_capture supplies sink(), which the first test uses to check that nothing was shown through
// it; starter_scene supplies the figure, eye, target and setting.
struct start_rendering_test : box_capture, starter_scene {
    start_rendering_test()
    {
        adopt_main_thread();
        window = new recording_window(&figure);
        // The figure takes ownership of the window; the raw pointer stays valid for reading
        // calls() for as long as the figure keeps it.
        figure.image_window.owned_pointer_reset(window);
        add_grey_sphere();
        light_from(eye - target);
        // Copies the scene's setting into the figure, so every start renders with it; the first
        // test expects an 80 by 60 kept image from this setting.
        figure.current_rendering_settings() = setting;
    }
    // Until the figure's renderer has ended (its thread then only deletes itself).
    void wait_for_the_end()
    {
        // Polls at most 30000 times at 2 ms, about a minute, and leaves early once rendering ends;
        // the assertion fails the test if rendering is still running.
        for (int i = 0; i < 30000 && figure.is_rendering(); ++i)
            sleep_ms(2);
        ASSERT_FALSE(figure.is_rendering());
    }
    void start(bool resume = false, const rectangle& area = {})
    {
        start_rendering(&figure, resume, area, true, default_rendering_parameters(), false);
    }

    recording_window* window;
};

}  // namespace

TEST_F(start_rendering_test, the_figure_renders_from_the_start_so_a_second_start_makes_no_second_renderer)
{
    start();
    // Render disabled at once, before the thread has run.
    EXPECT_TRUE(figure.is_rendering());
    // The second start must find the same renderer still running and must not replace it.
    renderer_class* const first = figure.running_renderer.load();
    start();
    EXPECT_EQ(figure.running_renderer.load(), first);
    wait_for_the_end();
    // One frame in all, although start was called twice.
    EXPECT_EQ(figure.frame_counter, 1u);
    ASSERT_NE(figure.kept_image.get(), nullptr);
    EXPECT_EQ(figure.kept_image->size(), (point{80, 60}));
    const std::vector<std::string> calls = window->calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "show");
    EXPECT_TRUE(sink().shown().empty());
}

// With ready cleared, start returns before it touches the window, the renderer or the frame
// counter.
TEST_F(start_rendering_test, a_figure_that_is_not_ready_starts_nothing)
{
    figure.ready = 0;
    start();
    EXPECT_FALSE(figure.is_rendering());
    EXPECT_TRUE(window->calls().empty());
    EXPECT_EQ(figure.frame_counter, 0u);
}

TEST_F(start_rendering_test, a_press_of_the_abort_key_before_the_start_stops_nothing)
{
    // The abort request is made before the start; the rendering still runs to its end, leaving no
    // stop flag set and no tiles kept.
    figure.allow_abort = 1;
    request_abort();
    start();
    wait_for_the_end();
    EXPECT_FALSE(figure.stop_flag.is_set());
    EXPECT_TRUE(figure.tiles.empty());
}

TEST_F(start_rendering_test, stop_and_resume_through_the_commands_give_the_uninterrupted_image)
{
    install_rendering_commands();
    start();
    wait_for_the_end();
    // The shared pointer keeps the reference image alive after later renderings replace
    // kept_image.
    const shared_pointer_template<offscreen_class> reference = figure.kept_image;

    window->stop_at_first_tile = true;
    start_figure_rendering(&figure, true);
    wait_for_the_end();
    EXPECT_TRUE(figure.stop_flag.is_set());
    // The kept tiles are the progress that the next command continues from.
    ASSERT_FALSE(figure.tiles.empty());

    window->stop_at_first_tile = false;
    // Starts again from the stopped state; the result must match the uninterrupted reference pixel
    // for pixel.
    render_image_command(&figure);
    wait_for_the_end();
    ASSERT_NE(figure.kept_image.get(), nullptr);
    ASSERT_EQ(figure.kept_image->size(), reference->size());
    int32_t different = 0;
    for (int32_t y = 0; y < reference->height; ++y)
        for (int32_t x = 0; x < reference->width; ++x)
            different += figure.kept_image->get_pixel(x, y) != reference->get_pixel(x, y);
    EXPECT_EQ(different, 0);
}

TEST_F(start_rendering_test, stop_asks_only_a_rendering_figure)
{
    install_rendering_commands();
    // No rendering is running here, so the command leaves the stop flag clear.
    abort_rendering_command(&figure);
    EXPECT_FALSE(figure.stop_flag.is_set());
}

TEST_F(start_rendering_test, a_figure_that_goes_while_it_renders_waits_for_the_end)
{
    auto other = std::make_unique<figure_class>();
    other->current_rendering_settings().width = 1000;
    other->current_rendering_settings().height = 1000;
    other->current_rendering_settings().antialiasing = true;
    start_rendering(other.get(), false, {}, true, default_rendering_parameters(), false);
    EXPECT_TRUE(other->is_rendering());
    // Stopped, not finished: an unfinished rendering of a million pixels.
    other.reset();
    // Only the fixture's figure is still alive, so destroying other did not leave it behind while
    // its renderer ran.
    EXPECT_EQ(figure_class::live_count(), 1);
}

// The longer side becomes c and the shorter side is scaled and rounded to the nearest integer,
// with the result moved to the origin: 200 by 100 with c 64 gives 64 by 32, and an empty rectangle
// gives a c by c square.
TEST(fit_aspect, the_longer_side_takes_the_square)
{
    struct row {
        rectangle r;
        int32_t c;
        rectangle expected;
    } rows[] = {
        {{0, 0, 200, 100}, 64, {0, 0, 64, 32}},
        {{0, 0, 100, 200}, 64, {0, 0, 32, 64}},
        {{10, 10, 60, 60}, 64, {0, 0, 64, 64}},
        {{0, 0, 3, 2}, 1, {0, 0, 1, 1}},  // 0.67 rounds up
        {{0, 0, 4, 1}, 2, {0, 0, 2, 1}},  // 0.5 rounds away from zero
        {{0, 0, 0, 0}, 64, {0, 0, 64, 64}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.r.right - r.r.left << " x " << r.r.bottom - r.r.top);
        const rectangle got = fit_aspect(r.r, r.c);
        EXPECT_EQ(got.right, r.expected.right);
        EXPECT_EQ(got.bottom, r.expected.bottom);
        EXPECT_EQ(got.left, 0);
        EXPECT_EQ(got.top, 0);
    }
}

TEST_F(start_rendering_test, the_view_shows_the_kept_image_at_the_display_scale_over_grey)
{
    // A red 10 x 10 result at scale 32, and a blue image being rendered at (10, 0).
    figure.kept_image = new offscreen_class(10, 10, 32);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            figure.kept_image->set_pixel_colour(x, y, rgb{1, 0, 0});
    auto* rendering = new offscreen_class(4, 4, 32);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            rendering->set_pixel_colour(x, y, rgb{0, 0, 1});
    // The rendering sits at image x 10, just to the right of the 10-pixel-wide kept image.
    rendering->set_origin({10, 0});
    figure.rendered_image = rendering;
    figure.current_rendering_settings().image_scale = 32;

    offscreen_class view(60, 40, 32);
    {
        // The block ends the context before the view's pixels are read.
        ktgraphic_context_class context(view);
        draw_rendered_images(context, figure, {0, 0, 60, 40});
    }
    const uint32_t red = 0xff0000, blue = 0x0000ff, black = 0;
    // Every compare masks off the top byte. The probes sit inside the red result (5,5 and 19,19),
    // inside the blue rendering (25,5), just below it (27,9) and on the right edge (59,30) for the
    // outline. Grey is read at (50,30), away from both images.
    const uint32_t grey = view.get_pixel(50, 30) & 0xffffff;
    EXPECT_EQ(grey, 0xd9d9d9u);
    EXPECT_EQ(view.get_pixel(5, 5) & 0xffffff, red);
    EXPECT_EQ(view.get_pixel(19, 19) & 0xffffff, red);
    EXPECT_EQ(view.get_pixel(25, 5) & 0xffffff, blue);
    EXPECT_EQ(view.get_pixel(27, 9) & 0xffffff, grey);
    // The outline.
    EXPECT_EQ(view.get_pixel(59, 30) & 0xffffff, black);
}

TEST_F(start_rendering_test, render_from_the_menu_asks_the_options_first)
{
    install_rendering_commands();
    install_rendering_options();
    struct row {
        int button;
        uint32_t frames;
        uint8_t render_all;
    } rows[] = {{IDCANCEL, 0, 1}, {1146, 0, 1}, {IDOK, 1, 0}, {1145, 2, 1}};
    figure.resume.render_all = 1;
    for (const row& r : rows) {
        SCOPED_TRACE(r.button);
        // Queues a step that clicks the row's button once the modal dialog runs.
        push_modal_step([button = r.button](HWND dialog) {
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
            return -1;
        });
        dispatch_command(32802, 0);
        wait_for_the_end();
        EXPECT_EQ(figure.frame_counter, r.frames);
        EXPECT_EQ(figure.resume.render_all, r.render_all);
    }
    // After every row, no options dialog is left open.
    EXPECT_FALSE(rendering_options_dialog_is_open());
}
