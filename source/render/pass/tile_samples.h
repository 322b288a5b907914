#pragma once
// The samples of one 8 x 8 tile in a pass: one ray per pixel (at 1/27, 1/9,
// 1/3 of the resolution or full), the anti-aliasing refinement over the
// full-resolution samples, or distribution sampling with a variance-
// controlled number of rays per pixel.

#include <cstdint>

#include "foundation/rectangle.h"

class ray_tracer_class;
class ray_tracing_thread;
struct ray_sample;
struct ray_trace_frame;

// The minimum and maximum of red, green, blue and alpha over samples.
struct colour_range_box {
    float minimum[4] = {};
    float maximum[4] = {};
    bool first = true;

    void include(const ray_sample& s);
};

// True when for some component max > level and (max - min) / (max + min)
// exceeds the relative threshold.
bool colour_range_exceeds(const colour_range_box& box, const ray_trace_frame& frame);
bool colour_range_exceeds(const ray_trace_frame& frame, const ray_sample& a, const ray_sample& b);
bool colour_range_exceeds(const ray_trace_frame& frame, const ray_sample* const* samples, int32_t count);

// The pass's tile routine (the workers' tile_sampler): fills the tile's
// samples, rows of 8. A pass outside 0..5, or an over-sampling outside 1..4
// in pass 4: zolve_error 414.
void render_tile_samples(ray_tracer_class& tracer, ray_sample* out, const ray_sample* input, int32_t pass,
                         const rectangle& tile, float focal_depth, float size_factor, bool refine);

// One primary ray through image point (x, y).
void sample_image_point(ray_tracing_thread& thread, ray_sample& out, float x, float y, float focal_depth,
                        float size_factor);
