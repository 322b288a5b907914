#pragma once
// The surfaces that apply at a point: one, or two for a morph blend, held
// inline; empty when the point is trimmed away.

#include <cstdint>

#include "render/converter/surface_sample.h"

class surface_sample_list {
public:
    static constexpr int32_t capacity = 2;

    int32_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() { count = 0; }
    surface_sample& add() { return entries[count++] = surface_sample(); }

    surface_sample& operator[](int32_t i) { return entries[i]; }
    const surface_sample& operator[](int32_t i) const { return entries[i]; }
    surface_sample* begin() { return entries; }
    surface_sample* end() { return entries + count; }
    const surface_sample* begin() const { return entries; }
    const surface_sample* end() const { return entries + count; }

private:
    surface_sample entries[capacity];
    int32_t count = 0;
};
