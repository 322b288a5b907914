/*
 * Best-candidate point sampling inside a rectangle or its inscribed ellipse. add_point draws
 * candidates with draw_candidate, keeps the one farthest from all stored points and stores it
 * through append. append keeps up to 256 points inline and moves to a growing heap block beyond
 * that. grow_rectangle widens the sampling bounds point by point.
 */
#include "foundation/sample_point_set.h"

#include <algorithm>
#include <limits>
#include <new>

#include "foundation/random16.h"

sample_point_set::sample_point_set(const sample_point_set& other)
{
    *this = other;
}

sample_point_set::sample_point_set(sample_point_set&& other) noexcept
    : last_point(other.last_point), ellipse(other.ellipse), x0(other.x0), y0(other.y0), x1(other.x1),
      y1(other.y1), rectangle_empty(other.rectangle_empty), position(other.position), count_(other.count_),
      capacity_(other.capacity_), heap_(other.heap_)
{
    // Inline points are copied, while a heap block is taken over. The other is reset to an empty
    // inline list, so its destructor frees nothing.
    if (!heap_)
        std::copy(other.inline_points_, other.inline_points_ + count_, inline_points_);
    other.heap_ = nullptr;
    other.count_ = 0;
    other.capacity_ = inline_capacity;
}

void sample_point_set::grow_rectangle(float x, float y)
{
    if (rectangle_empty) {
        x0 = x1 = x;
        y0 = y1 = y;
        rectangle_empty = false;
        return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

sample_point_set& sample_point_set::operator=(const sample_point_set& other)
{
    if (this == &other)
        return *this;
    // Storage grows to exactly the other's count only when that count does not fit; otherwise the
    // existing storage, inline or heap, is reused.
    if (other.count_ > capacity_) {
        vec2* grown = new vec2[static_cast<size_t>(other.count_)];
        delete[] heap_;
        heap_ = grown;
        capacity_ = other.count_;
    }
    vec2* target = heap_ ? heap_ : inline_points_;
    std::copy(other.points(), other.points() + other.count_, target);
    count_ = other.count_;
    last_point = other.last_point;
    ellipse = other.ellipse;
    x0 = other.x0;
    y0 = other.y0;
    x1 = other.x1;
    y1 = other.y1;
    rectangle_empty = other.rectangle_empty;
    position = other.position;
    return *this;
}

sample_point_set::~sample_point_set()
{
    delete[] heap_;
}

vec2 sample_point_set::draw_candidate() const
{
    if (ellipse) {
        constexpr float unit = 1.0f / 32768.0f;
        for (;;) {
            // Each 16-bit draw, read as a signed value and multiplied by 1/32768, lies in [-1, 1).
            // Pairs outside the unit circle are drawn again. For example, e = -0.5 maps to x0 +
            // 0.25 * (x1 - x0).
            const float e = static_cast<float>(static_cast<int16_t>(random16())) * unit;
            const float c = static_cast<float>(static_cast<int16_t>(random16())) * unit;
            if (c * c + e * e <= 1.0f)
                return {x0 + (e + 1.0f) / 2.0f * (x1 - x0), y0 + (c + 1.0f) / 2.0f * (y1 - y0)};
        }
    }
    constexpr float unit = 1.0f / 65536.0f;
    const float u = static_cast<float>(random16());
    const float v = static_cast<float>(random16());
    return {x0 + u * (x1 - x0) * unit, y0 + v * (y1 - y0) * unit};
}

void sample_point_set::append(const vec2& p)
{
    if (count_ == capacity_) {
        // Capacity grows by an eighth, and by at least one: 256 inline points become a 288-point
        // heap block, then 324.
        const int32_t grown_capacity = capacity_ + std::max(capacity_ / 8, 1);
        vec2* grown = new vec2[static_cast<size_t>(grown_capacity)];
        std::copy(points(), points() + count_, grown);
        delete[] heap_;
        heap_ = grown;
        capacity_ = grown_capacity;
    }
    (heap_ ? heap_ : inline_points_)[count_++] = p;
    last_point = p;
}

void sample_point_set::add_point()
{
    // The first point is the first candidate: drawing all nine would shift
    // every later point of the stream.
    vec2 best = draw_candidate();
    if (count_ > 0) {
        const vec2* list = points();
        float best_score = -1.0f;
        for (int32_t i = 0; i < candidate_count; ++i) {
            const vec2 candidate = i == 0 ? best : draw_candidate();
            // The score is the squared distance to the nearest stored point. The candidate with
            // the largest score wins, and a tie keeps the earlier candidate.
            float score = std::numeric_limits<float>::max();
            for (int32_t k = 0; k < count_; ++k) {
                const float dx = candidate.x - list[k].x, dy = candidate.y - list[k].y;
                score = std::min(score, dx * dx + dy * dy);
            }
            if (i == 0 || score > best_score) {
                best = candidate;
                best_score = score;
            }
        }
    }
    append(best);
}
