#pragma once
// Variance-controlled sampling, as area lights (batches of 16) and
// distribution pixels (17, then 9) use it: another batch while some
// component's spread is large against its mean.

#include <cstdint>

// Red, green, blue and the fourth component's thresholds for a quality of
// 0 to 100: t, scaled 1.3, 1, 1.69, 1.69 with t = (0.5 (1 - q) + 0.03 q)^4.
struct batch_thresholds {
    float value[4];
};

inline batch_thresholds sampling_thresholds(int32_t quality)
{
    const float q = static_cast<float>(quality) * 0.01f;
    const float base = 0.5f * (1.0f - q) + 0.03f * q;
    const float t = base * base * base * base;
    return {{1.3f * t, t, 1.69f * t, 1.69f * t}};
}

// True when for some of the first components whose mean exceeds 0.01 the
// samples' variance / count / mean exceeds its threshold.
template <typename Sample, typename Component>
bool batch_asks_for_more(const Sample* samples, int32_t count, const Sample& mean, const batch_thresholds& thresholds,
                         int32_t components, Component component)
{
    if (count < 2)
        return false;
    for (int32_t c = 0; c < components; ++c) {
        const float m = component(mean, c);
        if (!(m > 0.01f))
            continue;
        float v = 0.0f;
        for (int32_t s = 0; s < count; ++s) {
            const float d = component(samples[s], c) - m;
            v += d * d;
        }
        v /= static_cast<float>(count - 1);
        if (v / static_cast<float>(count) / m > thresholds.value[c])
            return true;
    }
    return false;
}
