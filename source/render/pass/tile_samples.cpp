/*
 * Fills one tile's samples for a pass. render_tile_samples picks the route: passes 0 to 3 trace
 * one ray per coarse block, pass 4 turns a corner grid of samples into pixels by over-sampling 1
 * to 4, tracing only where neighbouring samples differ by more than the frame's thresholds, and
 * pass 5 keeps adding distributed rays per pixel until the batch test is met. Every ray goes
 * through sample_image_point, which offsets the point by the tracer's current distribution point
 * and by jitter, then asks the camera for a ray. The tracer's distribution flag is shared state:
 * pass 5 sets it and leaves it set, and the other passes clear it.
 */
#include "render/pass/tile_samples.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/random16.h"
#include "foundation/ray_sample.h"
#include "render/pass/camera_ray.h"
#include "render/pass/ray_trace_frame.h"
#include "render/pass/sample_batches.h"
#include "render/pass/ray_tracing_thread.h"
#include "render/renderer_class.h"
#include "render/rendering_light_class.h"
#include "render/tiles/ray_tracer_class.h"
#include "render/tiles/tile_master.h"
#include "scene/rendering_settings_record.h"

namespace {

// Alpha at or below this is left premultiplied, and jitter at or below it is not applied.
constexpr float least_value = 0.0002f;
constexpr int32_t distribution_first_batch = 17;
constexpr int32_t distribution_batch = 9;
constexpr int32_t distribution_most = 95;  // no batch starts beyond this count
// With the previous ray counted, counts go 18, 27, ... 90, then 99, since 90 is not beyond
// distribution_most. Without it they go 17, ... 89, 98. So 1 + 17 + 9 * 9 = 99 slots always
// suffice.
constexpr int32_t distribution_room = 1 + distribution_first_batch + 9 * distribution_batch;

// The four fixed points traced inside an edge pixel, from its centre.
constexpr float edge_offsets[4][2] = {{-0.2f, -0.1f}, {-0.1f, 0.2f}, {0.1f, -0.2f}, {0.2f, 0.1f}};

// Indices 0 to 2 give red, green and blue; any other index gives alpha.
float component(const ray_sample& s, int32_t i)
{
    return i == 0 ? s.red : i == 1 ? s.green : i == 2 ? s.blue : s.alpha;
}

// Divides the colour by alpha unless premultiplied output is set or alpha is not above least_value
// (a NaN alpha also fails the test). For example, alpha 0.5 and red 0.2 give red 0.4.
void unpremultiply(const rendering_settings_record& setting, ray_sample& s)
{
    if (setting.premultiplied_pixel || !(s.alpha > least_value))
        return;
    const float k = 1.0f / s.alpha;
    s.red *= k;
    s.green *= k;
    s.blue *= k;
}

// Calls the given sampler step (reset or next sample) on each area light's sampler with this
// worker's thread index.
void for_each_area_light(ray_tracer_class& tracer, void (area_light_sampler::*step)(int32_t))
{
    list_template<rendering_light_class>& lights = tracer.renderer->lights;
    for (int32_t i = 0; i < lights.size(); ++i)
        if (lights[i].is_area_light())
            (lights[i].sampler.*step)(tracer.thread_index);
}

// True as soon as one light in the renderer's list is an area light.
bool any_area_light(const ray_tracer_class& tracer)
{
    const list_template<rendering_light_class>& lights = tracer.renderer->lights;
    for (int32_t i = 0; i < lights.size(); ++i)
        if (lights[i].is_area_light())
            return true;
    return false;
}

// Passes 0 to 3: one ray per pass sample, at the centre of its block.
void trace_preview_tile(ray_tracing_thread& thread, ray_sample* out, int32_t pass, const rectangle& tile, int32_t X0,
                        int32_t Y0, float focal_depth, float size_factor, bool refine)
{
    const int32_t h = pass_scale(pass);
    // In refine mode, passes 0 to 2 skip the middle sample of each 3 x 3 group counted from the
    // region's corner; its slot in out is not written.
    for (int32_t j = tile.top; j < tile.bottom; ++j)
        for (int32_t k = tile.left; k < tile.right; ++k) {
            // The coarser pass already traced that point.
            if (refine && pass <= 2 && (k - X0) % 3 == 1 && (j - Y0) % 3 == 1)
                continue;
            // x = X0 + h (k - X0) + h / 2, so sample k of the pass sits at the middle of its block
            // of h pixels counted from the rendered region's left edge.
            const float x = static_cast<float>(h * k - (h - 1) * X0 + h / 2);
            const float y = static_cast<float>(h * j - (h - 1) * Y0 + h / 2);
            // out holds rows of tile_side samples, one per pass sample in the tile.
            sample_image_point(thread, out[(j - tile.top) * tile_side + (k - tile.left)], x, y, focal_depth,
                               size_factor);
        }
}

// Over-sampling 1: the four corners, and four more rays where they differ.
void pixels_from_corners(ray_tracing_thread& thread, ray_sample* out, const ray_sample* input, const rectangle& tile,
                         float focal_depth, float size_factor)
{
    // input is the corner grid with rows of tile_side + 1, so pixel (i, j) has its corners at (i,
    // j), (i + 1, j), (i, j + 1) and (i + 1, j + 1).
    constexpr int32_t row = tile_side + 1;
    for (int32_t j = 0; j < tile.height(); ++j)
        for (int32_t i = 0; i < tile.width(); ++i) {
            const ray_sample* corners[4] = {&input[j * row + i], &input[j * row + i + 1], &input[(j + 1) * row + i],
                                            &input[(j + 1) * row + i + 1]};
            ray_sample sum;
            for (const ray_sample* c : corners)
                sum.add(*c);
            // The four corners average with weight 1/4; when their range exceeds the thresholds,
            // four extra rays make eight samples, hence 1/8.
            float k = 0.25f;
            if (colour_range_exceeds(thread.frame, corners, 4)) {
                // Corners lie on whole image coordinates, so the pixel's centre is half a unit in
                // from its top-left corner.
                const float cx = static_cast<float>(tile.left + i) + 0.5f;
                const float cy = static_cast<float>(tile.top + j) + 0.5f;
                for (const auto& offset : edge_offsets) {
                    ray_sample s;
                    sample_image_point(thread, s, cx + offset[0], cy + offset[1], focal_depth, size_factor);
                    sum.add(s);
                }
                k = 0.125f;
            }
            sum.scale(k);
            out[j * tile_side + i] = sum;
        }
}

// Over-sampling 2 to 4: a grid of n sub-samples per pixel edge, traced on
// the half-step points and where neighbours differ, averaged elsewhere.
class subsample_grid {
public:
    // The grid has side_ = tile_side * n + 1 points per row, e.g. 8 * 4 + 1 = 33 for n = 4, and
    // point (i, j) is image point (left + i / n, top + j / n).
    subsample_grid(ray_tracing_thread& thread, int32_t n, const rectangle& tile, float focal_depth,
                   float size_factor)
        : thread_(thread), n_(n), side_(tile_side * n + 1), tile_(tile), focal_depth_(focal_depth),
          size_factor_(size_factor)
    {
        // The storage is the worker's scratch vector, reset to undefined samples on each
        // construction; cells_ is its data pointer, so it is valid only until that vector is next
        // reassigned.
        auto& grid = thread.scratch.subsamples;
        grid.assign(static_cast<size_t>(side_ * side_), ray_sample::undefined());
        cells_ = grid.data();
    }

    ray_sample& at(int32_t i, int32_t j) { return cells_[j * side_ + i]; }

    // Four sweeps in an order the later ones rely on: even-even points first (those already copied
    // from the corner grid are defined and kept), then odd points between horizontal pairs, then
    // between vertical pairs, then odd-odd points from their eight neighbours, which by then are
    // all defined.
    void refine_subsample_grid()
    {
        for (int32_t j = 0; j < side_; j += 2)
            for (int32_t i = 0; i < side_; i += 2)
                if (at(i, j).is_undefined())
                    trace(i, j);
        for (int32_t j = 0; j < side_; j += 2)
            for (int32_t i = 1; i < side_; i += 2)
                between(i, j, at(i - 1, j), at(i + 1, j));
        for (int32_t j = 1; j < side_; j += 2)
            for (int32_t i = 0; i < side_; i += 2)
                between(i, j, at(i, j - 1), at(i, j + 1));
        for (int32_t j = 1; j < side_; j += 2)
            for (int32_t i = 1; i < side_; i += 2) {
                // The four even-even corners and the four edge midpoints set by the sweeps above.
                const ray_sample* around[8] = {&at(i - 1, j - 1), &at(i, j - 1), &at(i + 1, j - 1), &at(i - 1, j),
                                               &at(i + 1, j),     &at(i - 1, j + 1), &at(i, j + 1), &at(i + 1, j + 1)};
                if (colour_range_exceeds(thread_.frame, around, 8)) {
                    trace(i, j);
                    continue;
                }
                ray_sample sum;
                for (const ray_sample* s : around)
                    sum.add(*s);
                sum.scale(0.125f);
                at(i, j) = sum;
            }
    }

    // The pixel's square, weighted 1/4 at the corners, 1/2 on the edges.
    ray_sample filter_pixel(int32_t px, int32_t py)
    {
        ray_sample sum;
        for (int32_t j = 0; j <= n_; ++j)
            for (int32_t i = 0; i <= n_; ++i) {
                // Edge points count 1/2 and corners 1/4, so the weights sum to n * n. For n = 4
                // that is 9 inner + 12 * 0.5 edge + 4 * 0.25 corner = 16, which the final scale
                // divides out.
                const float wx = i == 0 || i == n_ ? 0.5f : 1.0f;
                const float wy = j == 0 || j == n_ ? 0.5f : 1.0f;
                sum.add(ray_sample::scaled(at(px * n_ + i, py * n_ + j), wx * wy));
            }
        sum.scale(1.0f / static_cast<float>(n_ * n_));
        return sum;
    }

private:
    // Traces grid point (i, j) straight into its cell.
    void trace(int32_t i, int32_t j)
    {
        const float x = static_cast<float>(tile_.left) + static_cast<float>(i) / static_cast<float>(n_);
        const float y = static_cast<float>(tile_.top) + static_cast<float>(j) / static_cast<float>(n_);
        sample_image_point(thread_, at(i, j), x, y, focal_depth_, size_factor_);
    }

    // Traces the midpoint only when its two neighbours differ by more than the thresholds;
    // otherwise it takes their average.
    void between(int32_t i, int32_t j, const ray_sample& a, const ray_sample& b)
    {
        if (colour_range_exceeds(thread_.frame, a, b))
            trace(i, j);
        else
            at(i, j) = ray_sample::scaled(ray_sample::sum(a, b), 0.5f);
    }

    ray_tracing_thread& thread_;
    int32_t n_;
    int32_t side_;
    rectangle tile_;
    float focal_depth_;
    float size_factor_;
    ray_sample* cells_;
};

void refine_tile(ray_tracing_thread& thread, ray_sample* out, const ray_sample* input, const rectangle& tile,
                 float focal_depth, float size_factor)
{
    // Over-sampling 1 uses the corner grid directly; 2 to 4 divide each pixel edge into n = 4, 6
    // or 8 steps; anything else is error 414.
    const int32_t over_sampling = thread.setting.over_sampling;
    if (over_sampling == 1) {
        pixels_from_corners(thread, out, input, tile, focal_depth, size_factor);
    } else if (over_sampling >= 2 && over_sampling <= 4) {
        const int32_t n = 2 * over_sampling;
        subsample_grid grid(thread, n, tile, focal_depth, size_factor);
        for (int32_t j = 0; j <= tile_side; ++j)
            for (int32_t i = 0; i <= tile_side; ++i)
                grid.at(n * i, n * j) = input[j * (tile_side + 1) + i];
        grid.refine_subsample_grid();
        for (int32_t j = 0; j < tile.height(); ++j)
            for (int32_t i = 0; i < tile.width(); ++i)
                out[j * tile_side + i] = grid.filter_pixel(i, j);
    } else {
        throw zolve_error(414, "source/Raytrace", __LINE__);
    }
    // Unpremultiplication runs once over the finished pixels for both routes, after all averaging.
    for (int32_t j = 0; j < tile.height(); ++j)
        for (int32_t i = 0; i < tile.width(); ++i)
            unpremultiply(thread.setting, out[j * tile_side + i]);
}

ray_sample sample_pixel_distributed(ray_tracing_thread& thread, const ray_sample& previous, int32_t k, int32_t j,
                                    float focal_depth, float size_factor)
{
    ray_tracer_class& tracer = thread.tracer;
    // Set before any ray, so sample_image_point offsets each ray by the current distribution point
    // and does not reset area light samples per ray.
    tracer.distribution = true;
    // For quality 0, base is 0.5 and t = 0.0625, giving thresholds 0.08125, 0.0625, 0.105625 and
    // 0.105625; higher quality shrinks t toward 0.03^4.
    const batch_thresholds thresholds = sampling_thresholds(thread.setting.ray_tracing_quality);

    ray_sample taken[distribution_room];
    ray_sample sum;
    int32_t count = 0;
    // The distribution points start empty for each pixel.
    tracer.points.clear();
    if (!any_area_light(tracer)) {
        // The previous pass's ray through the centre counts as the first.
        taken[count++] = previous;
        sum.add(previous);
        // The previous ray is recorded at offset (0, 0).
        tracer.points.add_point_at({0.0f, 0.0f});
    }
    // Area light samples are reset once per pixel, so each ray of the pixel then moves them on
    // with next_sample instead of starting over.
    for_each_area_light(tracer, &area_light_sampler::reset_samples);

    ray_sample mean;
    // First a batch of 17 rays, then 9 per round, until the count passes distribution_most or the
    // variance test asks for no more.
    for (int32_t batch = distribution_first_batch;; batch = distribution_batch) {
        for (int32_t r = 0; r < batch; ++r) {
            // Adds a new distribution point, which sample_image_point reads as last_point.
            tracer.points.add_point();
            sample_image_point(thread, taken[count], static_cast<float>(k), static_cast<float>(j), focal_depth,
                               size_factor);
            sum.add(taken[count++]);
        }
        // The mean is updated after every batch, so either exit returns the latest one.
        mean = ray_sample::divided(sum, static_cast<float>(count));
        if (count > distribution_most)
            break;
        const auto value = [](const ray_sample& s, int32_t i) { return component(s, i); };
        // All four components, alpha included, take part in the test.
        const bool more = batch_asks_for_more(taken, count, mean, thresholds, 4, value);
        if (!more)
            break;
    }
    unpremultiply(thread.setting, mean);
    return mean;
}

}  // namespace

// The first included sample sets both bounds; later ones widen them.
void colour_range_box::include(const ray_sample& s)
{
    for (int32_t i = 0; i < 4; ++i) {
        const float v = component(s, i);
        if (first) {
            minimum[i] = maximum[i] = v;
        } else {
            minimum[i] = std::min(minimum[i], v);
            maximum[i] = std::max(maximum[i], v);
        }
    }
    first = false;
}

bool colour_range_exceeds(const colour_range_box& box, const ray_trace_frame& frame)
{
    for (int32_t i = 0; i < 4; ++i) {
        const float high = box.maximum[i], low = box.minimum[i];
        // A component counts only above its level threshold. Then, for example, high 0.6 and low
        // 0.2 give a relative spread of 0.4 / 0.8 = 0.5, which is compared with the frame's
        // relative threshold.
        if (high > frame.level_threshold[i] && (high - low) / (high + low) > frame.relative_threshold[i])
            return true;
    }
    return false;
}

// Range test over two samples, as the midpoint sweeps use it.
bool colour_range_exceeds(const ray_trace_frame& frame, const ray_sample& a, const ray_sample& b)
{
    colour_range_box box;
    box.include(a);
    box.include(b);
    return colour_range_exceeds(box, frame);
}

// Range test over a list of sample pointers, as the corner and eight-neighbour tests use it.
bool colour_range_exceeds(const ray_trace_frame& frame, const ray_sample* const* samples, int32_t count)
{
    colour_range_box box;
    for (int32_t i = 0; i < count; ++i)
        box.include(*samples[i]);
    return colour_range_exceeds(box, frame);
}

void sample_image_point(ray_tracing_thread& thread, ray_sample& out, float x, float y, float focal_depth,
                        float size_factor)
{
    ray_tracer_class& tracer = thread.tracer;
    tracer.check_tile_wanted();
    // With method 1 outside distribution sampling, each ray starts the area lights' samples
    // afresh; in distribution sampling they were reset once for the pixel and only advance here.
    if (thread.setting.method == 1) {
        if (!tracer.distribution)
            for_each_area_light(tracer, &area_light_sampler::reset_samples);
        for_each_area_light(tracer, &area_light_sampler::next_sample);
    }
    // The current distribution point offsets the image point and is also handed to the camera.
    if (tracer.distribution) {
        x += tracer.points.last_point.x;
        y += tracer.points.last_point.y;
    }
    // Jitter moves the point by jitter times a random point in a disc.
    if (tracer.jitter > least_value) {
        const vec2 p = random_in_disc(true);
        x += tracer.jitter * p.x;
        y += tracer.jitter * p.y;
    }
    vec3 origin, direction;
    // When the camera gives no ray, the sample takes the fixed value below and nothing is traced.
    if (!camera_ray(thread.frame.camera, x, y, tracer.distribution, focal_depth, size_factor,
                    tracer.points.last_point, origin, direction)) {
        out = ray_sample{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0};
        return;
    }
    thread.trace_primary_ray(out, origin, direction);
}

void render_tile_samples(ray_tracer_class& tracer, ray_sample* out, const ray_sample* input, int32_t pass,
                         const rectangle& tile, float focal_depth, float size_factor, bool refine)
{
    // Passes outside 0 to 5 are error 414.
    if (pass < 0 || pass > 5)
        throw zolve_error(414, "source/Raytrace", __LINE__);
    ray_tracing_thread thread(tracer);
    const rectangle& region = tracer.renderer->rendered_region;
    // Pass 5 reads input as rows of tile_side + 1 and takes the sample at each pixel's own index
    // in that grid as its previous ray.
    if (pass == 5) {
        for (int32_t j = tile.top; j < tile.bottom; ++j)
            for (int32_t k = tile.left; k < tile.right; ++k) {
                const int32_t at = (j - tile.top) * tile_side + (k - tile.left);
                const ray_sample previous = input[(j - tile.top) * (tile_side + 1) + (k - tile.left)];
                out[at] = sample_pixel_distributed(thread, previous, k, j, focal_depth, size_factor);
            }
        return;
    }
    // Pass 5 leaves the distribution flag set, so the other passes must clear it before tracing.
    tracer.distribution = false;
    if (pass == 4)
        refine_tile(thread, out, input, tile, focal_depth, size_factor);
    else
        trace_preview_tile(thread, out, pass, tile, region.left, region.top, focal_depth, size_factor, refine);
}
