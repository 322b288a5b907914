/*
 * Edits the active figure's colour-correction settings and shows their effect. Sliders, three
 * colour-shift disks, two toggles and push buttons feed a tone graph, a strip of grey levels
 * passed through the correction, and before/after previews. The "before" preview takes the
 * figure's rendered image and undoes the correction already applied to it. The "after" preview
 * applies the stored settings to that before picture, so before must be drawn first. Each edit
 * first drops a revert copy that belongs to another figure. While snapshot_armed is set, the first
 * change of a gesture copies the settings for Revert, and the gesture's end arms it again. Each
 * control's refresh reads its state from the figure.
 */
#include "toolwindows/correction_window/correction_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "files/setting_file_commands.h"
#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/string_table.h"
#include "platform/keys.h"
#include "platform/ktgraphic_context_class.h"
#include "platform/offscreen_class.h"
#include "platform/tool_window_table.h"
#include "render/shading/color_correction_curves.h"
#include "render/start_rendering.h"
#include "scene/change_notice.h"
#include "scene/figure_class.h"
#include "scene/the_inverse_table_class.h"
#include "script/script_interface.h"
#include "toolwindows/tool_window_creators.h"
#include "toolwindows/tool_window_mouse_down.h"

namespace {

constexpr const char* here = "correction";

// Ids are unique across all control kinds (0..16), so one id tells both the control and the
// settings fields it edits.
enum push_id : int32_t { save_id = 0, load_id = 1, default_id = 2, revert_id = 3 };
enum bool_id : int32_t { link_id = 4, keep_saturation_id = 5 };
enum slider_id : int32_t { gain_id = 6, gamma_id = 7, contrast_id = 8, bias_id = 9, color_id = 10 };
enum box_id : int32_t { strip_id = 11, before_id = 12, after_id = 13 };
enum disk_id : int32_t { shadow_id = 14, mid_id = 15, highlight_id = 16 };

// The "before" preview is filled with this first, so areas the fitted image leaves bare start
// grey.
const rgb mid_grey{0.5f, 0.5f, 0.5f};

figure_class* open_figure()
{
    return active_figure();
}

bool enable(control_class* control, bool on)
{
    return control->set_enabled(on ? 1 : 0);
}

// The settings with their computed switches brought up to date; the stored
// record keeps the values as typed.
color_correction current_of(const color_correction& stored)
{
    // A copy is made so that update() never writes the computed switches into the figure's stored
    // record.
    color_correction settings = stored;
    settings.update();
    return settings;
}

float color_correction::*slider_field(int32_t id)
{
    // Maps a slider id to its settings field; refresh and both change hooks use this one map. An
    // unknown id throws error 414.
    switch (id) {
    case gain_id: return &color_correction::gain;
    case gamma_id: return &color_correction::gamma;
    case contrast_id: return &color_correction::contrast;
    case bias_id: return &color_correction::bias;
    case color_id: return &color_correction::color_shift;
    default: throw zolve_error(414, here, __LINE__);
    }
}

const char* slider_operation(int32_t id)
{
    switch (id) {
    case gain_id: return "set_correction_gain";
    case gamma_id: return "set_correction_gamma";
    case contrast_id: return "set_correction_contrast";
    case bias_id: return "set_correction_bias";
    // The default covers color_id and any other id.
    default: return "set_correction_color";
    }
}

struct shift_fields {
    float color_correction::*x;
    float color_correction::*y;
};

// Each disk edits an x and a y shift field. An id other than the three disks throws.
shift_fields disk_fields(int32_t id)
{
    switch (id) {
    case shadow_id: return {&color_correction::shadow_color_shift_x, &color_correction::shadow_color_shift_y};
    case mid_id: return {&color_correction::mid_color_shift_x, &color_correction::mid_color_shift_y};
    case highlight_id:
        return {&color_correction::highlight_color_shift_x, &color_correction::highlight_color_shift_y};
    default: throw zolve_error(414, here, __LINE__);
    }
}

uint8_t channel_byte(float c)
{
    // Written as !(c > 0) so that negative values and NaN both give 0. Example: 0.5 gives 127.5 +
    // 0.5, which truncates to 128.
    if (!(c > 0.0f))
        return 0;
    if (c >= 1.0f)
        return 255;
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

// 32-bit pixels are blue, green, red, alpha.
uint32_t pixel_of(const rgb& c)
{
    // The alpha byte is left 0; (1, 0.5, 0) packs to 0xFF8000.
    return uint32_t(channel_byte(c.z)) | uint32_t(channel_byte(c.y)) << 8 | uint32_t(channel_byte(c.x)) << 16;
}

rgb color_of(uint32_t pixel)
{
    constexpr float unit = 1.0f / 255.0f;
    // Reverses pixel_of up to byte rounding and ignores the alpha byte.
    return {float((pixel >> 16) & 0xFF) * unit, float((pixel >> 8) & 0xFF) * unit, float(pixel & 0xFF) * unit};
}

offscreen_class* box_picture(image_box_class* box)
{
    // Null when there is no box or its picture is not an offscreen.
    return box ? dynamic_cast<offscreen_class*>(box->picture) : nullptr;
}

}  // namespace

// ---- The pictures

rectangle fit_rectangle(int32_t w, int32_t h, int32_t c)
{
    // The fitted size is centred in the c x c square. If fit_aspect gives 126 x 84 for c = 126, dy
    // = 21 and the result is {0, 21, 126, 105}.
    rectangle fitted = fit_aspect(rectangle{0, 0, w, h}, c);
    const int32_t dx = (c - fitted.right) / 2;
    const int32_t dy = (c - fitted.bottom) / 2;
    return rectangle{dx, dy, dx + fitted.right, dy + fitted.bottom};
}

void draw_uncorrected_preview(const offscreen_class& image, const color_correction& applied,
                              offscreen_class& preview)
{
    preview.fill(mid_grey);
    const rectangle fitted = fit_rectangle(image.width, image.height, preview.width);
    {
        ktgraphic_context_class drawing(preview);
        // The drawing context's scope closes before the pixels are read back.
        drawing.draw_offscreen(image, fitted);
    }
    const color_correction settings = current_of(applied);
    the_inverse_table_class inverse(settings);
    inverse.build();
    const int32_t n = preview.width * preview.height;
    std::vector<uint32_t> pixels(static_cast<size_t>(n));
    preview.read_pixels(0, 0, preview.width, preview.height, pixels.data(), 0);
    // Every pixel is inverted, the grey margin included. The balance is undone first, then the
    // tone through the inverse table: the reverse of the order the corrected preview applies them.
    for (uint32_t& pixel : pixels) {
        const rgb c = color_of(pixel);
        const rgb balanced = settings.balance_inverse(c.x, c.y, c.z);
        pixel = pixel_of(rgb(inverse.lookup(balanced.x), inverse.lookup(balanced.y), inverse.lookup(balanced.z)));
    }
    preview.put_pixels(0, 0, preview.width, preview.height, pixels.data());
}

void draw_corrected_preview(const offscreen_class& source, const color_correction& stored, offscreen_class& target)
{
    const color_correction settings = current_of(stored);
    // Only the overlap of the two pictures is corrected; both previews are c x c.
    const int32_t w = std::min(source.width, target.width);
    const int32_t h = std::min(source.height, target.height);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    source.read_pixels(0, 0, w, h, pixels.data(), 0);
    // The source's channels are bytes: the tone curve of each of the 256
    // values once, then correct's steps per pixel.
    float tones[256];
    for (int32_t i = 0; i < 256; ++i)
        tones[i] = settings.tone(static_cast<float>(i) * (1.0f / 255.0f));
    // The tone curve is applied to the largest channel, and all three channels are scaled by the
    // same factor, so their ratios stay. Example: (200, 100, 50) with tones[200] = 0.9 is
    // multiplied by 0.9 / (200/255) ≈ 1.15. Black (m = 0) is left unscaled.
    if (settings.tone_on && settings.keep_saturation) {
        for (uint32_t& pixel : pixels) {
            const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            rgb c = color_of(pixel);
            const uint32_t m = std::max(r, std::max(g, b));
            if (m > 0)
                c = c * (tones[m] / (static_cast<float>(m) * (1.0f / 255.0f)));
            pixel = pixel_of(settings.balance_color(c.x, c.y, c.z));
        }
    } else {
        // Each channel is one of 256 levels, so the balance's weights (two
        // cosines a pixel) are looked up by the level of the largest one.
        float level[256], shift_x[256], shift_y[256];
        // One tone level and one pair of shift weights per byte value, so the pixel loop only
        // looks them up.
        for (int32_t i = 0; i < 256; ++i) {
            level[i] = settings.tone_on ? tones[i] : static_cast<float>(i) * (1.0f / 255.0f);
            settings.balance_shift(level[i], settings.color_shift, shift_x[i], shift_y[i]);
        }
        for (uint32_t& pixel : pixels) {
            const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            const rgb c(level[r], level[g], level[b]);
            if (!settings.balance_on) {
                // With the balance off, each channel gets its tone level and nothing more.
                pixel = pixel_of(c);
                continue;
            }
            // The channel std::max picks, compared as the balance compares.
            const uint32_t gb = c.y < c.z ? b : g;
            const uint32_t top = c.x < level[gb] ? gb : r;
            pixel = pixel_of(shift_hue(c, shift_x[top], shift_y[top]));
        }
    }
    target.put_pixels(0, 0, w, h, pixels.data());
}

void draw_correction_strip(const color_correction& stored, offscreen_class& strip)
{
    const color_correction settings = current_of(stored);
    for (int32_t i = 0; i < correction_strip_width; ++i) {
        // The strip's inputs run from grey 0 at the left to 2 at the right, with 1 in the middle
        // column.
        const float g = static_cast<float>(i) * 2.0f / (correction_strip_width - 1);
        strip.fill_block(i, 0, 1, correction_strip_height, pixel_of(settings.correct(g, g, g)), 0);
    }
}

void correction_graph_points_of(const color_correction& stored, int32_t* points)
{
    const color_correction settings = current_of(stored);
    for (int32_t i = 0; i < correction_graph_points; ++i) {
        // The graph samples the tone curve over the same 0..2 range; each point is the tone times
        // correction_graph_unit, rounded.
        const float t = settings.tone(static_cast<float>(i) * 2.0f / (correction_graph_points - 1));
        points[i] = static_cast<int32_t>(std::lround(t * correction_graph_unit));
    }
}

void correction_window_class::draw_before()
{
    figure_class* figure = open_figure();
    offscreen_class* preview = box_picture(before_box);
    if (!figure || !preview)
        return;
    bool drawn = false;
    {
        // The figure's image stays locked while it is read.
        lock_guard hold(&figure->image_lock, here, __LINE__);
        offscreen_class* image = figure->rendered_image.get();
        // A usable image needs a non-zero size and an applied correction marked good; otherwise
        // the preview is copied from a ktoffscreen_class(126).
        if (image && image->width > 0 && image->height > 0 && figure->applied_correction.good) {
            draw_uncorrected_preview(*image, figure->applied_correction, *preview);
            drawn = true;
        }
    }
    if (!drawn) {
        ktoffscreen_class stand_in(126);
        preview->copy_from(stand_in);
    }
    before_box->invalidate(false);
}

void correction_window_class::draw_curves()
{
    figure_class* figure = open_figure();
    if (!figure)
        return;
    if (offscreen_class* strip = box_picture(strip_box)) {
        draw_correction_strip(figure->correction, *strip);
        strip_box->invalidate(false);
    }
    // The strip is always drawn, even when the graph is suppressed or absent.
    if (graph_suppressed || !graph)
        return;
    int32_t points[correction_graph_points];
    correction_graph_points_of(figure->correction, points);
    for (int32_t i = 0; i < correction_graph_points; ++i)
        graph->set_column(i, points[i]);
    graph->invalidate(false);
}

void correction_window_class::draw_after()
{
    figure_class* figure = open_figure();
    offscreen_class* before = box_picture(before_box);
    offscreen_class* after = box_picture(after_box);
    if (!figure || !before || !after)
        return;
    draw_corrected_preview(*before, figure->correction, *after);
    after_box->invalidate(false);
}

void correction_window_class::redraw_results()
{
    // The before preview depends only on the rendered image and its applied correction, so a
    // settings change leaves it as it is.
    draw_curves();
    draw_after();
}

// ---- Revert

void correction_window_class::forget_other_figures_copy()
{
    // A revert copy is valid only for the figure it was taken from. When another figure becomes
    // active, the copy is dropped and the Revert button is disabled.
    if (revert_copy.good && revert_figure != open_figure()) {
        revert_copy.good = false;
        revert_figure = nullptr;
        if (revert_button)
            revert_button->set_enabled(0);
    }
}

void correction_window_class::take_revert_snapshot()
{
    figure_class* figure = open_figure();
    if (!figure)
        return;
    // The settings as they are now become the revert copy, and Revert is enabled.
    revert_copy = figure->correction;
    revert_copy.good = true;
    revert_figure = figure;
    revert_button->set_enabled(1);
    revert_button->invalidate(false);
    figure->set_modified(false);
}

void correction_window_class::revert()
{
    figure_class* figure = open_figure();
    forget_other_figures_copy();
    if (!figure || !revert_copy.good)
        return;
    // Revert swaps: the current settings become the new revert copy, so a second Revert restores
    // what the first one undid.
    const color_correction kept = revert_copy;
    take_revert_snapshot();
    figure->correction = kept;
    notify_correction_changed(figure);
}

void correction_window_class::set_defaults()
{
    // Defaults and Load go through change_settings, so both can be reverted.
    change_settings([](figure_class* figure) { figure->correction = color_correction(); });
}

void correction_window_class::load_settings()
{
    change_settings([](figure_class*) { load_correction_file(); });
}

void correction_window_class::change_settings(void (*change)(figure_class* figure))
{
    figure_class* figure = open_figure();
    if (!figure)
        return;
    // Order matters: a foreign copy is dropped, the current settings are saved, then changed, then
    // the change is announced.
    forget_other_figures_copy();
    take_revert_snapshot();
    change(figure);
    notify_correction_changed(figure);
}

// ---- Colour shifts

void correction_window_class::link_color_shifts(float x, float y)
{
    figure_class* figure = open_figure();
    // Only when linked: all three disks get the same shift. A disk is set only if its point
    // differs, so the moving disk is not set again.
    if (!figure || !figure->correction.linked)
        return;
    for (correction_color_disk_class* disk : {highlight_disk, mid_disk, shadow_disk}) {
        const shift_fields fields = disk_fields(disk->id);
        figure->correction.*fields.x = x;
        figure->correction.*fields.y = y;
        if (disk->point_x != x || disk->point_y != y)
            disk->set_point(x, y);
    }
}

void correction_window_class::report_color_shifts(int32_t disk_id)
{
    figure_class* figure = open_figure();
    if (!figure)
        return;
    // When linked, all three disks are recorded; otherwise only the one moved. They are recorded
    // in highlight, mid, shadow order.
    const bool linked = figure->correction.linked;
    struct report {
        int32_t id;
        const char* hue;
        const char* saturation;
    };
    static const report reports[3] = {
        {highlight_id, "set_correction_highlight_hue", "set_correction_highlight_saturation"},
        {mid_id, "set_correction_mid_hue", "set_correction_mid_saturation"},
        {shadow_id, "set_correction_shadow_hue", "set_correction_shadow_saturation"},
    };
    for (const report& r : reports) {
        if (!linked && r.id != disk_id)
            continue;
        const shift_fields fields = disk_fields(r.id);
        const float x = figure->correction.*fields.x;
        const float y = figure->correction.*fields.y;
        double angle = 0.0;
        if (x != 0.0f || y != 0.0f) {
            // The angle is in degrees in 0..360 and is 0 for no shift. Example: (0, −1) gives −90,
            // recorded as 270.
            angle = std::atan2(double(y), double(x)) * 180.0 / M_PI;
            if (angle < 0.0)
                angle += 360.0;
        }
        global_script_interface().record(r.hue, nullptr, nullptr, angle);
        // The saturation is the shift's length; (0.3, 0.4) gives 0.5.
        global_script_interface().record(r.saturation, nullptr, nullptr, std::hypot(double(x), double(y)));
    }
}

// ---- Controls

bool correction_push_button_class::refresh()
{
    figure_class* figure = open_figure();
    // Revert is enabled only when there is a figure and a revert copy for it.
    if (id == revert_id && correction_window) {
        correction_window->forget_other_figures_copy();
        return enable(this, figure && correction_window->revert_copy.good);
    }
    return enable(this, figure != nullptr);
}

void correction_push_button_class::clicked(uint32_t modifiers)
{
    script_mode_scope recording(script_mode_record);
    correction_window_class* window = correction_window;
    if (!window || !open_figure())
        return;
    switch (id) {
    case default_id: window->set_defaults(); return;
    case revert_id: window->revert(); return;
    case load_id: window->load_settings(); return;
    case save_id: {
        // Modifiers held now and those passed with the click both count: Z or Ctrl adds 0x1000, X
        // adds 0x2000.
        const uint32_t held = modifier_bits() | modifiers;
        int32_t flags = 0;
        if (held & (modifier_z | modifier_ctrl))
            flags |= 0x1000;
        if (held & modifier_x)
            flags |= 0x2000;
        save_correction_file(flags);
        return;
    }
    default: throw zolve_error(414, here, __LINE__);
    }
}

bool correction_bool_button_class::refresh()
{
    figure_class* figure = open_figure();
    bool changed = enable(this, figure != nullptr);
    if (!figure)
        return changed;
    // link_id reads linked; any other id reads keep_saturation.
    const bool on = id == link_id ? figure->correction.linked : figure->correction.keep_saturation;
    if (value != (on ? 1 : 0)) {
        set_value(on ? 1 : 0);
        changed = true;
    }
    return changed;
}

void correction_bool_button_class::value_changed(uint32_t)
{
    figure_class* figure = open_figure();
    if (!figure)
        return;
    // Either is an edit of the document: without the mark closing would drop it unasked.
    figure->set_modified(false);
    switch (id) {
    // Linking changes no picture, so nothing is redrawn; keep_saturation changes the after
    // preview.
    case link_id: figure->correction.linked = value != 0; return;
    case keep_saturation_id:
        figure->correction.keep_saturation = value != 0;
        if (correction_window)
            correction_window->redraw_results();
        return;
    default: throw zolve_error(414, here, __LINE__);
    }
}

correction_slider_class::correction_slider_class(window_class* window, int32_t id, int32_t x, int32_t y,
                                                 int32_t length, const char* label)
    : slider_class(window, id, x, y, length, false, label, false)
{}

bool correction_slider_class::refresh()
{
    figure_class* figure = open_figure();
    bool changed = enable(this, figure != nullptr);
    if (figure) {
        const float shown = figure->correction.*slider_field(id);
        // True when the enabled state or the shown value changed.
        if (shown != value()) {
            set_value(shown);
            changed = true;
        }
    }
    return changed;
}

void correction_slider_class::value_changing(float value)
{
    correction_window_class* window = correction_window;
    figure_class* figure = open_figure();
    if (!window || !figure)
        return;
    window->forget_other_figures_copy();
    // The first move of a gesture saves the settings for Revert and disarms, so later moves keep
    // that first copy.
    if (window->snapshot_armed) {
        window->take_revert_snapshot();
        window->snapshot_armed = false;
    }
    figure->correction.*slider_field(id) = value;
    const bool saved = window->graph_suppressed;
    // The destructor restores graph_suppressed even if draw_curves throws. While the colour slider
    // is dragged, only the strip is redrawn, not the graph.
    struct restore {
        correction_window_class* window;
        bool saved;
        ~restore() { window->graph_suppressed = saved; }
    } put_back{window, saved};
    if (id == color_id)
        window->graph_suppressed = true;
    // A drag redraws only the curves; the after preview waits for value_changed.
    window->draw_curves();
}

void correction_slider_class::value_changed(float value, bool)
{
    script_mode_scope recording(script_mode_record);
    correction_window_class* window = correction_window;
    figure_class* figure = open_figure();
    if (!window || !figure)
        return;
    window->forget_other_figures_copy();
    // A typed value arrives here without a move.
    if (window->snapshot_armed)
        window->take_revert_snapshot();
    float& field = figure->correction.*slider_field(id);
    field = value;
    // The value is recorded as a script operation under the slider's name.
    global_script_interface().record(slider_operation(id), nullptr, nullptr, field);
    window->redraw_results();
    // Armed again, so the next gesture saves a new revert copy.
    window->snapshot_armed = true;
}

bool correction_color_disk_class::refresh()
{
    figure_class* figure = open_figure();
    bool changed = enable(this, figure != nullptr);
    if (figure) {
        const shift_fields fields = disk_fields(id);
        const float x = figure->correction.*fields.x;
        const float y = figure->correction.*fields.y;
        if (x != point_x || y != point_y) {
            point_x = x;
            point_y = y;
            changed = true;
        }
    }
    return changed;
}

void correction_color_disk_class::point_changing(float x, float y)
{
    correction_window_class* window = correction_window;
    figure_class* figure = open_figure();
    if (!window || !figure)
        return;
    const shift_fields fields = disk_fields(id);
    window->forget_other_figures_copy();
    if (window->snapshot_armed) {
        window->take_revert_snapshot();
        window->snapshot_armed = false;
    }
    figure->correction.*fields.x = x;
    figure->correction.*fields.y = y;
    window->link_color_shifts(x, y);
    const bool saved = window->graph_suppressed;
    // A disk drag always redraws the strip without the graph, and the after preview only at its
    // end.
    window->graph_suppressed = true;
    window->draw_curves();
    window->graph_suppressed = saved;
}

void correction_color_disk_class::point_changed(float x, float y)
{
    script_mode_scope recording(script_mode_record);
    correction_window_class* window = correction_window;
    figure_class* figure = open_figure();
    if (!window || !figure)
        return;
    const shift_fields fields = disk_fields(id);
    window->forget_other_figures_copy();
    if (window->snapshot_armed)
        window->take_revert_snapshot();
    figure->correction.*fields.x = x;
    figure->correction.*fields.y = y;
    window->link_color_shifts(x, y);
    // Hue and saturation are recorded only when the point is let go.
    window->report_color_shifts(id);
    window->redraw_results();
    window->snapshot_armed = true;
}

bool correction_graph_class::refresh()
{
    return enable(this, open_figure() != nullptr);
}

bool correction_image_box_class::refresh()
{
    return enable(this, open_figure() != nullptr);
}

// ---- The window

correction_window_class::correction_window_class() : window_class(window_tool | window_hidden_with_tools, nullptr)
{
    revert_copy.good = false;
}

correction_window_class::~correction_window_class()
{
    if (correction_window == this)
        correction_window = nullptr;
}

bool correction_window_class::close()
{
    return hide_tool_window(this, nullptr, "show_correction_window");
}

void correction_window_class::refresh()
{
    // The pictures are redrawn in this order because the after preview is computed from the before
    // box's picture.
    forget_other_figures_copy();
    if (open_figure()) {
        draw_before();
        draw_curves();
        draw_after();
    }
    window_class::refresh();
}

void correction_window_class::build_controls()
{
    constexpr int32_t same = place_same;
    constexpr int32_t after = place_after;
    const int32_t c = correction_preview_size;

    gain_slider = new correction_slider_class(this, gain_id, 85, 5, 100, resource_text(217));
    gamma_slider = new correction_slider_class(this, gamma_id, same, after | 3, 100, resource_text(218));
    contrast_slider = new correction_slider_class(this, contrast_id, same, after | 3, 100, resource_text(328));
    bias_slider = new correction_slider_class(this, bias_id, same, after | 3, 100, resource_text(329));
    // Only the bias slider runs from −1 to 1; the others keep the slider's own range.
    bias_slider->set_range(-1.0f, 1.0f);
    keep_saturation_button =
        new correction_bool_button_class(this, keep_saturation_id, same, after | 1, 100, 0, resource_text(972));
    // One graph column per tone point.
    graph = new correction_graph_class(this, 0, 54, after | 5, correction_graph_points, 66);
    strip_box = new correction_image_box_class(this, strip_id, 54, after | 5, correction_strip_width,
                                               correction_strip_height);
    color_slider = new correction_slider_class(this, color_id, 110, 173, 50, resource_text(331));
    highlight_disk = new correction_color_disk_class(this, highlight_id, 6, 64);
    mid_disk = new correction_color_disk_class(this, mid_id, same, after | 2);
    shadow_disk = new correction_color_disk_class(this, shadow_id, same, after | 2);
    link_button = new correction_bool_button_class(this, link_id, 5, 187, 44, 0, resource_text(332));
    default_button = new correction_push_button_class(this, default_id, after | 2, same, 58, 0, resource_text(330));
    revert_button = new correction_push_button_class(this, revert_id, after | 2, same, 43, 0, resource_text(211));
    load_button = new correction_push_button_class(this, load_id, after | 2, same, 43, 0, resource_text(205));
    save_button = new correction_push_button_class(this, save_id, after | 2, same, 43, 0, resource_text(206));
    before_box = new correction_image_box_class(this, before_id, 200, 4, c, c);
    new static_text_class(this, 0, 212, after | 1, 50, 15, resource_text(333));
    after_box = new correction_image_box_class(this, after_id, 200, after | 1, c, c);
    new static_text_class(this, 1, 212, after | 1, 50, 15, resource_text(334));
    // The three pictures take neither clicks nor dropped files.
    for (correction_image_box_class* box : {strip_box, before_box, after_box}) {
        box->clickable = 0;
        box->set_accepts_files(false);
    }
    strip_box->set_enabled(0);
    // Revert stays disabled until the first snapshot.
    revert_button->set_enabled(0);
}

void create_correction_window()
{
    // The old window is deleted and its table entry cleared before the new one is made, so the
    // entry never names a deleted window.
    delete tool_window_table[correction_entry];
    tool_window_table[correction_entry] = nullptr;
    auto* window = new correction_window_class;
    correction_window = window;
    tool_window_table[correction_entry] = window;
    window->set_client_size(281, 203, 0);
    window->set_title(resource_text(327));
    // The previews take their size from a ktoffscreen_class(126), the same kind draw_before copies
    // from, so the two match.
    window->correction_preview_size = ktoffscreen_class(126).width;
    window->build_controls();
    window->revert_copy.good = false;
    place_tool_window(window);
}
