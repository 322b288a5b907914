// Per-sample costs of the solid textures and the image lookups that the
// renderer pays for every shaded point.

#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"
#include "scene/mapping_class.h"
#include "scene/noise_functions.h"
#include "scene/noise_lattice.h"
#include "scene/solid_textures.h"

namespace {

// Times single samples of the solid-texture functions and of image lookups through a mapping
// layer. Each benchmark builds its points once, after noise_lattice_fill has been called. Each
// timed iteration evaluates one point, cycling through 4,096 of them with a mask. Results go
// through DoNotOptimize so that the calls are not dropped. The image lookups use a 1024 x 1024
// picture under Z projection, in nearest, blurred and bump-slope variants.
std::vector<vec3> sample_points(size_t n)
{
    noise_lattice_fill();
    std::vector<vec3> points(n);
    for (size_t i = 0; i < n; ++i)
        points[i] = {static_cast<float>(i % 97) * 0.173f, static_cast<float>(i % 89) * -0.091f,
                     static_cast<float>(i % 83) * 0.057f + 0.25f};
    return points;
}

template <class Pattern> void run_points(benchmark::State& state, Pattern pattern)
{
    const std::vector<vec3> points = sample_points(4096);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pattern(points[i]));
        // Masking with 4095 wraps 4095 back to 0; this works only because the vector holds exactly
        // 4,096 points, a power of two.
        i = (i + 1) & 4095;
    }
    // Each iteration is one sample, so items per second equals samples per second.
    state.SetItemsProcessed(state.iterations());
}

void lattice_noise_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return lattice_noise(p); });
}
BENCHMARK(lattice_noise_sample);

void noise_gradient_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return noise_gradient(p); });
}
BENCHMARK(noise_gradient_sample);

void turbulence_sum_five_octaves_warped(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return turbulence_sum(p, 5, 0.0f, true); });
}
BENCHMARK(turbulence_sum_five_octaves_warped);

void marble_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return solid_texture_marble(p, 0.5f, 0, 0.0f); });
}
BENCHMARK(marble_sample);

void cloud_sample(benchmark::State& state)
{
    run_points(state, [](const vec3& p) { return solid_texture_cloud(p, 0.0f); });
}
BENCHMARK(cloud_sample);

// An image layer over a 1024 x 1024 picture, projected along Z with the
// picture repeating every 1024 x 2 units.
struct image_layer {
    mapping_class layer;
    image_layer(bool blur)
    {
        auto* picture = new offscreen_class(1024, 1024);
        for (int32_t y = 0; y < 1024; ++y)
            for (int32_t x = 0; x < 1024; ++x)
                picture->set_pixel(x, y, make_pixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                   static_cast<uint8_t>(x ^ y), 255));
        layer.set_pattern_kind(pattern_kind_image);
        layer.assign_picture(picture);
        layer.set_projection(mapping_projection_z);
        layer.blur = blur;
    }
};

template <class Lookup> void run_lookups(benchmark::State& state, Lookup lookup)
{
    std::vector<vec3> points(4096);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {static_cast<float>(i * 37 % 2048), static_cast<float>(i * 101 % 2048), 0.0f};
    size_t i = 0;
    for (auto _ : state) {
        // The result is ignored here; each lookup lambda applies DoNotOptimize itself.
        lookup(points[i]);
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}

// The colour (nearest or smoothed) or the bump slope of each point.
void image_lookup(benchmark::State& state, bool blur, bool slope)
{
    image_layer image(blur);
    run_lookups(state, [&](const vec3& p) {
        rgb color;
        float bump[2];
        // In the bump-slope case the colour pointer is null, so bump is the only output requested.
        image.layer.look_up_image(nullptr, p, nullptr, slope ? nullptr : &color, bump, nullptr);
        benchmark::DoNotOptimize(color);
        benchmark::DoNotOptimize(bump);
    });
}
// The three registrations vary blur and slope, giving nearest colour, smoothed colour and bump
// slope.
BENCHMARK_CAPTURE(image_lookup, nearest, false, false);
BENCHMARK_CAPTURE(image_lookup, smoothed, true, false);
BENCHMARK_CAPTURE(image_lookup, bump_slope, false, true);

}  // namespace

BENCHMARK_MAIN();
