/*
 * Builds the merged hit_surface the shading reads: blend_hit_surfaces clears the output and then
 * adds each sample that has a surface through add_sample, scaled by the sample's weight, or by 1
 * when there is only one sample. surface_active_terms computes the term mask that the set-up walk
 * stores on a surface, and add_sample ORs those stored masks together.
 */
#include "render/shading/hit_surface.h"

#include "render/converter/surface_sample_list.h"
#include "scene/texture_class.h"

namespace {

constexpr float least_value = 0.0002f;

int32_t term_if(float value, int32_t bit)
{
    // Strictly above: a value of exactly 0.0002 leaves its bit clear.
    return value > least_value ? bit : 0;
}

// Adds weight x the sample's values.
void add_sample(hit_surface& out, const surface_sample& sample, float w)
{
    const texture_class& s = *sample.surface;
    out.terms |= s.active_terms;
    // The diffuse and metallic colours take a second factor: colour 0.8 with diffuse value 0.5 at
    // weight 0.5 adds 0.2.
    out.diffuse_color += sample.base_color * (sample.diffuse_value * w);
    out.specular_color += sample.specular_color * w;
    out.highlight_size += s.highlight_size * w;
    out.specular_color_2 += sample.specular_color_2 * w;
    out.highlight_size_2 += s.highlight_size_2 * w;
    out.roughness += s.roughness * w;
    out.reflection_color += sample.reflection_color * w;
    out.transparency_color += sample.transparency_color * w;
    out.refraction += s.refraction * w;
    out.metallic_color += s.metallic_color * (s.metallic * w);
    out.glow_color += sample.glow_color * w;
    out.soft_glow += s.soft_glow * w;
    out.back_light_color += sample.back_light_color * w;
    out.pseudo_caustics += s.pseudo_caustics * w;
    out.pseudo_caustics_brightness += s.pseudo_caustics_brightness * w;
    out.pseudo_caustics_bump += s.pseudo_caustics_bump * w;
    out.pseudo_caustics_aberration += s.pseudo_caustics_aberration * w;
    out.aberration += s.aberration * w;
}

}  // namespace

int32_t surface_active_terms(const texture_class& surface)
{
    return term_if(surface.highlight, term_highlight) | term_if(surface.highlight_2, term_highlight_2) |
           term_if(surface.roughness, term_roughness) | term_if(surface.reflection, term_reflection) |
           term_if(surface.transparency, term_transparency) | term_if(surface.metallic, term_metallic) |
           term_if(surface.glow, term_glow) | term_if(surface.back_light, term_back_light);
}

void blend_hit_surfaces(hit_surface& out, const surface_sample_list& samples)
{
    out = hit_surface();
    // A single surface is copied as it is, whatever its weight.
    if (samples.size() == 1) {
        if (samples[0].surface)
            add_sample(out, samples[0], 1.0f);
        return;
    }
    // The weights are not renormalized, so samples weighing 0.3 and 0.5 give 0.8 of the mixed
    // values, and a sample without a surface adds nothing.
    for (const surface_sample& sample : samples)
        if (sample.surface)
            add_sample(out, sample, sample.weight);
}
