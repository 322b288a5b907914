#pragma once
// The surfaces of a shape, kept by one worker for the length of a pass when
// no mapping layer reads the hit point: every hit on such a shape has the
// same samples and blend, so their layers are walked once per worker. An
// entry, once kept, stays where it is for the pass: hits read it in place.

#include <cstdint>
#include <vector>

#include "render/converter/surface_sample_list.h"
#include "render/shading/hit_surface.h"
#include "scene/scene_forward.h"

struct mat4;

// One shape's surfaces as surface_stack gives them anywhere on it; shapes
// with the same samples and matrices may share it.
struct kept_surface {
    const shape_class* shape = nullptr;  // the first shape kept with it
    surface_sample_list samples;
    hit_surface blended;
    // Carries the hit point into texture space, or null.
    const mat4* texture_space = nullptr;
    // The texture-space matrix the shading reads (the shape's parent part's,
    // when the first surface follows its shape), or null.
    const mat4* shading_space = nullptr;
    // Some sample's surface has bump or environment layers.
    bool shading_layers = true;
};

class hit_surface_cache {
public:
    // Shapes beyond these are not kept (their hits walk their layers).
    static constexpr int32_t most_kept = 1024;
    static constexpr int32_t slots = 2 * most_kept;
    static constexpr int32_t probes = 16;
    // Entries, from the last kept, that a new shape may share.
    static constexpr int32_t shared_look_back = 4;

    // The shape's entry, or null.
    const kept_surface* find(const shape_class* shape) const
    {
        for (int32_t i = slot_of(shape), k = 0; k < probes; ++k, i = (i + 1) & (slots - 1)) {
            const slot& s = slots_[i];
            if (s.shape == shape)
                return s.entry;
            if (!s.shape)
                return nullptr;
        }
        return nullptr;
    }
    // Keeps the samples for the shape and blends them, or gives it a recent
    // entry of the same samples and matrices; null when the table
    // has no room left.
    const kept_surface* keep(shape_class* shape, const surface_sample_list& samples, const mat4* texture_space);

private:
    struct slot {
        const shape_class* shape = nullptr;
        const kept_surface* entry = nullptr;
    };

    static int32_t slot_of(const shape_class* shape)
    {
        const uint64_t key = reinterpret_cast<uintptr_t>(shape) >> 4;
        return static_cast<int32_t>((key * 0x9E3779B97F4A7C15ull) >> 53);
    }

    slot slots_[slots];
    // Reserved once for most_kept entries, so they never move.
    std::vector<kept_surface> entries_;
};
