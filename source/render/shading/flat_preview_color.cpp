/*
 * Gives a shape one flat colour: the first of its surface's reflection, transparency, metallic and
 * glow values above 0.5 picks that term's colour, or else the base colour scaled by its value, all
 * times one lighting factor.
 */
#include "render/shading/flat_preview_color.h"

#include <algorithm>

#include "scene/figure_class.h"
#include "scene/shape_class.h"
#include "scene/shape_edits.h"
#include "scene/texture_class.h"

rgb flat_preview_color(const shape_class* shape, const vec3& normal)
{
    const texture_class* surface = effective_surface(shape);
    const figure_class* figure = shape->figure;
    // Without a distant light the shape shows unlit, at full strength.
    float s = 1.0f;
    if (!(surface && (surface->switches & surface_no_shading)) && figure && figure->distant_lights.size() > 0) {
        const distant_light_record& light = figure->distant_lights[0];
        // Ambient 0.2 and a cosine of 0.5 give 0.2 + 0.5 x 0.8 = 0.6; a normal facing away from
        // the light keeps only the ambient.
        s = light.ambient + std::max(0.0f, vec3_dot(light.direction, normal)) * (1.0f - light.ambient);
    }
    if (surface) {
        if (surface->reflection > 0.5f)
            return surface->reflection_color * s;
        if (surface->transparency > 0.5f)
            return surface->transparency_color * s;
        if (surface->metallic > 0.5f)
            return surface->metallic_color * s;
        if (surface->glow > 0.5f)
            return surface->glow_color * s;
    }
    return shape->base_color * (s * base_color_value(shape));
}
