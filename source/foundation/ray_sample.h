#pragma once
// One pixel sample as the renderer hands it to the image: the corrected
// colour with alpha, the colour before correction, the depth and a flag word
// (the renderer's own; images neither read nor write it). The arithmetic acts
// on the eight floats and leaves the flag word 0.

#include <bit>
#include <cstdint>
#include <limits>

struct ray_sample {
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 0.0f;
    float real_red = 0.0f, real_green = 0.0f, real_blue = 0.0f;
    float depth = 0.0f;
    int32_t flags = 0;

    // Every float the quiet not-a-number; told apart by its alpha's bits.
    static ray_sample undefined()
    {
        const float q = std::numeric_limits<float>::quiet_NaN();
        return {q, q, q, q, q, q, q, q, 0};
    }
    bool is_undefined() const
    {
        return std::bit_cast<uint32_t>(alpha) == std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN());
    }

    static ray_sample sum(const ray_sample& a, const ray_sample& b)
    {
        ray_sample s = a;
        s.add(b);
        return s;
    }
    static ray_sample scaled(const ray_sample& a, float k)
    {
        ray_sample s = a;
        s.scale(k);
        return s;
    }
    static ray_sample divided(const ray_sample& a, float k) { return scaled(a, 1.0f / k); }
    void add(const ray_sample& b)
    {
        red += b.red, green += b.green, blue += b.blue, alpha += b.alpha;
        real_red += b.real_red, real_green += b.real_green, real_blue += b.real_blue;
        depth += b.depth;
        flags = 0;
    }
    void scale(float k)
    {
        red *= k, green *= k, blue *= k, alpha *= k;
        real_red *= k, real_green *= k, real_blue *= k;
        depth *= k;
        flags = 0;
    }
};
