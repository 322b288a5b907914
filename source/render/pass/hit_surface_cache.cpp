#include "render/pass/hit_surface_cache.h"

#include "render/shading/bump_and_environment_layers.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"
#include "scene/texture_class.h"

static_assert(hit_surface_cache::slots == 2048, "slot_of keeps the top 11 bits of the hash");

const kept_surface* hit_surface_cache::keep(shape_class* shape, const surface_sample_list& samples,
                                            const mat4* texture_space)
{
    if (static_cast<int32_t>(entries_.size()) == most_kept)
        return nullptr;
    slot* free_slot = nullptr;
    for (int32_t i = slot_of(shape), k = 0; k < probes && !free_slot; ++k, i = (i + 1) & (slots - 1))
        if (!slots_[i].shape)
            free_slot = &slots_[i];
    if (!free_slot)
        return nullptr;
    if (entries_.capacity() == 0)
        entries_.reserve(most_kept);

    kept_surface& kept = entries_.emplace_back();
    kept.shape = shape;
    kept.samples = samples;
    blend_hit_surfaces(kept.blended, samples);
    kept.texture_space = texture_space;
    const texture_class* first = samples.empty() ? nullptr : samples[0].surface;
    const part_class* frame_part = as_part(shape->parent());
    if (first && first->texture_transformation() && frame_part)
        kept.shading_space = &frame_part->texture_space_matrix;
    kept.shading_layers = false;
    for (const surface_sample& sample : samples)
        if (sample.surface && has_shading_layers(*sample.surface))
            kept.shading_layers = true;
    free_slot->shape = shape;
    free_slot->entry = &kept;
    return &kept;
}
