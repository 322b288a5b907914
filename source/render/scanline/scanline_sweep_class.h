#pragma once
// The row sweep of the scan-line pass: the bucketed screen polygons become
// active at their first row, their edges are stepped row by row, spans are
// formed between the sorted crossings, and each row is coloured, flat
// through a one-row depth buffer or smooth through the ring of spans at each
// column, then written to the image and reported to the tile display.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/mat4.h"
#include "foundation/ray_sample.h"
#include "render/scanline/active_polygon.h"

class csg_state_list;
class renderer_class;
class scanline_antialiasing_class;
class scanline_buckets;
class scanline_span_shader;

// What one run of the converter hands the sweep.
struct scanline_sweep_input {
    renderer_class* renderer = nullptr;
    const csg_state_list* states = nullptr;  // the frame's boolean-part states
    scanline_buckets* buckets = nullptr;     // one list per row plus one, from the top
    // The sample region, every side inclusive (doubled in the doubled run).
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    bool smooth = false;
    bool doubled = false;  // the anti-aliasing run: only marked samples
    mat4 pixel_inverse;    // a pixel (x, y, depth) back into the world
};

class scanline_sweep_class {
public:
    explicit scanline_sweep_class(const scanline_sweep_input& input);
    ~scanline_sweep_class();
    scanline_sweep_class(const scanline_sweep_class&) = delete;
    scanline_sweep_class& operator=(const scanline_sweep_class&) = delete;

    // Every row from the top; the buckets' lists are taken as they are reached.
    void run();

    // Samples the doubled run computed (for measuring).
    int64_t computed_samples() const { return computed_; }
    int64_t marked_samples() const;

private:
    void begin_row(int32_t row);
    void step_edges(int32_t row);
    void activate(int32_t row);
    void cross_row(active_polygon& polygon, int32_t row);
    void fill_flat_span(const active_polygon& polygon, const polygon_edge& from, const polygon_edge& to,
                        int32_t first, int32_t last);
    void color_smooth_row(int32_t row, ray_sample* line);
    void enter_ring(active_polygon& polygon, int32_t column);
    void retire(int32_t row);
    void finish_row(int32_t row);
    void report(int32_t image_row, bool forced);

    active_polygon* take_active();
    void release(active_polygon* polygon);
    void add_to_column(std::vector<int32_t>& heads, int32_t column, active_polygon* polygon);

    scanline_sweep_input in_;
    int32_t width_;
    std::vector<active_polygon*> active_;
    std::vector<std::unique_ptr<active_polygon>> owned_;
    std::vector<active_polygon*> spare_;
    active_polygon ring_;  // the head of the active-span ring
    std::vector<double> depth_line_;
    std::vector<ray_sample> line_;
    // Per-column start and end lists of the current row: heads into entries.
    struct column_entry {
        active_polygon* polygon;
        int32_t next;
    };
    std::vector<column_entry> entries_;
    std::vector<int32_t> starts_;
    std::vector<int32_t> ends_;
    std::unique_ptr<scanline_span_shader> shader_;
    std::unique_ptr<scanline_antialiasing_class> antialiasing_;
    int32_t window_row_ = 0;
    int64_t computed_ = 0;
    // Progress: the first image row not yet reported and when it last was.
    int32_t first_unreported_ = 0;
    uint32_t last_report_ = 0;
};
