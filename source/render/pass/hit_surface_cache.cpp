#include "render/pass/hit_surface_cache.h"

#include "render/shading/bump_and_environment_layers.h"

static_assert(hit_surface_cache::slots == 1024, "slot_of keeps the top 10 bits of the hash");

const kept_surface& hit_surface_cache::keep(const shape_class* shape, const surface_sample_list& samples,
                                            const mat4* texture_space)
{
    kept_surface& slot = entries_[slot_of(shape)];
    slot.shape = shape;
    slot.samples = samples;
    blend_hit_surfaces(slot.blended, samples);
    slot.texture_space = texture_space;
    slot.shading_layers = false;
    for (const surface_sample& sample : samples)
        if (sample.surface && has_shading_layers(*sample.surface))
            slot.shading_layers = true;
    return slot;
}
