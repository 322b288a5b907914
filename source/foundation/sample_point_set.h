#pragma once
// Points grown one at a time, each the farthest of nine random candidates
// from the points already chosen (best-candidate sampling). A set belongs to
// one thread; it draws from the shared random16 stream.

#include <cstdint>

#include "foundation/vec2.h"
#include "foundation/vec3.h"

class sample_point_set {
public:
    // Points the set holds without a heap block.
    static constexpr int32_t inline_capacity = 256;
    static constexpr int32_t candidate_count = 9;

    vec2 last_point;
    bool ellipse = false;  // points in the ellipse inscribed in the rectangle
    float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
    bool rectangle_empty = false;  // the rectangle is still to be grown from points
    vec3 position;                 // an area light's current sample in the world

    sample_point_set() = default;
    sample_point_set(const sample_point_set& other);
    // Takes the other's heap block; the other is left without points.
    sample_point_set(sample_point_set&& other) noexcept;
    sample_point_set& operator=(const sample_point_set& other);
    ~sample_point_set();

    // Chooses a point, appends it and makes it the last point.
    void add_point();
    // Adds the given point (a sample already taken there).
    void add_point_at(const vec2& p) { append(p); }
    // Widens the rectangle to the point; an empty rectangle becomes the point.
    void grow_rectangle(float x, float y);
    // Empties the list; the rectangle and the flag stay.
    void clear() { count_ = 0; }

    int32_t count() const { return count_; }
    const vec2* points() const { return heap_ ? heap_ : inline_points_; }
    bool uses_heap() const { return heap_ != nullptr; }

private:
    vec2 draw_candidate() const;
    void append(const vec2& p);

    int32_t count_ = 0;
    int32_t capacity_ = inline_capacity;
    vec2* heap_ = nullptr;
    vec2 inline_points_[inline_capacity];
};
