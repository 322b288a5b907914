/*
 * Fills a per-worker table of the surfaces a shape shows everywhere. keep probes from the shape's
 * hash for a free slot. It then points that slot at one of the last few entries with equal samples
 * and matrices, or appends a new blended entry. After that, find returns the same entry for every
 * hit on that shape.
 */
#include "render/pass/hit_surface_cache.h"

#include "render/shading/bump_and_environment_layers.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"

static_assert(hit_surface_cache::slots == 2048, "slot_of keeps the top 11 bits of the hash");

namespace {

// Compares field by field with ==, so samples that differ only by rounding still count as
// different.
bool same_sample(const surface_sample& a, const surface_sample& b)
{
    return a.weight == b.weight && a.surface == b.surface && a.base_color == b.base_color &&
           a.diffuse_value == b.diffuse_value && a.specular_color == b.specular_color &&
           a.specular_color_2 == b.specular_color_2 && a.reflection_color == b.reflection_color &&
           a.transparency_color == b.transparency_color && a.glow_color == b.glow_color &&
           a.back_light_color == b.back_light_color;
}

bool same_samples(const surface_sample_list& a, const surface_sample_list& b)
{
    if (a.size() != b.size())
        return false;
    for (int32_t i = 0; i < a.size(); ++i)
        if (!same_sample(a[i], b[i]))
            return false;
    return true;
}

}  // namespace

const kept_surface* hit_surface_cache::keep(shape_class* shape, const surface_sample_list& samples,
                                            const mat4* texture_space)
{
    slot* free_slot = nullptr;
    // The probing is linear and wraps by masking with slots - 1, so slot 2047 steps to slot 0.
    for (int32_t i = slot_of(shape), k = 0; k < probes && !free_slot; ++k, i = (i + 1) & (slots - 1))
        if (!slots_[i].shape)
            free_slot = &slots_[i];
    // When every probe is taken, the shape is not kept and its hits walk their layers.
    if (!free_slot)
        return nullptr;
    const texture_class* first = samples.empty() ? nullptr : samples[0].surface;
    const part_class* frame_part = as_part(shape->parent());
    // The parent part's texture matrix is used only when the first surface has a texture
    // transformation and the parent is a part.
    const mat4* shading_space =
        first && first->texture_transformation() && frame_part ? &frame_part->texture_space_matrix : nullptr;

    // Shapes of one surface mostly come in a row: they share the entry kept
    // last, so that their hits read one blend that stays in the cache.
    const int32_t kept_count = static_cast<int32_t>(entries_.size());
    for (int32_t k = kept_count - 1; k >= 0 && k >= kept_count - shared_look_back; --k) {
        const kept_surface& other = entries_[static_cast<size_t>(k)];
        if (other.texture_space == texture_space && other.shading_space == shading_space &&
            same_samples(other.samples, samples)) {
            free_slot->shape = shape;
            free_slot->entry = &other;
            return &other;
        }
    }
    // This test comes after the sharing search, so a full entry list still lets new shapes share
    // recent entries. The free slot found above stays empty.
    if (kept_count == most_kept)
        return nullptr;
    // Reserving most_kept up front keeps entry addresses fixed, because slots and callers hold
    // pointers into entries_.
    if (entries_.capacity() == 0)
        entries_.reserve(most_kept);

    kept_surface& kept = entries_.emplace_back();
    kept.shape = shape;
    kept.samples = samples;
    blend_hit_surfaces(kept.blended, samples);
    kept.texture_space = texture_space;
    kept.shading_space = shading_space;
    kept.shading_layers = false;
    // shading_layers starts false and turns true as soon as any sample's surface has bump or
    // environment layers.
    for (const surface_sample& sample : samples)
        if (sample.surface && has_shading_layers(*sample.surface))
            kept.shading_layers = true;
    free_slot->shape = shape;
    free_slot->entry = &kept;
    return &kept;
}
