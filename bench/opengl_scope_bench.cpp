// One OpenGL scope on a 1600 x 1000 window whose context is kept: draw a
// 800 x 500 pane into the back buffer and swap only that pane to the window.

#include <benchmark/benchmark.h>

#include "compat/automation.h"
#include "compat/gl/gl.h"
#include "compat/gl/wgl.h"
#include "platform/ktwindow_class.h"
#include "platform/opengl_contexts.h"
#include "platform/opengl_scope_class.h"

namespace {

void opengl_scope_swapping_one_pane(benchmark::State& state)
{
    ktwindow_class window(0, nullptr);
    window.set_client_size(1600, 1000, 0);
    window.show();
    run_until_idle();
    window.copy_swap_wanted = 1;
    auto add_hint = reinterpret_cast<PFNGLADDSWAPHINTRECTWINPROC>(wglGetProcAddress("glAddSwapHintRectWIN"));
    // The first scope makes the context; the measured ones find it.
    { opengl_scope_class warm(nullptr, window, GL_BACK, true, false); }
    float shade = 0;
    for (auto _ : state) {
        opengl_scope_class scope(nullptr, window, GL_BACK, true, false);
        shade = shade > 0.9f ? 0 : shade + 0.01f;
        glEnable(GL_SCISSOR_TEST);
        glScissor(800, 500, 800, 500);
        glClearColor(shade, 0.5f, 0.25f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        add_hint(800, 500, 800, 500);
    }
}
BENCHMARK(opengl_scope_swapping_one_pane)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
