/*
 * Runs whole renderings of the starter scene, most on the test thread through run_here and one on
 * the renderer's own thread, and checks what each leaves on the figure. The fixture copies its
 * setting into the figure before each run, builds the renderer with the chosen area, resume and
 * abort, and compares pixels with an uninterrupted render_figure image. Message boxes land in
 * box_capture's sink, so an empty sink means no error was shown. Finished, stopped and refused
 * runs are all checked against one end state: no running renderer, both rendering flags clear and
 * no rendered image left.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/abort_request.h"
#include "foundation/string_table.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "support/box_capture.h"
#include "support/render_starter.h"
#include "support/starter_scene.h"

namespace {

struct renderer_run_test : box_capture, starter_scene {
    // One rendering on this thread, as the program's thread runs it; with
    // abort the abort key is down from the start.
    void render(const rectangle& area = {}, bool resume = false, bool abort = false)
    {
        // Copied in before the renderer is built, so the renderer sees this run's values.
        figure.current_rendering_settings() = setting;
        renderer_class renderer(&figure, area, resume, true, animation_settings_record{}, false,
                                renderer_class::calling_thread);
        if (abort)
            request_abort();
        // On the calling thread the run has ended by the time this returns, so callers can check
        // the figure at once.
        renderer.run_here();
    }
    // The image the starter renders in one go, cut to the setting's size.
    shared_pointer_template<offscreen_class> uninterrupted()
    {
        shared_pointer_template<offscreen_class> image = render_figure(figure, setting).image;
        // Cleared so the later render starts and ends with no rendered image; the reference lives
        // on in the returned pointer.
        figure.rendered_image = nullptr;
        return image;
    }
    void expect_same_pixels(const offscreen_class& image, const offscreen_class& reference)
    {
        int32_t different = 0;
        // The loop uses the first image's size, so against a bordered 81-wide reference only the
        // first 80 columns and 60 rows are compared.
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                different += image.get_pixel(x, y) != reference.get_pixel(x, y);
        // Counting the differences gives one failure for the whole image rather than one per
        // pixel.
        EXPECT_EQ(different, 0);
    }
    // What a rendering leaves however it ended.
    void expect_figure_restored()
    {
        EXPECT_EQ(figure.running_renderer.load(), nullptr);
        EXPECT_FALSE(figure.rendering_flag.is_set());
        EXPECT_FALSE(figure.rendering_active.is_set());
        EXPECT_EQ(figure.rendered_image.get(), nullptr);
    }
};

}  // namespace

TEST_F(renderer_run_test, an_antialiased_rendering_keeps_the_setting_size_of_its_bordered_image)
{
    add_grey_sphere();
    light_from(eye - target);
    setting.antialiasing = true;
    const shared_pointer_template<offscreen_class> reference = uninterrupted();
    // 81 = the setting's 80 plus the one-pixel antialiasing border.
    ASSERT_EQ(reference->width, 81);
    render();
    ASSERT_NE(figure.kept_image.get(), nullptr);
    // The kept image drops the border and is back at the setting's 80 x 60.
    EXPECT_EQ(figure.kept_image->size(), (point{80, 60}));
    expect_same_pixels(*figure.kept_image, *reference);
    expect_figure_restored();
    EXPECT_TRUE(figure.rendering_started.is_set());
    EXPECT_TRUE(figure.applied_correction.good);
    EXPECT_TRUE(sink().shown().empty());
}

TEST_F(renderer_run_test, a_stopped_rendering_keeps_its_whole_buffer_and_a_resume_finishes_it_as_one_run_would)
{
    add_grey_sphere();
    light_from(vec3(1.0f, 2.0f, 3.0f));
    setting.antialiasing = true;
    render();
    const shared_pointer_template<offscreen_class> reference = figure.kept_image;

    // With allow_abort set, the abort request below stops the run part way.
    figure.allow_abort = 1;
    render({}, false, true);
    ASSERT_NE(figure.kept_image.get(), nullptr);
    // A stopped run keeps the whole bordered buffer, 81 x 61, and leaves tiles on the figure for a
    // resume to finish.
    EXPECT_EQ(figure.kept_image->size(), (point{81, 61}));
    EXPECT_FALSE(figure.tiles.empty());
    expect_figure_restored();

    // The resume finishes the remaining tiles; the result is cut to 80 x 60 and matches the first
    // uninterrupted run pixel for pixel.
    render({}, true);
    ASSERT_NE(figure.kept_image.get(), nullptr);
    EXPECT_EQ(figure.kept_image->size(), (point{80, 60}));
    expect_same_pixels(*figure.kept_image, *reference);
    EXPECT_TRUE(sink().shown().empty());
}

TEST_F(renderer_run_test, a_stopped_partial_rendering_cannot_be_resumed)
{
    add_grey_sphere();
    light_from(eye - target);
    figure.allow_abort = 1;
    render({10, 10, 30, 30}, false, true);
    // A stopped partial run leaves no tiles, so nothing is left to resume, and the kept image
    // keeps the setting's 80 x 60.
    EXPECT_TRUE(figure.tiles.empty());
    ASSERT_NE(figure.kept_image.get(), nullptr);
    EXPECT_EQ(figure.kept_image->size(), (point{80, 60}));
    expect_figure_restored();
}

TEST_F(renderer_run_test, a_resume_without_tiles_renders_the_whole_image_again_at_the_kept_size)
{
    add_grey_sphere();
    light_from(eye - target);
    setting.antialiasing = true;
    // A kept 50 x 40 image and no tiles: the resume renders the whole scene again at the kept
    // size, not the setting's.
    figure.kept_image = new offscreen_class(50, 40, 32);
    render({}, true);
    ASSERT_NE(figure.kept_image.get(), nullptr);
    EXPECT_EQ(figure.kept_image->size(), (point{50, 40}));
    EXPECT_NE(figure.kept_image->get_pixel(25, 20), 0u);
    expect_figure_restored();
}

TEST_F(renderer_run_test, a_second_rendering_of_a_rendering_figure_leaves_it_alone)
{
    // The figure is already marked as rendering, so the run must return without touching it.
    figure.rendering_flag.set();
    render();
    EXPECT_TRUE(figure.rendering_flag.is_set());
    EXPECT_EQ(figure.kept_image.get(), nullptr);
    EXPECT_EQ(figure.running_renderer.load(), nullptr);
    EXPECT_FALSE(figure.rendering_started.is_set());
}

TEST_F(renderer_run_test, sizes_that_give_no_addressable_buffer_are_too_large_and_end_the_rendering_cleanly)
{
    struct row {
        int32_t method, width, height;
    };
    // A zero or negative side, or squares 40000 or 23171 on a side; 23171 × 23171 is 536,895,241
    // pixels, just over 2^29, and is still refused.
    const row rows[] = {{0, 0, 60}, {0, 80, 0}, {2, -5, 60}, {2, 40000, 40000}, {2, 23171, 23171}};
    // The string table supplies the text of the shown message.
    load_string_table();
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.width) + " x " + std::to_string(r.height));
        // Cleared per row so the empty check and last_text see only this row's boxes.
        sink().clear();
        setting.method = r.method;
        setting.width = r.width;
        setting.height = r.height;
        render();
        ASSERT_FALSE(sink().shown().empty());
        // Said once: the thrower's detail repeats the message.
        EXPECT_EQ(sink().last_text(), "\nImage is too large.\n");
        expect_figure_restored();
    }
}

TEST_F(renderer_run_test, the_ray_tracer_refuses_4002_pixels_but_the_scan_line_method_does_not)
{
    setting.antialiasing = true;
    setting.height = 1;
    struct row {
        int32_t method, width;
        bool refused;
    };
    // With antialiasing, method 0 at 4001 needs a 4002-pixel image and is refused, at 4000 it is
    // not, and method 2 at 4001 renders.
    const row rows[] = {{0, 4000, false}, {0, 4001, true}, {2, 4001, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.method) + " " + std::to_string(r.width));
        sink().clear();
        setting.method = r.method;
        setting.width = r.width;
        render();
        EXPECT_EQ(!sink().shown().empty(), r.refused) << sink().last_text();
        EXPECT_EQ(figure.kept_image.get() != nullptr, !r.refused);
        // Cleared so the next row's check sees only its own kept image.
        figure.kept_image = nullptr;
    }
}

TEST(renderer_frames, the_range_switch_selects_the_frames_and_the_step_is_positive)
{
    struct row {
        bool range;
        int32_t start, end, total;
        float step;
        frame_range expected;
    };
    // Range off gives frame 0 alone. With it on, a negative start becomes 0; a negative end, an
    // end before the start or one past the sequence becomes the last frame, 300 − 1 = 299; a step
    // of zero or less becomes 1.
    const row rows[] = {
        {false, 5, 9, 300, 0.0f, {0.0f, 0.0f, 1.0f}},      // one frame whatever the range
        {true, 5, 9, 300, 2.0f, {5.0f, 9.0f, 2.0f}},
        {true, -3, -1, 300, -1.0f, {0.0f, 299.0f, 1.0f}},  // to the last frame
        {true, 10, 4, 300, 0.5f, {10.0f, 299.0f, 0.5f}},   // an end before the start
        {true, 0, 300, 300, 1.0f, {0.0f, 299.0f, 1.0f}},   // an end past the sequence
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.start) + " " + std::to_string(r.end));
        animation_settings_record parameters;
        parameters.start_frame = r.start;
        parameters.end_frame = r.end;
        parameters.total_frames = r.total;
        parameters.step_frames = r.step;
        const frame_range frames = renderer_class::frames_of(parameters, r.range);
        EXPECT_EQ(frames.first, r.expected.first);
        EXPECT_EQ(frames.last, r.expected.last);
        EXPECT_EQ(frames.step, r.expected.step);
    }
}

TEST_F(renderer_run_test, the_renderer_thread_renders_and_marks_the_figure_only_while_it_runs)
{
    add_grey_sphere();
    light_from(eye - target);
    figure.current_rendering_settings() = setting;
    // With joinable_thread nothing renders until resume(), so the figure is not yet rendering.
    auto* renderer = new renderer_class(&figure, {}, false, true, animation_settings_record{}, false,
                                        renderer_class::joinable_thread);
    EXPECT_FALSE(figure.is_rendering());
    renderer->resume();
    // join waits for the thread to end before the renderer is deleted and the figure checked.
    renderer->join();
    delete renderer;
    ASSERT_NE(figure.kept_image.get(), nullptr);
    EXPECT_NE(figure.kept_image->get_pixel(40, 30), 0u);
    expect_figure_restored();
}
