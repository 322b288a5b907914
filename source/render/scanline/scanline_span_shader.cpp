/*
 * Computes the colour of one pixel in the smooth scan-line pass. color_at walks the ring of spans
 * covering the pixel, using nearest_from to pull the nearest unvisited span forward each time. For
 * each span it updates a per-pixel copy of the boolean states, lets surface_source pick the
 * polygon whose surface paints the crossing, and shades that polygon with lit_color, which runs
 * the surface stack and hit-point evaluation with every light visible. Colours accumulate through
 * the product of the transparencies in front. The walk stops at the first opaque surface, and
 * whatever still transmits receives the background.
 */
#include "render/scanline/scanline_span_shader.h"

#include "foundation/vec4.h"
#include "render/converter/surface_mapping_sample.h"
#include "render/converter/surface_sample_list.h"
#include "render/converter/surface_stack.h"
#include "render/raytrace/surface_parameters.h"
#include "render/renderer_class.h"
#include "render/scanline/active_polygon.h"
#include "render/scanline/evaluate_polygon_mapping.h"
#include "render/scanline/screen_polygon.h"
#include "render/shading/background_color.h"
#include "render/shading/hit_point_evaluation.h"
#include "render/shading/hit_surface.h"
#include "scene/camera_class.h"
#include "scene/figure_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/texture_class.h"

namespace {

// Colour components below this count as zero when transparency and transmission are tested.
constexpr float least = 0.0002f;

bool any_present(const rgb& c)
{
    // True when any component reaches least. For example, transparency (0.0001, 0, 0) counts as
    // opaque.
    return c.x >= least || c.y >= least || c.z >= least;
}

// The scan-line method casts no shadows: every light is fully visible.
rgb fully_visible(void*, int32_t)
{
    return rgb_white;
}

}  // namespace

scanline_span_shader::scanline_span_shader(renderer_class& renderer, const csg_state_list& states,
                                           const mat4& pixel_inverse)
    : renderer_(renderer),
      figure_(*renderer.figure),
      setting_(renderer.setting),
      states_(states),
      walk_states_(states),
      pixel_inverse_(pixel_inverse),
      shading_(make_shading_context(renderer))
{
    shading_.pixel_footprint = renderer.pixel_footprint;
    // The projection is parallel when the camera is distant, or, with no camera, when the eye's
    // fourth component is 0.
    parallel_ = renderer.camera ? renderer.camera->distant != 0 : renderer.eye[3] == 0.0;
    eye_.set_from_doubles(renderer.eye[0], renderer.eye[1], renderer.eye[2]);
    if (setting_.radiosity) {
        const float scale = figure_.radiosity.scale_value;
        // With radiosity, emitted colours are scaled by 40000 over the radiosity scale, or by 1
        // when that scale is 0, and the background scale follows the radiosity scale. Without
        // radiosity both factors stay 1.
        light_scale_ = scale != 0.0f ? 40000.0f / scale : 1.0f;
        background_scale_ = scale * 0.000033333333333333335f;
    }
}

vec3 scanline_span_shader::unproject(double x, double y, double depth) const
{
    const vec4 p = transform_homogeneous(vec4(float(x), float(y), float(depth), 1.0f), pixel_inverse_);
    return {p.x, p.y, p.z};
}

vec3 scanline_span_shader::view_direction(int32_t x, int32_t y) const
{
    // Under parallel projection eye_ holds a direction, so every pixel looks along its negation.
    if (parallel_)
        return (-eye_).normalized();
    // Under perspective the view runs from the eye through the pixel's point at depth -0.5.
    return (unproject(x, y, -0.5) - eye_).normalized();
}

vec3 scanline_span_shader::background_direction(int32_t x, int32_t y, const vec3& view) const
{
    vec3 d;
    if (parallel_) {
        // The difference of two points on the pixel's line, at depths -0.5 and -1.0, gives its
        // direction.
        d = unproject(x, y, -0.5) - unproject(x, y, -1.0);
    } else {
        // Depth 0 lies infinitely far: the point is a direction (w = 0).
        const auto& m = pixel_inverse_.m;
        const float fx = float(x), fy = float(y);
        // At depth 0 the third matrix row drops out. The x, y and z of the result are used without
        // a divide.
        d = {fx * m[0][0] + fy * m[1][0] + m[3][0], fx * m[0][1] + fy * m[1][1] + m[3][1],
             fx * m[0][2] + fy * m[1][2] + m[3][2]};
        // A homogeneous direction may come out reversed.
        if (vec3_dot(d, view) < 0.0f)
            d = -d;
    }
    return d.normalized();
}

// One selection-sort step on the circular doubly linked ring. It scans from `from` up to the head
// for the smallest depth, then unlinks that node and splices it just before `from`. Repeated calls
// on the returned node's ring_next therefore visit spans in increasing depth. Only a strictly
// smaller depth replaces best, so ties keep the earlier node. Example: depths 5, 2, 7 with from at
// 5 return 2, which now sits ahead of 5.
active_polygon* scanline_span_shader::nearest_from(active_polygon& ring, active_polygon* from)
{
    if (from == &ring)
        return nullptr;
    active_polygon* best = from;
    for (active_polygon* p = from->ring_next; p != &ring; p = p->ring_next)
        if (p->depth < best->depth)
            best = p;
    if (best != from) {
        // Selection step: the nearest moves in front of the unvisited rest.
        best->ring_previous->ring_next = best->ring_next;
        best->ring_next->ring_previous = best->ring_previous;
        best->ring_previous = from->ring_previous;
        best->ring_next = from;
        from->ring_previous->ring_next = best;
        from->ring_previous = best;
    }
    return best;
}

const screen_polygon* scanline_span_shader::surface_source(const screen_polygon& own) const
{
    const shape_class* shape = own.shape;
    // A shape with render flag bit 2 set, or a walk with no boolean states, paints with its own
    // polygon.
    if (!shape || (shape->render_flags & 2) || walk_states_.size() == 0)
        return &own;
    for (int32_t i = 0; i < walk_states_.size(); ++i) {
        const csg_state_entry& e = walk_states_.entry(i);
        if (!e.inside || !e.shape)
            continue;
        const int32_t code = e.shape->boolean_code;
        // The first inside entry whose shape has code 9, or code 10 and contains this shape,
        // supplies the polygon through which that entry was entered.
        if (code == 9 || (code == 10 && shape->is_within(e.shape))) {
            const auto* source = static_cast<const screen_polygon*>(e.entering_element);
            if (!source)
                return &own;
            // The climb follows head links up to a polygon that has no head or is its own head.
            while (source->head && source->head != source)
                source = source->head;
            return source;
        }
    }
    return &own;
}

bool scanline_span_shader::lit_color(const screen_polygon& polygon, const vec3& point, const vec3& view,
                                     const vec3& normal, rgb& color, rgb& transparency) const
{
    shape_class* shape = polygon.shape;
    if (!shape)
        return false;
    surface_parameters parameters;
    evaluate_polygon_mapping(polygon.mapping, polygon.plane, point, parameters);
    surface_mapping_sample mapping;
    // The mapping's u and v reach the surface stack only when the polygon mapping produced them.
    mapping.parameters = (parameters.flags & surface_parameters_uv) ? &parameters.u : nullptr;
    surface_sample_list samples;
    bool apply = true;
    vec3 texture_point = point;
    const float distance = parallel_ ? 1.0f : vec3_distance(point, eye_);
    // The filter width grows with the distance from the eye. Under parallel projection the
    // distance is taken as 1.
    float filter_width = shading_.pixel_footprint * distance;
    surface_stack(&figure_, shape, apply, texture_point, filter_width, &mapping, shape->base_color,
                  base_color_value(shape), samples);
    // No samples means the point has no surface, and the caller skips the span.
    if (samples.empty())
        return false;

    hit_surface surface;
    blend_hit_surfaces(surface, samples);
    shading_hit hit;
    hit.radiosity_patch = polygon.radiosity_face;
    hit.thread = 0;
    hit.bump_amplitude = 1.0f;
    const texture_class* first = samples[0].surface;
    const shape_class* owner = find_surface_owner(shape);
    const part_class* frame_part = owner ? as_part(owner->parent()) : nullptr;
    // The texture space of the part owning the surface applies only when the first surface has a
    // texture transformation.
    if (first && first->texture_transformation() && frame_part)
        hit.texture_space = &frame_part->texture_space_matrix;
    hit.shadows = setting_.show_shadow;
    hit.distance = -1.0f;
    hit.samples = &samples;
    hit.surface = &surface;
    hit.parameters = &parameters;
    hit.view = view;
    hit.geometric_normal = normal;
    hit.point = point;
    hit.texture_point = texture_point;
    hit.normal = normal;
    // The visibility callback always answers white, so no light is ever blocked here.
    color = evaluate_hit_point(shading_, hit, light_visibility_source{fully_visible, nullptr});
    transparency = surface.transparency_color;
    return true;
}

span_color scanline_span_shader::color_at(active_polygon& ring, int32_t x, int32_t y)
{
    span_color out;
    rgb color = rgb_black;
    rgb transmission = rgb_white;
    bool hit = false;
    bool opaque = false;
    float first_depth = 0.0f;
    // Toggles during the walk change walk_states_, so each pixel starts again from the frame's
    // states.
    walk_states_ = states_;
    const vec3 view = view_direction(x, y);

    // next is the first unvisited node. After nearest_from splices the nearest span before it,
    // that span's ring_next is again the old next.
    active_polygon* next = ring.ring_next;
    while (!opaque) {
        active_polygon* span = nearest_from(ring, next);
        if (!span)
            break;
        next = span->ring_next;
        const screen_polygon& polygon = *span->polygon;

        // Boolean parts: a crossing off the combined solid only changes the state.
        const shape_class* shape = polygon.shape;
        const int32_t index = shape ? shape->boolean_index : -1;
        const bool listed = index >= 0 && index < walk_states_.size();
        if (listed) {
            const csg_state_entry& entry = walk_states_.entry(index);
            const int32_t code = entry.shape ? entry.shape->boolean_code : 0;
            // Hidden boolean entries, and shapes with code 2 or 6, never paint. The crossing only
            // toggles the state and the walk goes on.
            if (!walk_states_.is_visible(index) || code == 2 || code == 6) {
                walk_states_.toggle_from(index, nullptr, const_cast<screen_polygon*>(&polygon));
                continue;
            }
        }

        // The surface source is looked up before the toggle below, so it sees the states in front
        // of this crossing.
        const screen_polygon& source = *surface_source(polygon);
        // Behind a visible surface the walk has entered or left its solid too
        // (as a ray tracer's refracted ray has), or a transparent boolean
        // shape would show the faces it hides.
        if (listed)
            walk_states_.toggle_from(index, nullptr, const_cast<screen_polygon*>(&polygon));
        const vec3 normal = span->normal.normalized();
        if (polygon.light) {
            // Smooth polygons are turned to the eye, so the view always meets
            // the normal head on: a light faces the viewer when it does, and
            // shows its colour unless its shape is flipped (as ray-traced).
            const int32_t facing = vec3_dot(view, normal) < 0.0f ? 1 : 0;
            // facing is 1 when the view runs against the normal. The emitted colour shows only
            // when facing differs from flipped: for example, facing 1 with flipped false gives
            // emitted times light_scale_. A light replaces the colour gathered so far rather than
            // adding to it, and it does not end the walk.
            if (facing == int32_t(polygon.flipped))
                color = rgb_black;
            else
                color = polygon.emitted * light_scale_;
            hit = true;
            continue;
        }

        const vec3 point = unproject(x, y, span->depth);
        rgb lit, transparency;
        if (!lit_color(source, point, view, normal, lit, transparency))
            continue;
        hit = true;
        // A surface with no transparency component present ends the walk once its colour has been
        // added.
        if (!any_present(transparency))
            opaque = true;
        // Each lit colour is weighted by what the surfaces in front transmit. For example, a front
        // transparency of (0.5, 0.5, 0.5) halves the next layer's colour.
        color += vec3_multiply(lit, transmission);
        // Depth 0 marks first_depth as unset, so it takes the first nonzero depth of a lit span.
        if (first_depth == 0.0f && span->depth != 0.0)
            first_depth = float(span->depth);
        if (any_present(transparency))
            transmission = vec3_multiply(transmission, transparency);
    }

    if (opaque) {
        out.alpha = 1.0f;
        if (setting_.render_transparency)
            color = rgb_black;
    } else {
        // Alpha is one minus a 0.3/0.5/0.2 weighting of the transmission. For example,
        // transmission (1, 1, 1) gives alpha 0, and (0.5, 0.5, 0.5) gives 0.5.
        out.alpha = setting_.transparency_affects_alpha
                        ? 1.0f - (0.3f * transmission.x + 0.5f * transmission.y + 0.2f * transmission.z)
                        : 1.0f;
        // The background shows through an empty pixel when show_background is set, and behind hit
        // surfaces when reflect_background is set. In both cases it is weighted by the
        // transmission and background_scale_.
        if (any_present(transmission) &&
            ((!hit && setting_.show_background) || (hit && setting_.reflect_background)))
            color += vec3_multiply(transmission, background_color(background_direction(x, y, view), figure_,
                                                                  shading_.pixel_footprint, -1)) *
                     background_scale_;
        // In a transparency render an opaque pixel becomes black, and any other pixel becomes its
        // transmission.
        if (setting_.render_transparency)
            color = transmission;
    }
    out.color = color;
    out.depth = hit ? first_depth : 0.0f;
    return out;
}
