// Smudge painting: soft ellipses from a plug-in's colour function.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/sample_point_set.h"
#include "platform/offscreen_class.h"
#include "platform/offscreen_pixels.h"
#include "platform/smudge_function_class.h"

namespace {

constexpr float pi = 3.1415927f;
constexpr double two_pi = 6.2831854820251465;
// Samples are taken 16 at a time between settledness checks, up to most_samples per pixel.
constexpr int32_t batch = 16;
constexpr int32_t most_samples = 96;

// Rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
int64_t nearest(double v)
{
    return v >= 0 ? int64_t(v + 0.5) : int64_t(v - 0.5);
}

struct polar {
    float angle = 0.0f, radius = 0.0f;
};

// Angle in [0, 2π) and radius of (u, v), zero at the origin. The dominant component picks acos or
// asin so their argument stays off ±1, where they lose precision. Example (0, -1): |v| > |u|,
// acos(0) = π/2, and v < 0 gives 3π/2.
polar polar_of(float u, float v)
{
    const float r = std::sqrt(u * u + v * v);
    if (r == 0.0f)
        return {};
    double angle;
    if (std::fabs(v) > std::fabs(u)) {
        angle = std::acos(u / r);
        if (v < 0)
            angle = two_pi - angle;
    } else {
        angle = std::asin(v / r);
        if (u < 0)
            angle = pi - angle;
        if (angle < 0)
            angle += two_pi;
    }
    return {float(angle), r};
}

void put(offscreen_class& image, int32_t x, int32_t y, const rgba& c, bool composite)
{
    // Compositing blends an 8-bit pixel with its alpha; otherwise only red, green and blue are
    // added to the pixel.
    if (composite)
        image.blend_pixel(x, y, make_pixel(color_channel_byte(c.blue), color_channel_byte(c.green),
                                           color_channel_byte(c.red), color_channel_byte(c.alpha)));
    else
        image.add_color(x, y, {c.red, c.green, c.blue});
}

// Whether a channel's spread still asks for samples (mean above 0.01 only).
bool unsettled(const std::vector<rgba>& samples, const rgba& mean)
{
    static const float thresholds[4] = {0.006411016f, 0.0049315505f, 0.008334321f, 0.008334321f};
    const float n = float(samples.size());
    const float means[4] = {mean.red, mean.green, mean.blue, mean.alpha};
    for (int c = 0; c < 4; ++c) {
        if (!(means[c] > 0.01f))
            continue;
        float sum = 0.0f;
        for (const rgba& s : samples) {
            const float values[4] = {s.red, s.green, s.blue, s.alpha};
            sum += (values[c] - means[c]) * (values[c] - means[c]);
        }
        // sum/(n-1) is the sample variance, dividing by n gives the variance of the mean, and
        // dividing by the mean makes it relative; n is at least 16 here, so n-1 is never 0.
        if (sum / (n - 1) / n / means[c] > thresholds[c])
            return true;
    }
    return false;
}

}  // namespace

void offscreen_class::smudge(float cx, float cy, float rx, float ry, smudge_function_class& function,
                             bool supersample, bool composite)
{
    // A radius that is not above 0 (or not a number) paints nothing.
    if (!(rx > 0.0f) || !(ry > 0.0f) || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(cx) ||
        !std::isfinite(cy))
        return;
    // Supersampled pixels take offsets up to 0.7 pixel out, so the box grows by that much to reach
    // pixels whose samples fall inside the ellipse.
    const double grow = supersample ? 0.7 : 0.0;
    // The box is cut to the image before a pixel is visited.
    // Edges are held near the image while still floating: a radius past the
    // integers' range would not convert.
    const auto edge = [](double v, int32_t origin, int32_t size) {
        return nearest(std::clamp(v, double(origin) - 1.0, double(origin) + double(size)));
    };
    // Example: origin_x 0, width 100, cx 10, rx 5, no supersampling: edge gives 5 and 15, and x
    // runs from 5 to 15.
    const int64_t x0 = std::max<int64_t>(edge(cx - rx - grow, origin_x, width), origin_x);
    const int64_t x1 = std::min<int64_t>(edge(cx + rx + grow, origin_x, width), int64_t(origin_x) + width - 1);
    const int64_t y0 = std::max<int64_t>(edge(cy - ry - grow, origin_y, height), origin_y);
    const int64_t y1 = std::min<int64_t>(edge(cy + ry + grow, origin_y, height), int64_t(origin_y) + height - 1);
    std::vector<rgba> samples;
    samples.reserve(most_samples);
    // One set of sample offsets serves every pixel, grown as far as the
    // unsettled pixels need: choosing best candidates anew for each pixel
    // cost more than sampling the function.
    sample_point_set points;
    // Offsets are drawn inside the unit ellipse over [-1, 1] and scaled by 0.7 below.
    points.ellipse = true;
    points.x0 = points.y0 = -1.0f;
    points.x1 = points.y1 = 1.0f;
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x) {
            if (!supersample) {
                // Without supersampling, each pixel centre is tested once against the normalised
                // ellipse and takes the function's value there.
                const float u = (float(x) - cx) / rx, v = (float(y) - cy) / ry;
                if (u * u + v * v > 1.0f)
                    continue;
                const polar p = polar_of(u, v);
                put(*this, int32_t(x), int32_t(y), function.evaluate(p.angle, p.radius), composite);
                continue;
            }
            samples.clear();
            rgba sum, mean;
            for (;;) {
                for (int32_t i = 0; i < batch; ++i) {
                    // The shared set grows only when this pixel has used every point made so far,
                    // so later pixels reuse the same offsets in the same order.
                    if (int32_t(samples.size()) == points.count())
                        points.add_point();
                    const vec2 offset = points.points()[samples.size()];
                    const float u = (offset.x * 0.7f + float(x) - cx) / rx;
                    const float v = (offset.y * 0.7f + float(y) - cy) / ry;
                    const polar p = polar_of(u, v);
                    // Samples outside the ellipse count as zero colour, which softens the edge.
                    const rgba s = p.radius <= 1.0f ? function.evaluate(p.angle, p.radius) : rgba{};
                    sum.red += s.red;
                    sum.green += s.green;
                    sum.blue += s.blue;
                    sum.alpha += s.alpha;
                    samples.push_back(s);
                }
                const float k = 1.0f / float(samples.size());
                mean = {sum.red * k, sum.green * k, sum.blue * k, sum.alpha * k};
                // Stops at most_samples, once no channel is unsettled, or after the first batch
                // when both radii are under 3.
                if (int32_t(samples.size()) >= most_samples || !unsettled(samples, mean) || (rx < 3 && ry < 3))
                    break;
            }
            put(*this, int32_t(x), int32_t(y), mean, composite);
        }
}
