/*
 * Finds the surfaces that apply at a point of a shape and runs their mapping layers there.
 * surface_stack takes the scene lock on the main thread. stack_unlocked then finds the surface
 * owner, carries the point into texture space when asked, and loops. In each pass,
 * build_blend_list makes one entry or two morph-weighted ones. evaluate_blend_list tests the trim
 * layers first, which empties the result, and otherwise blends each entry's channels through its
 * layers. A key colour on the first entry sends the search on to the next surface owner above, and
 * the default surface ends that climb.
 */
#include "render/converter/surface_stack.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/ktthread_class.h"
#include "foundation/lock_guard.h"
#include "foundation/mat4.h"
#include "render/converter/surface_mapping_sample.h"
#include "render/converter/surface_sample_list.h"
#include "scene/child_range.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/part_class.h"
#include "scene/shape_edits.h"
#include "scene/shape_geometry_helpers.h"
#include "scene/solid_textures.h"
#include "scene/texture_class.h"

namespace {

// What evaluate_blend_list tells stack_unlocked: keep the entries, keep none, or climb to the next
// surface owner above.
enum evaluation_result { shows_parent = 0, shown = 1, trimmed = 2 };

constexpr float two_pi = 2.0f * 3.1415927f;

// A morph target taken as a key only for being first or last can have no surface of its own; it
// takes the default surface.
texture_class* own_surface_or_default(const shape_class* shape)
{
    return shape->surface ? shape->surface.get() : default_surface();
}

// Only kinds that surface_pattern_scale gives a positive scale are procedural, so the image kind
// and unknown kinds are not.
bool is_procedural(int32_t kind)
{
    return surface_pattern_scale(kind) > 0.0f;
}

// The pattern of the layer's kind at the scaled point.
float pattern_value(const figure_class* figure, const mapping_class& layer, const vec3& p, float width)
{
    // Waves move with the figure's second animation value, as their bumps do.
    const float phase = ((figure ? figure->animation_values[1] : 0.0f) + layer.phase) * two_pi;
    // Each kind keeps its own axis choice, read from projections at the kind's index.
    const int32_t axis = layer.projections[layer.pattern_kind];
    const float t = layer.turbulence;
    switch (layer.pattern_kind) {
    case pattern_kind_stripe:
        return solid_texture_stripes(p, axis, width);
    case pattern_kind_check:
        return solid_texture_checker(p, width, axis);
    case pattern_kind_spotted:
        return solid_texture_spots(p, width, t);
    case pattern_kind_marble:
        return solid_texture_marble(p, t, axis, width);
    case pattern_kind_woody:
        return solid_texture_woody(p, t, axis, width);
    case pattern_kind_log:
        return solid_texture_log(p, t, axis, width);
    case pattern_kind_wave:
        return solid_texture_wave(vec3(), p, 1.0f, t, phase);
    case pattern_kind_ocean:
        return solid_texture_ocean(1.0f, 4, t, phase, p);
    case pattern_kind_cloud:
        return solid_texture_cloud(p, width);
    // Kinds outside the list give 0, but only kinds with a positive scale are procedural, so none
    // of them reaches this switch.
    default:
        return 0.0f;
    }
}

// The layer's pattern at p for a size product: the point in the layer's
// space scaled by k / size, the offset on its second coordinate for kinds
// 3 to 7, the filter width scaled alike.
float layer_pattern_at(const figure_class* figure, const mapping_class& layer, const vec3& p, float filter_width,
                       float size)
{
    // For a stripe layer with a size product of 2, the scale is 0.01 / 2 = 0.005: a point at x =
    // 100 becomes 0.5, and a filter width of 4 becomes 0.02.
    const float scale = surface_pattern_scale(layer.pattern_kind) / size;
    vec3 q = transform_point(p, layer.matrix) * scale;
    // The offset is added after scaling, so it is in the pattern's own units and not the shape's.
    if (layer.pattern_kind >= pattern_kind_check && layer.pattern_kind <= pattern_kind_log)
        q.y += layer.phase;
    return pattern_value(figure, layer, q, filter_width * scale);
}

float size_product(const mapping_class& layer)
{
    // Both callers pass over a layer whose product is zero or below.
    return layer.mapping_size * layer.mapping_scale;
}

// A layer of the entry's surface at the index, on the trim channel, of the kind.
const mapping_class* trim_layer_at(const surface_sample& entry, int32_t index, int32_t kind)
{
    // An entry without a surface, or with too few layers, has no match and drops out of the share.
    if (!entry.surface)
        return nullptr;
    const mapping_layer_list& layers = entry.surface->layers;
    if (index >= layers.count)
        return nullptr;
    const mapping_class& layer = layers[index];
    // Layers match by index, so entries share a trim layer only where their surfaces list the same
    // kind at the same place.
    return layer.attribute_kind == attribute_kind_trim && layer.pattern_kind == kind ? &layer : nullptr;
}

bool trims(const figure_class* figure, const surface_sample_list& list, const vec3& p, float filter_width,
           surface_mapping_sample* sample, surface_stack_report& report)
{
    // Only the first entry's layers are walked; evaluate_blend_list has already checked that its
    // surface is set.
    const texture_class& first = *list[0].surface;
    for (int32_t i = 0; i < first.layers.count; ++i) {
        const mapping_class& layer = first.layers[i];
        if (layer.attribute_kind != attribute_kind_trim)
            continue;
        const bool procedural = is_procedural(layer.pattern_kind);
        // An image layer without a picture does nothing.
        if (!procedural && !(layer.pattern_kind == pattern_kind_image && layer.mapping_image))
            continue;
        // This is set before any share is worked out, so a layer that is skipped further down
        // still counts as reading the point.
        report.point_read = true;
        // The entries' matching layers share out the amount (and the size).
        float weights = 0.0f, size = 0.0f, amount = 0.0f;
        for (const surface_sample& entry : list) {
            const mapping_class* match = trim_layer_at(entry, i, layer.pattern_kind);
            if (!match || (!procedural && !match->mapping_image))
                continue;
            weights += entry.weight;
            size += entry.weight * size_product(*match);
            amount += entry.weight * match->weight;
        }
        // Weights that cancel would divide by zero: such a blend does not trim.
        if (weights == 0.0f)
            continue;
        // Entries weighted 0.8 and 0.2, with size products 10 and 20 and amounts 1 and 0, give a
        // size of 12 and an amount of 0.8.
        size /= weights;
        amount /= weights;
        float v;
        if (procedural) {
            // A size of zero or below (files can hold one) would scale the point by infinity.
            if (!(size > 0.0f))
                continue;
            // The pattern's kind, axis and matrix come from the first entry's layer; only the size
            // is blended.
            v = layer_pattern_at(figure, layer, p, filter_width, size);
        } else {
            rgb color;
            // When the lookup returns true, this layer is left out of the trim test.
            if (layer.look_up_image(figure, p, sample ? sample->parameters : nullptr, &color, nullptr,
                                    sample ? sample->frame : nullptr))
                continue;
            // The mean of the three channels. With an amount of 0.5, a v of 0.3 trims and a v of
            // 0.7 does not, unless flip turns 0.7 into 0.3.
            v = (color.x + color.y + color.z) / 3.0f;
        }
        // An amount of 0 never trims, also where a pattern leaves 0..1.
        if (amount > 0.0f && amount > (layer.flip ? 1.0f - v : v))
            return true;
    }
    // No trim layer cut the point; the first layer that cuts it ends the walk with true.
    return false;
}

// Only colour channels have a slot; apply_layers passes over layers whose attribute gives null.
rgb* channel_of(surface_sample& entry, int32_t attribute)
{
    switch (attribute) {
    case attribute_kind_diffuse:
        return &entry.base_color;
    case attribute_kind_specular_1:
        return &entry.specular_color;
    case attribute_kind_specular_2:
        return &entry.specular_color_2;
    case attribute_kind_reflection:
        return &entry.reflection_color;
    case attribute_kind_transparency:
        return &entry.transparency_color;
    case attribute_kind_glow:
        return &entry.glow_color;
    case attribute_kind_back_light:
        return &entry.back_light_color;
    default:
        return nullptr;  // bump, trim and environment act elsewhere
    }
}

void blend_channel(rgb& channel, const rgb& color, float weight)
{
    // A weight of 0.25 blending blue over red (1, 0, 0) gives (0.75, 0, 0.25); a pattern past 0..1
    // saturates at either end.
    weight = std::clamp(weight, 0.0f, 1.0f);
    channel = color * weight + channel * (1.0f - weight);
}

void apply_layers(const figure_class* figure, surface_sample& entry, const vec3& p, float filter_width,
                  surface_mapping_sample* sample, surface_stack_report& report)
{
    if (!entry.surface)
        return;  // no default surface before start-up
    const texture_class& surface = *entry.surface;
    // The other channels start again from the surface's colours on every call. The base colour and
    // diffuse value stay as add_entry set them, the owner's or a morph target's.
    entry.specular_color = surface.specular_color;
    entry.specular_color_2 = surface.specular_color_2;
    entry.reflection_color = surface.reflection_color;
    entry.transparency_color = surface.transparency_color;
    entry.glow_color = surface.glow_color;
    entry.back_light_color = surface.back_light_color;
    for (int32_t i = 0; i < surface.layers.count; ++i) {
        const mapping_class& layer = surface.layers[i];
        rgb* channel = channel_of(entry, layer.attribute_kind);
        if (!channel)
            continue;
        if (is_procedural(layer.pattern_kind)) {
            report.point_read = true;
            const float size = size_product(layer);
            // A size of zero or below (files can hold one) would scale the point by infinity.
            if (!(size > 0.0f))
                continue;
            // The weight is taken before the flip, so a flipped layer of weight 0.5 over a pattern
            // of 0.2 blends by 1 − 0.1 = 0.9.
            float weight = layer_pattern_at(figure, layer, p, filter_width, size) * layer.weight;
            if (layer.flip)
                weight = 1.0f - weight;
            blend_channel(*channel, layer.mapping_color, weight);
        } else if (layer.pattern_kind == pattern_kind_image && layer.mapping_image) {
            report.point_read = true;
            rgb color;
            if (layer.look_up_image(figure, p, sample ? sample->parameters : nullptr, &color, nullptr,
                                    sample ? sample->frame : nullptr))
                continue;
            // For an image, flip inverts the colour, and the layer weight stays as it is.
            if (layer.flip)
                color = rgb_white - color;
            blend_channel(*channel, color, layer.weight);
        }
    }
    // The intensities scale the channels only after every layer, so layer colours are scaled too;
    // the base colour is never scaled.
    entry.specular_color = entry.specular_color * surface.highlight;
    entry.specular_color_2 = entry.specular_color_2 * surface.highlight_2;
    entry.reflection_color = entry.reflection_color * surface.reflection;
    entry.transparency_color = entry.transparency_color * surface.transparency;
    entry.glow_color = entry.glow_color * surface.glow;
    entry.back_light_color = entry.back_light_color * surface.back_light;
}

surface_sample& add_entry(surface_sample_list& list, float weight, texture_class* surface, const rgb& base_color,
                          float diffuse_value)
{
    surface_sample& entry = list.add();
    entry.weight = weight;
    entry.surface = surface;
    entry.base_color = base_color;
    entry.diffuse_value = diffuse_value;
    return entry;
}

// The owner alone, or the two morph targets whose positions enclose the
// morph part's value.
void build_blend_list(const shape_class* owner, const rgb& base_color, float diffuse_value,
                      surface_sample_list& list)
{
    list.clear();
    // The owner's surface and colours stand unless the owner's parent is a morph part; then the
    // two targets replace them.
    add_entry(list, 1.0f, owner->surface.get(), base_color, diffuse_value);
    const part_class* morph = as_part(owner->parent());
    if (!morph || morph->part_type != 0 || morph->joint.type != joint_morph)
        return;
    const int32_t n = morph->child_count();
    // A morph with a single child has nothing to blend.
    if (n < 2)
        return;
    const float m = morph->joint.scalar();
    const shape_class* previous = nullptr;
    const shape_class* next = nullptr;
    float previous_position = 0.0f, next_position = 0.0f;
    int32_t i = 0;
    for (const shape_class* child : children(morph)) {
        // Children are spread evenly over 0..1: with five children, the positions are 0, 0.25,
        // 0.5, 0.75 and 1.
        const float position = static_cast<float>(i) / static_cast<float>(n - 1);
        // The first and last children are always keys, and a child in between is a key only with a
        // surface of its own, so i = 0 always sets previous and the last child always sets next.
        const bool key = i == 0 || i == n - 1 || child->surface;
        if (key) {
            // With keys at positions 0, 0.5 and 1 and m = 0.6, previous ends at 0.5 and next at 1.
            // An m that falls exactly on a key position takes that key as previous.
            if (i > 0 && (position > m || i == n - 1)) {
                next = child;
                next_position = position;
                break;
            }
            previous = child;
            previous_position = position;
        }
        ++i;
    }
    // Following that example, b = (0.6 − 0.5) / 0.5 = 0.2, which gives weights 0.8 and 0.2.
    const float b = (m - previous_position) / (next_position - previous_position);
    list.clear();
    // Each target brings its own base colour and diffuse value; the caller's colours are dropped.
    add_entry(list, 1.0f - b, own_surface_or_default(previous), previous->base_color, base_color_value(previous));
    add_entry(list, b, own_surface_or_default(next), next->base_color, base_color_value(next));
}

// Only the first entry's surface and base colour decide, so a blend shows its parent when its
// first target's colour is keyed.
bool is_key_colour(const texture_class& surface, const rgb& c)
{
    if ((surface.switches & 0x04) && c.x < 0.01f && c.y < 0.01f && c.z < 0.01f)
        return true;  // black key mask
    return (surface.switches & 0x02) && c.x > 0.99f && c.y > 0.99f && c.z > 0.99f;  // white key mask
}

evaluation_result evaluate_blend_list(const figure_class* figure, surface_sample_list& list, const vec3& p,
                                      float filter_width, surface_mapping_sample* sample,
                                      surface_stack_report& report)
{
    if (!list[0].surface)
        return shown;  // no default surface before start-up
    // Trim layers are tested first, and a trimmed point runs no other layers.
    if (trims(figure, list, p, filter_width, sample, report))
        return trimmed;
    for (surface_sample& entry : list)
        apply_layers(figure, entry, p, filter_width, sample, report);
    // The key test reads the base colour, which no layer changes.
    return is_key_colour(*list[0].surface, list[0].base_color) ? shows_parent : shown;
}

// The largest absolute entry of the upper 3×3 block. A uniform scale by 2 gives 2, so the filter
// width doubles along with the point.
float largest_linear_element(const mat4& m)
{
    float largest = 0.0f;
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::fabs(m.m[r][c]));
    return largest;
}

void stack_unlocked(const figure_class* figure, shape_class* shape, bool apply_transformation, vec3& point,
                    float& filter_width, surface_mapping_sample* sample, rgb base_color, float diffuse_value,
                    surface_sample_list& out, surface_stack_report& report)
{
    out.clear();
    shape_class* owner = find_surface_owner(shape);
    if (!owner) {
        // With no owner, the default surface takes the caller's colours.
        apply_layers(figure, add_entry(out, 1.0f, default_surface(), base_color, diffuse_value), point,
                     filter_width, sample, report);
        return;
    }
    const part_class* frame = as_part(owner->parent());
    // The point is carried once, before the loop, so any owner above in the climb sees the same
    // texture-space point.
    if (apply_transformation && owner->surface->texture_transformation() && frame) {
        point = transform_point(point, frame->texture_space_matrix);
        report.texture_space = &frame->texture_space_matrix;
        filter_width *= largest_linear_element(frame->texture_space_matrix);
    }
    for (;;) {
        // Every pass rebuilds out from scratch for the current owner.
        build_blend_list(owner, base_color, diffuse_value, out);
        switch (evaluate_blend_list(figure, out, point, filter_width, sample, report)) {
        case shown:
            return;
        case trimmed:
            out.clear();
            return;
        case shows_parent:
            break;
        }
        shape_class* above = find_surface_owner(owner->parent());
        if (!above) {
            out.clear();
            // When no owner is left above, the default surface takes the colours of the last keyed
            // owner.
            apply_layers(figure, add_entry(out, 1.0f, default_surface(), owner->base_color, base_color_value(owner)),
                         point, filter_width, sample, report);
            return;
        }
        owner = above;
        // From here on, the new owner's colours replace the caller's.
        base_color = owner->base_color;
        diffuse_value = base_color_value(owner);
    }
}

}  // namespace

// The point is multiplied by these values divided by the layer's size product before its pattern
// is read.
float surface_pattern_scale(int32_t pattern_kind)
{
    switch (pattern_kind) {
    case pattern_kind_stripe:
    case pattern_kind_check:
    case pattern_kind_wave:
        return 0.01f;
    case pattern_kind_spotted:
    case pattern_kind_cloud:
        return 0.002f;
    case pattern_kind_marble:
        return 0.001f;
    case pattern_kind_woody:
    case pattern_kind_log:
        return 0.00025f;
    case pattern_kind_ocean:
        return 0.0002f;
    default:
        return 0.0f;
    }
}

void surface_stack(figure_class* figure, shape_class* shape, bool& apply_transformation, vec3& point,
                   float& filter_width, surface_mapping_sample* sample, const rgb& base_color, float diffuse_value,
                   surface_sample_list& out)
{
    // The report is made only to satisfy the other overload and is thrown away.
    surface_stack_report report;
    surface_stack(figure, shape, apply_transformation, point, filter_width, sample, base_color, diffuse_value, out,
                  report);
}

void surface_stack(figure_class* figure, shape_class* shape, bool& apply_transformation, vec3& point,
                   float& filter_width, surface_mapping_sample* sample, const rgb& base_color, float diffuse_value,
                   surface_sample_list& out, surface_stack_report& report)
{
    // Reset on each call, so point_read and texture_space say nothing about earlier calls.
    report = surface_stack_report();
    std::optional<lock_guard> guard;
    // Only a call on the main thread with a figure takes the lock, and the guard releases it when
    // this function returns or throws.
    if (figure && is_main_thread())
        guard.emplace(&figure->scene_lock, "surface_stack", __LINE__);
    stack_unlocked(figure, shape, apply_transformation, point, filter_width, sample, base_color, diffuse_value,
                   out, report);
    // Cleared after the call, so passing the same flag and point again does not carry the point a
    // second time.
    apply_transformation = false;
}
