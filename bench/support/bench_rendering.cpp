/*
 * Builds a figure from a bench scene and options once, then makes a fresh renderer on each prepare
 * and times either a whole pass or just the light list and ray-trace set-up, in wall-clock and
 * optionally process CPU seconds. The previous renderer's ray-trace state is released before it is
 * replaced and again on destruction, so one object can render repeatedly. After a render the
 * figure's image can be written out as binary PPM.
 */
#include "bench/support/bench_rendering.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/offscreen_class.h"
#include "render/light_list.h"
#include "render/pass/ray_trace_pass.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"
#include "scene/texture_class.h"

namespace {

// CPU time of the whole process in seconds; for example 2 s and 500,000,000 ns give 2.5.
double process_cpu_seconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

}  // namespace

bench_rendering::bench_rendering(const bench_scene& scene, const bench_render_options& options)
{
    surface_start_up();
    figure_ = std::make_unique<figure_class>();
    fill_bench_figure(*figure_, scene, options.constant_color);
    apply_bench_setting(figure_->current_rendering_settings(), options);
}

bench_rendering::~bench_rendering()
{
    // Ray-trace state is released while the renderer still exists, then the renderer is destroyed.
    if (renderer_)
        release_ray_trace_state(*renderer_);
    renderer_.reset();
}

renderer_class& bench_rendering::prepare()
{
    // Each call replaces any earlier renderer, releasing its state first.
    if (renderer_)
        release_ray_trace_state(*renderer_);
    renderer_ = std::make_unique<renderer_class>(figure_.get());
    // The figure is marked active before the image and frame are prepared.
    figure_->rendering_active.set();
    renderer_->prepare_image();
    renderer_->prepare_frame();
    return *renderer_;
}

ray_counts bench_rendering::render(double& seconds, double* cpu_seconds)
{
    // Preparation happens before both clocks start, so renderer construction and frame set-up stay
    // out of the time.
    renderer_class& renderer = prepare();
    const double cpu_start = process_cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    // As the test support's starter runs it, the frame steps left out of the time.
    const ray_counts counts = renderer.run_pass();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A null pointer skips the CPU measurement.
    if (cpu_seconds)
        *cpu_seconds = process_cpu_seconds() - cpu_start;
    return counts;
}

double bench_rendering::setup_seconds(double* cpu_seconds)
{
    renderer_class& renderer = prepare();
    const double cpu_start = process_cpu_seconds();
    const auto start = std::chrono::steady_clock::now();
    build_light_list(renderer);
    ray_trace_pass(renderer, true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (cpu_seconds)
        *cpu_seconds = process_cpu_seconds() - cpu_start;
    return seconds;
}

bool bench_rendering::write_ppm(const std::string& path) const
{
    const offscreen_class* image = figure_->rendered_image.get();
    // False when nothing has been prepared or the figure holds no rendered image.
    if (!image || !renderer_)
        return false;
    // Width and height come from the renderer's setting, not from the image.
    const int32_t width = renderer_->setting.width, height = renderer_->setting.height;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    // Clamps to 0 and 255 and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<unsigned char>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f); };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const rgb c = image->get_color(x, y);
            const unsigned char p[3] = {byte(c.x), byte(c.y), byte(c.z)};
            std::fwrite(p, 1, 3, file);
        }
    // The result of closing counts, so a write that fails when the file is flushed on close still
    // reports false.
    return std::fclose(file) == 0;
}
