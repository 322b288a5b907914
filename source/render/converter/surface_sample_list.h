#pragma once
// The surfaces that apply at a point: one, or two for a morph blend, held
// inline; empty when the point is trimmed away.

#include <cstdint>

#include "render/converter/surface_sample.h"

class surface_sample_list {
public:
    static constexpr int32_t capacity = 2;

    surface_sample_list() {}
    surface_sample_list(const surface_sample_list& other) { copy_from(other); }
    surface_sample_list& operator=(const surface_sample_list& other)
    {
        copy_from(other);
        return *this;
    }

    int32_t size() const { return count; }
    bool empty() const { return count == 0; }
    void clear() { count = 0; }
    surface_sample& add() { return room_.entries[count++] = surface_sample(); }

    surface_sample& operator[](int32_t i) { return room_.entries[i]; }
    const surface_sample& operator[](int32_t i) const { return room_.entries[i]; }
    surface_sample* begin() { return room_.entries; }
    surface_sample* end() { return room_.entries + count; }
    const surface_sample* begin() const { return room_.entries; }
    const surface_sample* end() const { return room_.entries + count; }

private:
    void copy_from(const surface_sample_list& other)
    {
        for (int32_t i = 0; i < other.count; ++i)
            room_.entries[i] = other.room_.entries[i];
        count = other.count;
    }

    // Entries past the count are never read: a list made per hit leaves
    // them unset, and copies take the counted ones only.
    union room {
        room() {}
        surface_sample entries[capacity];
    } room_;
    int32_t count = 0;
};
