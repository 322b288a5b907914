#pragma once
// The colour of one pixel of the scan-line pass in smooth mode: the spans
// covering it, walked front to back through the boolean parts, each lit
// surface added through the transparency of those in front, then the
// background behind whatever lets light through.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/rgb.h"
#include "render/shading/shading_context.h"
#include "scene/csg_state_list.h"

struct active_polygon;
class figure_class;
class renderer_class;
struct rendering_settings_record;
struct screen_polygon;

struct span_color {
    rgb color;
    float alpha = 0.0f;
    float depth = 0.0f;  // of the first hit; 0 when nothing was hit
};

class scanline_span_shader {
public:
    // pixel_inverse takes a pixel (x, y, depth) of the pass back into the world.
    scanline_span_shader(renderer_class& renderer, const csg_state_list& states, const mat4& pixel_inverse);

    // The spans of the ring (a head node) at pixel (x, y); the ring is left
    // ordered by depth as far as the walk went.
    span_color color_at(active_polygon& ring, int32_t x, int32_t y);

    // The world point of pixel (x, y) at the depth.
    vec3 unproject(double x, double y, double depth) const;

private:
    // The nearest span from `from` on is moved there; answers it (null at the head).
    static active_polygon* nearest_from(active_polygon& ring, active_polygon* from);
    // The polygon whose surface paints a visible crossing of `own`.
    const screen_polygon* surface_source(const screen_polygon& own) const;
    // The lit colour of the polygon at the point, with the blended
    // transparency; false when the point has no surface (trimmed away).
    bool lit_color(const screen_polygon& polygon, const vec3& point, const vec3& view, const vec3& normal,
                   rgb& color, rgb& transparency) const;
    vec3 view_direction(int32_t x, int32_t y) const;
    vec3 background_direction(int32_t x, int32_t y, const vec3& view) const;

    renderer_class& renderer_;
    figure_class& figure_;
    const rendering_settings_record& setting_;
    const csg_state_list& states_;
    csg_state_list walk_states_;  // the frame's states, copied for each pixel
    mat4 pixel_inverse_;
    shading_context shading_;
    bool parallel_ = false;
    vec3 eye_;  // the eye point, or the viewing direction of a parallel camera
    float light_scale_ = 1.0f;       // emitted colours with radiosity
    float background_scale_ = 1.0f;  // the background with radiosity
};
