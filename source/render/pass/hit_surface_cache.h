#pragma once
// The surfaces of a shape, kept by one worker for the length of a pass when
// no mapping layer reads the hit point: every hit on such a shape has the
// same samples and blend, so their layers are walked once per worker.

#include <cstdint>

#include "render/converter/surface_sample_list.h"
#include "render/shading/hit_surface.h"
#include "scene/scene_forward.h"

struct mat4;

// One shape's surfaces as surface_stack gives them anywhere on it.
struct kept_surface {
    const shape_class* shape = nullptr;  // null: an empty slot
    surface_sample_list samples;
    hit_surface blended;
    // Carries the hit point into texture space, or null.
    const mat4* texture_space = nullptr;
    // Some sample's surface has bump or environment layers.
    bool shading_layers = true;
};

class hit_surface_cache {
public:
    static constexpr int32_t slots = 1024;

    // The shape's entry, or null.
    const kept_surface* find(const shape_class* shape) const
    {
        const kept_surface& slot = entries_[slot_of(shape)];
        return slot.shape == shape ? &slot : nullptr;
    }
    // Keeps the samples in the shape's slot (a one-way table: an earlier
    // shape there makes way) and blends them.
    const kept_surface& keep(const shape_class* shape, const surface_sample_list& samples, const mat4* texture_space);

private:
    static int32_t slot_of(const shape_class* shape)
    {
        const uint64_t key = reinterpret_cast<uintptr_t>(shape) >> 4;
        return static_cast<int32_t>((key * 0x9E3779B97F4A7C15ull) >> 54);
    }

    kept_surface entries_[slots];
};
