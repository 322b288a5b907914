/*
 * Implements copying, resetting and re-scaling a surface, finding the surface that applies to a
 * shape or to the selection, and the default surface's lifetime. A duplicate and a snapshot both
 * start from the private tagged constructor, which copies every value but the layers. Each then
 * appends its own copies of the source's layers: the duplicate with the flag false, the snapshot
 * with true. The default surface exists between surface_start_up and surface_shut_down, and
 * effective_surface falls back to it when no shape in the chain has its own.
 */
#include "scene/texture_class.h"

#include "foundation/errors.h"
#include "foundation/list_template.h"
#include "foundation/shared_pointer_template.h"
#include "scene/figure_class.h"
#include "scene/mapping_class.h"
#include "scene/noise_lattice.h"
#include "scene/part_class.h"
#include "scene/surface_shape_finder_class.h"
#include "scene/shape_class.h"

texture_class::texture_class()
{
    layers.append_layers(default_layer_count);
}

// Delegating to the tagged constructor copies the values once; the loop then adds the layers,
// which that constructor leaves out.
texture_class::texture_class(const texture_class& source) : texture_class(source, snapshot_tag{})
{
    for (int32_t i = 0; i < source.layers.count; ++i)
        layers.append_copy(source.layers[i], false);
}

texture_class* texture_class::make_snapshot() const
{
    auto* snapshot = new texture_class(*this, snapshot_tag{});
    // The snapshot is a bare new until it is returned, so a throwing layer copy would leak it; it
    // is deleted and the error passed on.
    try {
        for (int32_t i = 0; i < layers.count; ++i)
            snapshot->layers.append_copy(layers[i], true);
    } catch (...) {
        delete snapshot;
        throw;
    }
    return snapshot;
}

// The base is built fresh rather than copied from the source.
texture_class::texture_class(const texture_class& source, snapshot_tag) : shared_object_class()
{
    copy_values(source);
}

// active_terms is left alone, so a copy keeps its own. current_layer is copied before the copying
// constructors append their layers, so it can point past the layers for a moment.
void texture_class::copy_values(const texture_class& source)
{
    specular_color = source.specular_color;
    highlight = source.highlight;
    highlight_size = source.highlight_size;
    specular_color_2 = source.specular_color_2;
    highlight_2 = source.highlight_2;
    highlight_size_2 = source.highlight_size_2;
    roughness = source.roughness;
    reflection_color = source.reflection_color;
    reflection = source.reflection;
    transparency_color = source.transparency_color;
    transparency = source.transparency;
    refraction = source.refraction;
    metallic_color = source.metallic_color;
    metallic = source.metallic;
    glow_color = source.glow_color;
    glow = source.glow;
    soft_glow = source.soft_glow;
    back_light_color = source.back_light_color;
    back_light = source.back_light;
    pseudo_caustics = source.pseudo_caustics;
    pseudo_caustics_brightness = source.pseudo_caustics_brightness;
    pseudo_caustics_bump = source.pseudo_caustics_bump;
    pseudo_caustics_aberration = source.pseudo_caustics_aberration;
    aberration = source.aberration;
    switches = source.switches;
    switches_2 = source.switches_2;
    current_layer = source.current_layer;
}

void texture_class::assign_sharing_pictures(const texture_class& source)
{
    copy_values(source);
    // Freeing first makes the result hold exactly the source's layers rather than the old ones
    // followed by the new.
    layers.free_layers();
    for (int32_t i = 0; i < source.layers.count; ++i)
        layers.append_copy(source.layers[i], true);
}

void texture_class::reset()
{
    // A local surface built with the member defaults supplies the values; its own layers go when
    // it leaves scope, and set_layer_count then rebuilds this surface's layers.
    const texture_class fresh;
    copy_values(fresh);
    set_layer_count(default_layer_count);
}

void texture_class::set_layer_count(int32_t n)
{
    layers.free_layers();
    layers.append_layers(n);
}

void texture_class::scale_layers_to_unit(double units_per_millimetre)
{
    for (int32_t i = 0; i < layers.count; ++i)
        layers[i].mapping_scale = static_cast<float>(layers[i].mapping_scale / units_per_millimetre);
}

figure_class* texture_class::owning_figure() const
{
    surface_shape_finder_class finder(this);
    shape_class* shape = finder.find();
    // No open figure has a shape holding this surface.
    if (!shape)
        throw_index_error("texture", 15);
    return shape->figure;
}

namespace {

shared_pointer_template<texture_class> the_default_surface;

}  // namespace

texture_class* effective_surface(const shape_class* shape)
{
    // The nearest one up the parent chain that has its own surface wins; the shape itself counts
    // first.
    for (const shape_class* s = shape; s; s = s->parent())
        if (s->surface)
            return s->surface.get();
    return the_default_surface.get();
}

mapping_class* current_mapping_layer(const shape_class* shape)
{
    const texture_class* surface = effective_surface(shape);
    // Null only when there is no surface at all, which happens before start-up.
    return surface ? surface->layers.at(surface->current_layer) : nullptr;
}

texture_class* figure_class::current_surface() const
{
    shape_class* shape = first_selected();
    if (!shape)
        return nullptr;
    const shape_kind kind = shape->kind();
    if (kind == shape_kind_sentinel || kind == shape_kind_insert)
        throw zolve_error(414, "txt", 483);
    // Unlike effective_surface, there is no lookup through the ancestors, so a shape without its
    // own surface answers null.
    return kind == shape_kind_light ? nullptr : shape->surface.get();
}

texture_class* active_surface()
{
    figure_class* figure = active_figure();
    return figure ? figure->current_surface() : nullptr;
}

texture_class* active_shape_surface(const figure_class& figure)
{
    shape_class* shape = figure.first_selected();
    if (!shape)
        return nullptr;
    // The same rule as figure_class::current_surface, taking the figure as a reference.
    switch (shape->kind()) {
    case shape_kind_sentinel:
    case shape_kind_insert: throw zolve_error(414, "source/txt", __LINE__);
    case shape_kind_light: return nullptr;
    default: return shape->surface.get();
    }
}

texture_class* default_surface()
{
    return the_default_surface.get();
}

void surface_start_up()
{
    // The noise tables are filled before the default surface is made.
    noise_lattice_fill();
    // A second call keeps the surface that already exists.
    if (!the_default_surface)
        the_default_surface.assign(new texture_class());
}

void surface_shut_down()
{
    // After this, effective_surface answers null for any shape without a surface in its chain.
    the_default_surface.release();
}
