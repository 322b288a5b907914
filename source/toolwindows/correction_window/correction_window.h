#pragma once
// The Correction window: the active figure's colour correction (gain,
// gamma, contrast, bias, Keep Saturation, three colour shifts on disks and
// their amount) with a strip of corrected greys, the tone curve, and Before
// and After previews of the rendered image; Default, a one-level Revert,
// Load... and Save.... Made once at start-up; closing it hides it.

#include <cstdint>

#include "platform/bool_button_class.h"
#include "platform/color_disk_class.h"
#include "platform/graph_class.h"
#include "platform/image_box_class.h"
#include "platform/push_button_class.h"
#include "platform/slider_class.h"
#include "platform/static_text_class.h"
#include "platform/window_class.h"
#include "scene/color_correction.h"

class figure_class;
class offscreen_class;

constexpr int32_t correction_strip_width = 130;
constexpr int32_t correction_strip_height = 17;
constexpr int32_t correction_graph_points = 131;
// The graph's height of the value 1.0.
constexpr int32_t correction_graph_unit = 65;

class correction_push_button_class : public push_button_class {
public:
    using push_button_class::push_button_class;
    ~correction_push_button_class() override = default;
    bool refresh() override;
    void clicked(uint32_t modifiers) override;
};

class correction_bool_button_class : public bool_button_class {
public:
    using bool_button_class::bool_button_class;
    ~correction_bool_button_class() override = default;
    bool refresh() override;
    void value_changed(uint32_t modifiers) override;
};

class correction_slider_class : public slider_class {
public:
    correction_slider_class(window_class* window, int32_t id, int32_t x, int32_t y, int32_t length,
                            const char* label);
    bool refresh() override;
    void value_changing(float value) override;
    void value_changed(float value, bool changed) override;
};

class correction_color_disk_class : public color_disk_class {
public:
    using color_disk_class::color_disk_class;
    bool refresh() override;
    void point_changing(float x, float y) override;
    void point_changed(float x, float y) override;
};

class correction_graph_class : public graph_class {
public:
    using graph_class::graph_class;
    bool refresh() override;
};

// Display only: the strip, Before and After.
class correction_image_box_class : public image_box_class {
public:
    using image_box_class::image_box_class;
    bool refresh() override;
};

class correction_window_class : public window_class {
public:
    correction_window_class();
    ~correction_window_class() override;
    bool close() override;
    void refresh() override;
    void build_controls();

    // The rendered image with its applied correction undone (or bitmap 126).
    void draw_before();
    // The strip of corrected greys and, unless suppressed, the tone curve.
    void draw_curves();
    // Before corrected with the current settings.
    void draw_after();
    void redraw_results();
    // The figure's settings into the revert copy; Revert on; figure modified.
    void take_revert_snapshot();
    // With Link on, the shift of one disk goes to all three.
    void link_color_shifts(float x, float y);
    // Reports the shifts the disk's move changed (all three with Link on).
    void report_color_shifts(int32_t disk_id);
    void revert();
    void set_defaults();
    void load_settings();
    // Snapshot, the change, the change notification.
    void change_settings(void (*change)(figure_class* figure));
    // The revert copy belongs to the figure it was taken from: another
    // active figure drops it.
    void forget_other_figures_copy();

    correction_push_button_class* save_button = nullptr;
    correction_push_button_class* load_button = nullptr;
    correction_push_button_class* default_button = nullptr;
    correction_push_button_class* revert_button = nullptr;
    correction_bool_button_class* link_button = nullptr;
    correction_bool_button_class* keep_saturation_button = nullptr;
    correction_slider_class* gain_slider = nullptr;
    correction_slider_class* gamma_slider = nullptr;
    correction_slider_class* contrast_slider = nullptr;
    correction_slider_class* bias_slider = nullptr;
    correction_slider_class* color_slider = nullptr;
    correction_graph_class* graph = nullptr;
    correction_image_box_class* strip_box = nullptr;
    correction_image_box_class* before_box = nullptr;
    correction_image_box_class* after_box = nullptr;
    correction_color_disk_class* highlight_disk = nullptr;
    correction_color_disk_class* mid_disk = nullptr;
    correction_color_disk_class* shadow_disk = nullptr;

    color_correction revert_copy;
    figure_class* revert_figure = nullptr;
    bool snapshot_armed = true;
    bool graph_suppressed = false;
    int32_t correction_preview_size = 75;
};

// The one correction window, null until create_correction_window made it.
inline correction_window_class* correction_window = nullptr;

// The preview of a w x h image in a square of side c: the longer side c,
// centred (offsets truncated toward zero).
rectangle fit_rectangle(int32_t w, int32_t h, int32_t c);
// Before: the image scaled into the square on mid grey, then the applied
// correction undone pixel by pixel.
void draw_uncorrected_preview(const offscreen_class& image, const color_correction& applied,
                              offscreen_class& preview);
// After: each pixel of the source corrected into the target (same size).
void draw_corrected_preview(const offscreen_class& source, const color_correction& settings,
                            offscreen_class& target);
// The strip's columns and the graph's points of the settings.
void draw_correction_strip(const color_correction& settings, offscreen_class& strip);
void correction_graph_points_of(const color_correction& settings, int32_t* points);

