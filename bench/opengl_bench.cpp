// OpenGL over OSMesa as the modelling window uses it: picking a big scene,
// presenting one pane through a swap hint, making a cached context current.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "compat/gl/buffer_gl_drawable.h"
#include "compat/gl/gl.h"
#include "compat/gl/gl_context.h"

namespace {

// Times OpenGL through a software drawable. gl_window owns a pixel vector and a buffer drawable
// over it. Its constructor creates a context for that drawable and makes it current, and its
// destructor releases and deletes it. Each benchmark holds one gl_window for its whole run, so the
// GL calls in the loop reach that context. The context benchmark swaps temporary contexts in and
// out and then restores the window's own context.
struct gl_window {
    gl_window(int width, int height)
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, 0),
          drawable(surface(), true)
    {
        drawable.pixel_format = gl_window_pixel_format;
        context = create_gl_context(gl_window_pixel_format);
        make_gl_context_current(&drawable, context);
    }
    ~gl_window()
    {
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(context);
    }
    pixel_surface surface()
    {
        pixel_surface s;
        s.width = width;
        s.height = height;
        s.stride = width;
        s.pixels = pixels.data();
        return s;
    }

    int width;
    int height;
    std::vector<uint32_t> pixels;
    buffer_gl_drawable drawable;
    gl_context* context = nullptr;
};

// 2,000 named curves of 32 segments spread over the window.
void draw_named_curves()
{
    for (GLuint shape = 0; shape < 2000; ++shape) {
        // The curve centres spread over the window: shape 10 sits at (370, 530).
        float cx = static_cast<float>((shape * 37) % 1280);
        float cy = static_cast<float>((shape * 53) % 1024);
        // Names run 1 to 2000; glLoadName replaces the top of the name stack, which the pick loop
        // primes with glPushName(0).
        glLoadName(shape + 1);
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= 32; ++i) {
            // The step 0.19635 is close to 2π / 32, so the 33 vertices for i = 0 to 32 trace a
            // closed circle of radius 20.
            float angle = static_cast<float>(i) * 0.19635f;
            glVertex2f(cx + 20.0f * std::cos(angle), cy + 20.0f * std::sin(angle));
        }
        glEnd();
    }
}

void pick_over_many_shapes(benchmark::State& state)
{
    gl_window window(1280, 1024);
    GLint viewport[4] = {0, 0, 1280, 1024};
    // A hit with one name takes four entries (name count, minimum depth, maximum depth, name), so
    // up to 2,048 hits fit.
    std::vector<GLuint> buffer(8192);
    for (auto _ : state) {
        glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The pick region is 5 x 5 pixels at the window's middle.
        gluPickMatrix(640.5, 512.5, 5, 5, viewport);
        glOrtho(0, 1280, 0, 1024, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        draw_named_curves();
        // Leaving selection mode returns the hit count, or -1 if the buffer overflowed, which ends
        // each pick.
        benchmark::DoNotOptimize(glRenderMode(GL_RENDER));
    }
}
BENCHMARK(pick_over_many_shapes)->Unit(benchmark::kMillisecond);

void swap_hint_of_a_pane(benchmark::State& state)
{
    gl_window window(1280, 1024);
    // The clear and finish run once before timing, so only the hint and the swap are measured.
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    for (auto _ : state) {
        // The hint covers the 640 x 512 quarter at the origin of the 1280 x 1024 window.
        add_gl_swap_hint(0, 0, 640, 512);
        swap_gl_buffers(window.drawable);
    }
}
BENCHMARK(swap_hint_of_a_pane)->Unit(benchmark::kMicrosecond);

void make_cached_context_current(benchmark::State& state)
{
    gl_window window(1280, 1024);
    glClear(GL_COLOR_BUFFER_BIT);
    for (auto _ : state) {
        // Releasing first makes each iteration pay for a full bind of the cached context.
        make_gl_context_current(nullptr, nullptr);
        make_gl_context_current(&window.drawable, window.context);
    }
}
BENCHMARK(make_cached_context_current)->Unit(benchmark::kMicrosecond);

// What the modelling window pays when it makes its context again (it does
// so on each resize): argument 0 a new context, 1 the window's kept one
// (same size); its first drawing included, after the process's warm-up.
void context_and_first_drawing(benchmark::State& state)
{
    gl_window window(1280, 1024);
    make_gl_context_current(nullptr, nullptr);
    // Argument 1 builds on the window's drawable; argument 0 creates a new context from the pixel
    // format.
    bool kept = state.range(0) != 0;
    for (auto _ : state) {
        gl_context* context =
            kept ? create_gl_context_on(window.drawable) : create_gl_context(gl_window_pixel_format);
        make_gl_context_current(&window.drawable, context);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBegin(GL_LINES);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glEnd();
        glFinish();
        // The context is released before it is deleted, so no deleted context is ever current.
        make_gl_context_current(nullptr, nullptr);
        delete_gl_context(context);
    }
    // Restoring the window's context lets the destructor release and delete the context that the
    // window owns.
    make_gl_context_current(&window.drawable, window.context);
}
BENCHMARK(context_and_first_drawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
