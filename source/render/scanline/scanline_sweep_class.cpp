/*
 * Sweeps the region's rows from top to bottom. Bucketed screen polygons become active polygons
 * with interpolated edges, and each row's sorted edge crossings pair off into spans. In flat mode
 * each span is depth-tested straight into the row with its flat colour. In smooth mode spans are
 * listed by start and end column, and at each column the spans covering it form a ring that the
 * span shader colours. A row is written to the image directly, or in the doubled run through the
 * antialiasing window, which holds the samples and answers when an image row is finished. Active
 * polygons are pooled for reuse, and progress goes to the tile display at most about once a second
 * unless a report is forced.
 */
#include "render/scanline/scanline_sweep_class.h"

#include <algorithm>
#include <utility>

#include "compat/tick_count.h"
#include "foundation/rectangle.h"
#include "render/renderer_class.h"
#include "render/scanline/scanline_antialiasing_class.h"
#include "render/scanline/scanline_buckets.h"
#include "render/scanline/scanline_image_rows.h"
#include "render/scanline/scanline_samples.h"
#include "render/scanline/scanline_span_shader.h"
#include "render/scanline/screen_polygon.h"
#include "render/tiles/tile_display_sink.h"
#include "scene/figure_class.h"

namespace {

// Spans narrower than this get no interpolation steps.
constexpr double least_width = 0.0002;
// Far outside any region, still a valid int32.
constexpr double coordinate_limit = 1.0e9;

double limited(double v)
{
    // Clamping before conversion keeps huge coordinates within the int32 row and column numbers.
    return std::clamp(v, -coordinate_limit, coordinate_limit);
}

// The first column (or row) a span (or edge) starting at v covers, and the
// last one a span ending at v covers.
int32_t first_covered(double v)
{
    return scanline_first_row(limited(v));
}
int32_t last_covered(double v)
{
    return scanline_last_row(limited(v));
}

}  // namespace

// width_ is the region's column count, and 0 for an inverted region. For example, left 10 and
// right 19 give 10.
scanline_sweep_class::scanline_sweep_class(const scanline_sweep_input& input)
    : in_(input), width_(std::max(input.right - input.left + 1, 0))
{
    // An empty ring's head points at itself, so ring walks stop when they reach &ring_.
    ring_.ring_next = ring_.ring_previous = &ring_;
    line_.assign(static_cast<size_t>(width_), cleared_sample());
    // Smooth mode needs the column lists and a shader. Flat mode only needs a depth line, filled
    // with the far value 1.0.
    if (in_.smooth) {
        starts_.assign(static_cast<size_t>(width_), -1);
        ends_.assign(static_cast<size_t>(width_), -1);
        shader_ = std::make_unique<scanline_span_shader>(*in_.renderer, *in_.states, in_.pixel_inverse);
    } else {
        depth_line_.assign(static_cast<size_t>(width_), 1.0);
    }
    if (in_.doubled)
        antialiasing_ = std::make_unique<scanline_antialiasing_class>(*in_.renderer);
}

scanline_sweep_class::~scanline_sweep_class() = default;

int64_t scanline_sweep_class::marked_samples() const
{
    return antialiasing_ ? antialiasing_->marked : 0;
}

void scanline_sweep_class::run()
{
    // An empty region or row range writes nothing, reports nothing and adds nothing to the
    // computed count.
    if (width_ <= 0 || in_.bottom < in_.top)
        return;
    // Reports count rows from the renderer region's top, which need not be in_.top.
    first_unreported_ = in_.renderer->region.top;
    last_report_ = GetTickCount();
    int32_t last_image_row = first_unreported_ - 1;
    // Each row runs clear, step, activate, cross, colour, write, retire in that order. Stepping
    // before activating keeps the new edges, already placed on this row, from being stepped twice.
    for (int32_t row = in_.top; row <= in_.bottom; ++row) {
        begin_row(row);
        in_.renderer->check_when_due();
        step_edges(row);
        activate(row);
        for (active_polygon* polygon : active_)
            cross_row(*polygon, row);
        if (in_.smooth)
            color_smooth_row(row, line_.data());
        if (!in_.doubled) {
            write_sample_row(*in_.renderer->figure, in_.left, row, line_.data(), width_);
            last_image_row = row;
            report(row, false);
        } else if (const int32_t image_row = antialiasing_->end_row(row); image_row >= 0) {
            last_image_row = image_row;
            report(image_row, false);
        }
        retire(row);
    }
    in_.renderer->doubled_samples_computed += computed_;
    // The forced final report covers whatever rows are still unreported.
    report(last_image_row, true);
}

void scanline_sweep_class::begin_row(int32_t row)
{
    if (in_.smooth) {
        std::fill(starts_.begin(), starts_.end(), -1);
        std::fill(ends_.begin(), ends_.end(), -1);
        entries_.clear();
        ring_.ring_next = ring_.ring_previous = &ring_;
    } else {
        std::fill(depth_line_.begin(), depth_line_.end(), 1.0);
    }
    // The doubled run keeps its samples in the window, so line_ is cleared only otherwise.
    if (in_.doubled)
        window_row_ = antialiasing_->begin_row(row);
    else
        std::fill(line_.begin(), line_.end(), cleared_sample());
}

void scanline_sweep_class::step_edges(int32_t row)
{
    for (active_polygon* polygon : active_) {
        const bool smooth = polygon->polygon->smooth;
        for (polygon_edge& e : polygon->edges) {
            // Ended edges are dropped; those not begun yet stay put.
            if (e.last_row < row || e.first_row >= row)
                continue;
            e.x += e.x_step;
            e.depth += e.depth_step;
            if (smooth)
                e.normal += e.normal_step;
        }
    }
}

void scanline_sweep_class::activate(int32_t row)
{
    // The bucket index is the row's offset from the region top, and the taken polygons are chained
    // through next.
    for (screen_polygon* p = in_.buckets->take(row - in_.top); p; p = p->next) {
        active_polygon* a = take_active();
        a->polygon = p;
        for (const scanline_ring& ring : p->rings) {
            const int32_t n = ring.size();
            for (int32_t i = 0; i < n; ++i) {
                const scanline_vertex* upper = ring.data() + i;
                // Vertex i pairs with vertex i + 1, and the last vertex wraps to the first.
                // Horizontal edges add no crossings.
                const scanline_vertex* lower = ring.data() + (i + 1 < n ? i + 1 : 0);
                if (upper->y == lower->y)
                    continue;
                // upper becomes the vertex with the smaller y, so steps run downward from it.
                if (upper->y > lower->y)
                    std::swap(upper, lower);
                polygon_edge e;
                e.first_row = first_covered(upper->y);
                e.last_row = last_covered(lower->y);
                // Edges wholly above the row (a polygon that began above
                // the region) have nothing left to cross.
                if (e.last_row < e.first_row || e.last_row < row)
                    continue;
                const double dy = lower->y - upper->y;
                e.x_step = (lower->x - upper->x) / dy;
                e.depth_step = (lower->depth - upper->depth) / dy;
                // An edge that began above this row starts at the row, extrapolated from upper.
                // For example, upper at x 10, y 2.5 with slope 2 and start 4 gives x 13.
                const int32_t start = std::max(e.first_row, row);
                const double from_upper = start - upper->y;
                e.x = upper->x + from_upper * e.x_step;
                e.depth = upper->depth + from_upper * e.depth_step;
                if (p->smooth) {
                    e.normal_step = (lower->normal - upper->normal) * static_cast<float>(1.0 / dy);
                    e.normal = upper->normal + e.normal_step * static_cast<float>(from_upper);
                }
                e.first_row = start;
                a->edges.push_back(e);
            }
        }
        // A polygon left with no edges returns to the pool at once.
        if (a->edges.empty()) {
            release(a);
            continue;
        }
        active_.push_back(a);
    }
}

void scanline_sweep_class::cross_row(active_polygon& a, int32_t row)
{
    // 1. Crossings of ended edges go.
    for (int32_t i = a.crossings.size() - 1; i >= 0; --i)
        if (a.crossing(i).last_row < row)
            a.crossings.remove_at(i);

    // 2. Back into x order: a swap for two, bubble passes for more.
    int32_t* order = a.crossings.data();
    const int32_t count = a.crossings.size();
    const polygon_edge* edges = a.edges.data();
    // Crossings arrive sorted from the previous row. The bubble passes stop on a pass with no
    // swap, which restores order after edges pass each other.
    if (count == 2) {
        if (edges[order[1]].x < edges[order[0]].x)
            std::swap(order[0], order[1]);
    } else if (count > 2) {
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int32_t i = 0; i + 1 < count; ++i)
                if (edges[order[i + 1]].x < edges[order[i]].x) {
                    std::swap(order[i], order[i + 1]);
                    swapped = true;
                }
        }
    }

    // 3. Edges beginning on this row join before the first larger x.
    for (int32_t k = 0; k < a.edges.size(); ++k) {
        const polygon_edge& e = a.edges.data()[k];
        if (e.first_row != row)
            continue;
        // A new edge goes after any crossing of equal x, and new edges join in edge order among
        // themselves.
        int32_t at = 0;
        while (at < a.crossings.size() && !(a.crossing(at).x > e.x))
            ++at;
        a.crossings.insert_at(at, k);
    }

    // 4. Spans between consecutive pairs, clipped to the region.
    a.pair = 0;
    // Crossings pair off as 0–1, 2–3 and so on, and a trailing odd crossing makes no span.
    for (int32_t i = 0; i + 1 < a.crossings.size(); i += 2) {
        polygon_edge& from = a.edges.data()[a.crossings.data()[i]];
        const polygon_edge& to = a.crossing(i + 1);
        const int32_t first = std::max(first_covered(from.x), in_.left);
        const int32_t last = std::min(last_covered(to.x), in_.right);
        // span marks a pair that covers at least one column of the region, so enter_ring can skip
        // the pairs that do not.
        from.span = first <= last;
        if (!from.span)
            continue;
        if (in_.smooth) {
            add_to_column(starts_, first, &a);
            // Smooth spans are only listed here, and color_smooth_row colours them column by
            // column.
            add_to_column(ends_, last, &a);
        } else {
            fill_flat_span(a, from, to, first, last);
        }
    }
}

void scanline_sweep_class::fill_flat_span(const active_polygon& a, const polygon_edge& from, const polygon_edge& to,
                                          int32_t first, int32_t last)
{
    const double dx = to.x - from.x;
    // Spans narrower than least_width keep one depth across, rather than dividing by a near-zero
    // width.
    const double step = dx > least_width ? (to.depth - from.depth) / dx : 0.0;
    // Depth is carried from the left crossing's x to the first covered column.
    double depth = from.depth + step * (first - from.x);
    const rgb& color = a.polygon->flat_color;
    for (int32_t c = first; c <= last; ++c, depth += step) {
        const size_t i = static_cast<size_t>(c - in_.left);
        // Equal depth passes: the later polygon wins.
        if (!(depth <= depth_line_[i]))
            continue;
        depth_line_[i] = depth;
        ray_sample& s = line_[i];
        s.red = s.real_red = color.x;
        s.green = s.real_green = color.y;
        s.blue = s.real_blue = color.z;
        s.alpha = 1.0f;
        // The sample stores depth shifted by 1, as the smooth path does.
        s.depth = static_cast<float>(depth + 1.0);
        s.flags = sample_known;
    }
}

void scanline_sweep_class::add_to_column(std::vector<int32_t>& heads, int32_t column, active_polygon* polygon)
{
    // Each column heads a singly linked list of entries_ indices, newest first and ended by -1.
    // For example, two spans starting at a fresh column c give the chain 1, 0, -1.
    int32_t& head = heads[static_cast<size_t>(column - in_.left)];
    entries_.push_back({polygon, head});
    head = static_cast<int32_t>(entries_.size()) - 1;
}

void scanline_sweep_class::enter_ring(active_polygon& a, int32_t column)
{
    // pair is the next unentered crossing pair. Start columns are visited left to right, so a
    // polygon's spans on this row are entered in order, and pairs without a span are skipped.
    int32_t i = a.pair;
    while (i + 1 < a.crossings.size() && !a.crossing(i).span)
        i += 2;
    if (i + 1 >= a.crossings.size())
        return;
    a.pair = i + 2;
    const polygon_edge& from = a.crossing(i);
    const polygon_edge& to = a.crossing(i + 1);
    const double dx = to.x - from.x;
    const bool wide = dx > least_width;
    const double offset = column - from.x;
    // Depth and normal start at the entry column and step once per later column. For example,
    // depth 0.2 at x 4.5 and 0.8 at x 10.5 give a step of 0.1, and depth 0.25 at column 5.
    a.depth_step = wide ? (to.depth - from.depth) / dx : 0.0;
    a.depth = from.depth + a.depth_step * offset;
    const screen_polygon& p = *a.polygon;
    if (p.smooth) {
        a.normal_step = wide ? (to.normal - from.normal) * static_cast<float>(1.0 / dx) : vec3();
        a.normal = from.normal + a.normal_step * static_cast<float>(offset);
    } else {
        // A flat polygon uses its plane normal unchanged across the span.
        a.normal.set_from_doubles(p.plane[0], p.plane[1], p.plane[2]);
        a.normal_step = vec3();
    }
    // Entered spans go to the front of the ring, since color_at orders the ring by depth itself.
    a.ring_previous = &ring_;
    a.ring_next = ring_.ring_next;
    ring_.ring_next->ring_previous = &a;
    ring_.ring_next = &a;
}

void scanline_sweep_class::color_smooth_row(int32_t row, ray_sample* line)
{
    renderer_class& renderer = *in_.renderer;
    const rendering_settings_record& setting = renderer.setting;
    const color_correction& correction = renderer.figure->correction;
    for (int32_t c = in_.left; c <= in_.right; ++c) {
        renderer.check_when_due();
        const size_t i = static_cast<size_t>(c - in_.left);
        // Ring members advance to this column before new spans enter, because new spans are
        // already set up at their own column.
        for (active_polygon* p = ring_.ring_next; p != &ring_; p = p->ring_next) {
            p->depth += p->depth_step;
            p->normal += p->normal_step;
        }
        for (int32_t e = starts_[i]; e >= 0; e = entries_[static_cast<size_t>(e)].next)
            enter_ring(*entries_[static_cast<size_t>(e)].polygon, c);

        // The doubled run recomputes only the samples its window marks as to compute, and the rest
        // keep their values.
        ray_sample* sample = in_.doubled ? &antialiasing_->sample(window_row_, c - in_.left) : line + i;
        if (!in_.doubled || sample->flags == sample_to_compute) {
            // An empty ring is still shaded when the background is shown, so the background fills
            // uncovered pixels.
            if (ring_.ring_next != &ring_ || setting.show_background) {
                const span_color span = shader_->color_at(ring_, c, row);
                // The display channels get the colour-corrected values, while the real colour
                // keeps the uncorrected one.
                const rgb corrected = correction.correct(span.color.x, span.color.y, span.color.z);
                *sample = ray_sample{corrected.x,   corrected.y,   corrected.z,   span.alpha, span.color.x,
                                     span.color.y,  span.color.z,  span.depth + 1.0f, sample_known};
            } else if (in_.doubled) {
                // Nothing to show: white and clear for the transparency picture.
                const float v = setting.render_transparency ? 1.0f : 0.0f;
                *sample = ray_sample{v, v, v, 0.0f, v, v, v, 1.0f, sample_known};
            }
            if (in_.doubled)
                ++computed_;
        }

        // Spans leave the ring after their last column has been coloured. A polygon with null
        // links is not in the ring and is skipped.
        for (int32_t e = ends_[i]; e >= 0; e = entries_[static_cast<size_t>(e)].next) {
            active_polygon* p = entries_[static_cast<size_t>(e)].polygon;
            if (!p->ring_next)
                continue;
            p->ring_previous->ring_next = p->ring_next;
            p->ring_next->ring_previous = p->ring_previous;
            p->ring_next = p->ring_previous = nullptr;
        }
    }
}

void scanline_sweep_class::retire(int32_t row)
{
    size_t kept = 0;
    for (active_polygon* a : active_) {
        // active_ is compacted in place, keeping its order, and polygons whose last row has been
        // swept go back to the pool.
        if (a->polygon->last_row <= row)
            release(a);
        else
            active_[kept++] = a;
    }
    active_.resize(kept);
}

void scanline_sweep_class::report(int32_t image_row, bool forced)
{
    const uint32_t now = GetTickCount();
    // Unless forced, reports wait 1000 ms. The unsigned subtraction keeps this test right when the
    // tick count wraps.
    if (!forced && now - last_report_ < 1000)
        return;
    // When the rows are already reported, or none is finished yet, nothing is sent.
    if (image_row < first_unreported_)
        return;
    renderer_class& renderer = *in_.renderer;
    // The rows run from the first unreported row through image_row, with the bottom exclusive.
    // They are scaled by image_scale and divided by 16 before reaching the display.
    const rectangle rows{renderer.region.left, first_unreported_, renderer.region.right, image_row + 1};
    if (renderer.tile_display)
        renderer.tile_display->update(rows.scaled(renderer.setting.image_scale).divided(16));
    first_unreported_ = image_row + 1;
    last_report_ = now;
}

active_polygon* scanline_sweep_class::take_active()
{
    // New polygons stay owned by owned_ for the sweep's life, and released ones are handed out
    // again from spare_.
    if (spare_.empty()) {
        owned_.push_back(std::make_unique<active_polygon>());
        return owned_.back().get();
    }
    active_polygon* a = spare_.back();
    spare_.pop_back();
    return a;
}

void scanline_sweep_class::release(active_polygon* a)
{
    // Clearing keeps the edge and crossing storage for reuse, and nulling the links stops stale
    // ring links from being followed.
    a->edges.clear();
    a->crossings.clear();
    a->polygon = nullptr;
    a->ring_next = a->ring_previous = nullptr;
    a->pair = 0;
    spare_.push_back(a);
}
