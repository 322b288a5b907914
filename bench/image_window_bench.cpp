// The image window's repaint of a 1600 x 1200 kept image at one to one (the
// view paints the grey field and the image; the window is composed).

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/cursors.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "render/image_view_window_class.h"
#include "render/image_window_class.h"
#include "scene/figure_class.h"
#include "shell/install_model_seams.h"

namespace {

void repaint_of_a_1600_by_1200_kept_image(benchmark::State& state)
{
    // Thread, strings, cursors, fonts and model seams are set up before any figure exists. They
    // are torn down only after the figure's block has closed.
    adopt_main_thread();
    load_string_table();
    load_cursors();
    create_shared_fonts();
    install_model_seams();
    {
        figure_class figure;
        figure.current_rendering_settings().width = 1600;
        figure.current_rendering_settings().height = 1200;
        auto* image = new offscreen_class(1600, 1200);
        // Pixels from x * 7 + y * 13, masked to 24 bits.
        for (int32_t y = 0; y < 1200; ++y)
            for (int32_t x = 0; x < 1600; ++x)
                image->set_pixel(x, y, uint32_t(x * 7 + y * 13) & 0x00FFFFFF);
        {
            // The kept image is handed to the figure only while its lock is held.
            lock_guard hold(&figure.kept_image_lock, "bench", __LINE__);
            figure.kept_image = image;
        }
        figure.open_image_window();
        image_window_class* window = image_window_of(&figure);
        window->show();
        window->fit_view_to_image();
        // Showing and fitting settle untimed. Each iteration then redraws and runs until idle, so
        // the timing covers the whole repaint.
        run_until_idle();
        for (auto _ : state) {
            window->redraw_view();
            run_until_idle();
        }
    }
    // The fonts go only after the figure's scope has ended.
    delete_shared_fonts();
    reset_automation();
}
BENCHMARK(repaint_of_a_1600_by_1200_kept_image)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
