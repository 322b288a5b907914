/*
 * Renders a mapping layer's look on a shaded preview sphere on a separate thread and shows it in
 * an image box. request_layer_preview picks the active surface's current layer and its base
 * colour. request stops any rendering under way, bumps latest_, wakes the thread and waits until
 * the layer has been copied into a layer_preview_request. The thread works pixel by pixel through
 * color_layer_preview_pixel and queues a hand_over_action, which on the user-interface thread
 * shows the result only if its sequence is still latest_.
 */
#include "toolwindows/layer_preview.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/image_box_class.h"
#include "platform/offscreen_class.h"
#include "platform/program_state.h"
#include "platform/window_class.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/noise_functions.h"
#include "scene/pattern_previews.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/solid_textures.h"
#include "scene/texture_class.h"
#include "toolwindows/mapping_layers.h"
#include "toolwindows/preview_sphere_table.h"

namespace {

// The light comes from the upper right front; the bump highlight uses its half-way vector with the
// view direction (0,0,1).
const vec3 preview_light = vec3(1.0f, 1.0f, 1.0f).normalized();

// Table V: the pattern's bump vector at the point; false for a pattern
// without one.
bool bump_vector(const layer_preview_request& r, vec3& v)
{
    const vec3& p = r.point;
    switch (r.pattern) {
    // Each pattern samples the point at its own scale (stripes ×2, marble ×0.2, woody and log
    // ×0.05); wave and ocean take weight as an argument instead of scaling the result.
    case pattern_kind_stripe: v = r.weight * solid_texture_stripes_vector(p * 2.0f, r.projection, 0.0f); return true;
    case pattern_kind_check: v = r.weight * solid_texture_checker_vector(p * 2.0f, r.projection, 0.0f); return true;
    case pattern_kind_spotted: v = r.weight * noise_vector(p * 0.3f); return true;
    case pattern_kind_marble:
        v = r.weight * solid_texture_marble_vector(p * 0.2f, r.turbulence, r.projection, 0.002f);
        return true;
    case pattern_kind_woody:
        v = r.weight * solid_texture_woody_vector(p * 0.05f, r.turbulence, r.projection, 0.002f);
        return true;
    case pattern_kind_log:
        v = r.weight * solid_texture_log_vector(p * 0.05f, r.turbulence, r.projection, 0.002f);
        return true;
    case pattern_kind_wave:
        v = solid_texture_wave_vector(vec3(0.0f, 0.0f, 1.0f), p, r.weight, 2.0f, r.turbulence, 0.0f);
        return true;
    case pattern_kind_ocean:
        v = solid_texture_ocean_vector(r.weight * 0.5f, 1.0f, 4, r.turbulence, 0.0f, p * 0.3f);
        return true;
    case pattern_kind_cloud: v = r.weight * 0.5f * solid_texture_cloud_vector(p * 0.3f, 0.0f); return true;
    default: return false;
    }
}

// Table S: the pattern's value at the point (the ocean unscaled for the
// colour blends); false for a pattern without one.
bool scalar_value(const layer_preview_request& r, bool ocean_unscaled, float& l)
{
    const vec3& p = r.point;
    switch (r.pattern) {
    case pattern_kind_stripe: l = solid_texture_stripes(p * 2.0f, r.projection, 0.0f); return true;
    case pattern_kind_check: l = solid_texture_checker(p * 2.0f, 0.0f, r.projection); return true;
    case pattern_kind_spotted: l = solid_texture_spots(p * 0.3f, 0.0f, r.turbulence); return true;
    case pattern_kind_marble: l = solid_texture_marble(p * 0.2f, r.turbulence, r.projection, 0.002f); return true;
    case pattern_kind_woody: l = solid_texture_woody(p * 0.05f, r.turbulence, r.projection, 0.0f); return true;
    case pattern_kind_log: l = solid_texture_log(p * 0.05f, r.turbulence, r.projection, 0.0f); return true;
    case pattern_kind_wave: l = solid_texture_wave(vec3(0.0f, 0.0f, 1.0f), p, 2.0f, r.turbulence, 0.0f); return true;
    case pattern_kind_ocean:
        // The colour blends pass ocean_unscaled and sample the ocean at the point itself; trim
        // samples it at 0.3 of the point.
        l = solid_texture_ocean(1.0f, 4, r.turbulence, 0.0f, ocean_unscaled ? p : p * 0.3f);
        return true;
    case pattern_kind_cloud: l = solid_texture_cloud(p * 0.3f, 0.0f); return true;
    default: return false;
    }
}

// The environment's value for a reflected direction.
bool direction_value(const layer_preview_request& r, const vec3& direction, float& m)
{
    // Unlike the other two tables this samples a direction, with the layer's size, not a point on
    // the sphere.
    const pattern_eval_record record{direction, r.size, r.turbulence, r.projection};
    switch (r.pattern) {
    case pattern_kind_stripe: m = pattern_eval_stripes(record); return true;
    case pattern_kind_check: m = pattern_eval_checker(record); return true;
    case pattern_kind_spotted: m = pattern_eval_spotted(record); return true;
    case pattern_kind_marble: m = pattern_eval_marble(record); return true;
    case pattern_kind_woody: m = pattern_eval_woody(record); return true;
    case pattern_kind_log: m = pattern_eval_log(record); return true;
    case pattern_kind_wave: m = pattern_eval_wave(record); return true;
    case pattern_kind_ocean: m = pattern_eval_ocean(record); return true;
    case pattern_kind_cloud: m = pattern_eval_cloud(record); return true;
    default: return false;
    }
}

uint32_t channel_byte(float c)
{
    // Above 1 gives 255; the negated test sends negatives and NaN to 0; otherwise it rounds, so
    // 0.5 gives 127.5 + 0.5, truncated to 128.
    if (c > 1.0f)
        return 255;
    if (!(c >= 0.0f))
        return 0;
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

void layer_preview_request::fill(const mapping_class& layer, const rgb& base)
{
    pattern = layer.pattern_kind;
    attribute = layer.attribute_kind;
    // The pattern indexes the per-pattern projections only when in range; any other kind gets
    // projection 0.
    projection = pattern >= 0 && pattern < pattern_kind_count ? layer.projections[pattern] : 0;
    weight = layer.weight;
    turbulence = layer.turbulence;
    size = layer.mapping_size;
    flip = layer.flip;
    light = preview_light;
    base_color = base;
    layer_color = layer.mapping_color;
}

rgb color_layer_preview_pixel(layer_preview_request& r, int32_t column, int32_t row)
{
    const preview_sphere_record& e = preview_sphere_at(row, column);
    // Columns and rows 0..73 map to -1..1 with y up: column 0 gives x = -1, row 0 gives y = 1, row
    // 73 gives y = -1.
    const float x = 2.0f * float(column) / 73.0f - 1.0f;
    const float y = 1.0f - 2.0f * float(row) / 73.0f;
    r.point = vec3(x, y, e.z);
    // Inside, the normal is the point itself; outside it is the zero vector, so a bump there shows
    // the bump vector alone and the reflection below points straight back along (0,0,-1).
    r.normal = e.inside ? r.point : vec3();
    rgb c = rgb_white;
    bool shade = true;  // steps 3 and 4 follow
    switch (r.attribute) {
    case attribute_kind_bump: {
        vec3 v;
        if (!bump_vector(r, v))
            break;
        if (r.flip)
            v = -v;
        // The bump vector tilts the normal; light is 80% Lambert plus 20% ambient, so d = 0.5
        // gives 0.6 of the base colour and a side facing away keeps 0.2.
        const vec3 n = (v + r.normal).normalized();
        const float d = vec3_dot(n, r.light);
        c = r.base_color * (d > 0.0f ? 0.8f * d + 0.2f : 0.2f);
        // The highlight comes from the half-way vector of light and view, sharpened by the power
        // 32 and added as white; shade is cleared so the sphere's own diffuse term is not applied
        // again.
        const float h = vec3_dot(n, (r.light + vec3(0.0f, 0.0f, 1.0f)).normalized());
        if (h > 0.0f) {
            const float spot = std::pow(h, 32.0f);
            c += rgb(spot, spot, spot);
        }
        shade = false;
        break;
    }
    case attribute_kind_trim: {
        c = r.base_color;
        float l = 0.0f;
        if (!scalar_value(r, false, l))
            break;
        // Trim cuts the surface away where weight exceeds the pattern value (1 - value when
        // flipped); a cut pixel is black and unshaded, the rest keeps the shaded base colour.
        if (r.weight > (r.flip ? 1.0f - l : l)) {
            c = rgb_black;
            shade = false;
        }
        break;
    }
    case attribute_kind_environment: break;
    case attribute_kind_diffuse:
    case attribute_kind_specular_1:
    case attribute_kind_specular_2:
    case attribute_kind_reflection:
    case attribute_kind_transparency:
    case attribute_kind_glow:
    case attribute_kind_back_light: {
        float l = 0.0f;
        // A pattern value of 0.5 with weight 0.8 gives f = 0.4 of the layer colour (0.6 when
        // flipped); a pattern without a value gives f = 0, or 1 when flipped.
        float f = scalar_value(r, true, l) ? l * r.weight : 0.0f;
        if (r.flip)
            f = 1.0f - f;
        f = std::clamp(f, 0.0f, 1.0f);
        c = f * r.layer_color + (1.0f - f) * r.base_color;
        break;
    }
    default: break;
    }
    if (shade) {
        // Only inside the sphere does its diffuse term darken the colour.
        if (e.inside)
            c *= e.diffuse;
        if (r.attribute == attribute_kind_environment) {
            const vec3& n = r.normal;
            // Reflects the view direction d = (0,0,-1) about the normal: d - 2(d·n)n works out to
            // (2nz·nx, 2nz·ny, -1 + 2nz·nz).
            const float k = -2.0f * n.z;
            const vec3 reflected(-k * n.x, -k * n.y, -1.0f - k * n.z);
            float m = 0.0f;
            if (direction_value(r, reflected, m)) {
                m *= r.weight;
                if (r.flip)
                    m = 1.0f - m;
                // The environment colour replaces the shaded white outright, so the sphere's
                // diffuse darkening does not carry into it.
                c = m * r.layer_color;
            }
        }
    }
    // Only the upper bound is applied here; channel_byte turns negatives into 0.
    return rgb(std::min(c.x, 1.0f), std::min(c.y, 1.0f), std::min(c.z, 1.0f));
}

uint32_t layer_preview_pixel_value(const rgb& color)
{
    // Opaque alpha with red in bits 16 to 23: rgb(1, 0.5, 0) packs to 0xFFFF8000.
    return 0xFF000000u | channel_byte(color.x) << 16 | channel_byte(color.y) << 8 | channel_byte(color.z);
}

// ---- The thread

// Runs on the user-interface thread: shows what the thread made, unless a
// newer request came since or the thread has gone.
class preview_thread_class::hand_over_action : public window_class::action_class {
public:
    hand_over_action(preview_thread_class* thread, uint32_t sequence, shown what, const uint32_t* pixels)
        : thread_(thread), sequence_(sequence), what_(what)
    {
        // The thread's image buffer is reused by the next request, so the pixels are copied now;
        // without pixels the copy stays all zero.
        if (pixels)
            std::memcpy(pixels_, pixels, sizeof pixels_);
    }

    void run(window_class*) override
    {
        preview_thread_class* thread = thread_;
        // Checked in this order so that a destroyed thread, which is no longer
        // layer_preview_thread, is not read; an older sequence means a newer request has
        // superseded this result.
        if (layer_preview_thread != thread || thread->latest_.load() != sequence_)
            return;
        image_box_class* box = thread->box;
        switch (what_) {
        case shown::disabled: box->set_enabled(0); break;
        case shown::empty: box->hold_picture(nullptr); break;
        case shown::layer_picture: {
            mapping_class* layer = current_surface_layer();
            box->hold_picture(layer && layer->pattern_kind == pattern_kind_image ? layer->mapping_image.get()
                                                                                 : nullptr);
            break;
        }
        case shown::rendering: {
            auto* picture = new offscreen_class(size, size, 32);
            picture->put_pixels(0, 0, size, size, pixels_);
            box->hold_picture(picture);
            break;
        }
        }
        box->invalidate(false);
        ++thread->handed_over;
    }

private:
    preview_thread_class* thread_;
    uint32_t sequence_;
    shown what_;
    uint32_t pixels_[size * size] = {};
};

preview_thread_class::preview_thread_class(window_class* window, image_box_class* box)
    : ktthread_class("preview", 0, true), box(box), window(window)
{
    request_semaphore.create_semaphore();
    copied_semaphore.create_semaphore();
    idle_semaphore.create_semaphore();
}

preview_thread_class::~preview_thread_class()
{
    // Stopping needs the thread idle first; stop_flag then makes the wait at request_semaphore,
    // once woken, return instead of serving.
    if (started_) {
        cancel();
        stop_flag = 1;
        request_semaphore.release_semaphore();
        join();
    }
    request_semaphore.close();
    copied_semaphore.close();
    idle_semaphore.close();
    // Clearing the global makes this thread's queued hand-over actions drop out.
    if (layer_preview_thread == this)
        layer_preview_thread = nullptr;
}

void preview_thread_class::start()
{
    if (started_)
        return;
    started_ = true;
    resume();
}

void preview_thread_class::request(const rgb& colour, const mapping_class* requested)
{
    if (!started_)
        return;
    cancel();
    base_color = colour;
    layer = requested;
    shutting_down_ = program_state.shutting_down != 0;
    latest_.store(latest_.load() + 1);
    request_semaphore.release_semaphore();
    // Waiting until the thread has copied the request means layer is only read while this thread
    // waits, and a second request cannot overwrite base_color and layer under it.
    copied_semaphore.wait("txt", 359);
    // The thread has left its idle point, so the next cancel must wait for it again.
    known_idle_ = false;
}

void preview_thread_class::cancel()
{
    // The thread passes its waiting point once per request: a second wait
    // without a request between would never end.
    if (!started_ || known_idle_)
        return;
    cancel_flag = 1;
    idle_semaphore.wait("txt", 364);
    known_idle_ = true;
}

void preview_thread_class::hand_over(shown what, const uint32_t* pixels)
{
    // serving_ tags the result with the request it was made for.
    if (window)
        window->queue_action(new hand_over_action(this, serving_, what, pixels));
}

void preview_thread_class::run()
{
    for (;;) {
        // Announces the idle point once per loop; cancel consumes it.
        idle_semaphore.release_semaphore();
        request_semaphore.wait("txt", 305);
        if (stop_flag)
            return;
        cancel_flag = 0;
        // This equals the sequence of the request just woken for, since request does not return
        // before copied_semaphore is released.
        serving_ = latest_.load();
        if (shutting_down_ || !layer) {
            copied_semaphore.release_semaphore();
            hand_over(shown::disabled, nullptr);
            continue;
        }
        if (layer->pattern_kind == pattern_kind_none || layer->pattern_kind == pattern_kind_image) {
            const shown what = layer->pattern_kind == pattern_kind_none ? shown::empty : shown::layer_picture;
            copied_semaphore.release_semaphore();
            hand_over(what, nullptr);
            continue;
        }
        layer_preview_request request;
        request.fill(*layer, base_color);
        copied_semaphore.release_semaphore();
        bool cancelled = false;
        // cancel_flag is checked once per row, so cancel waits at most one row plus the loop back
        // to the idle release.
        for (int32_t row = 0; row < size && !cancelled; ++row) {
            if (cancel_flag) {
                cancelled = true;
                break;
            }
            for (int32_t column = 0; column < size; ++column)
                image[row * size + column] =
                    layer_preview_pixel_value(color_layer_preview_pixel(request, column, row));
        }
        // The second check drops a result cancelled during the last row.
        if (!cancelled && !cancel_flag)
            hand_over(shown::rendering, image);
    }
}

// ---- Requests

rgb layer_preview_base_color(const texture_class& surface, const mapping_class& layer, const shape_class* shape)
{
    // The colour the layer blends over: diffuse uses the shape's base colour scaled by
    // base_color_value, or white without a shape; environment gets black.
    switch (layer.attribute_kind) {
    case attribute_kind_diffuse:
        return shape ? shape->base_color * base_color_value(shape) : rgb_white;
    case attribute_kind_specular_1: return surface.specular_color;
    case attribute_kind_specular_2: return surface.specular_color_2;
    case attribute_kind_reflection: return surface.reflection_color;
    case attribute_kind_transparency: return surface.transparency_color;
    case attribute_kind_environment: return rgb_black;
    case attribute_kind_glow: return surface.glow_color;
    case attribute_kind_back_light: return surface.back_light_color;
    default: return rgb_white;
    }
}

void request_layer_preview()
{
    preview_thread_class* thread = layer_preview_thread;
    if (!thread)
        return;
    figure_class* figure = active_figure();
    texture_class* surface = figure ? active_surface() : nullptr;
    // Only a layer in the list: the index may stand one past the end.
    mapping_class* layer = surface ? surface->layers.at(surface->current_layer) : nullptr;
    // Without a layer the thread still gets a request, which shows the box disabled.
    if (!layer) {
        thread->request(rgb_white, nullptr);
        return;
    }
    thread->request(layer_preview_base_color(*surface, *layer, figure->first_selected()), layer);
}
