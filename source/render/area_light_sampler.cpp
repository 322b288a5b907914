/*
 * Keeps an area light's polygon and one sample-point set per thread: up to two inline in the
 * object, more in one heap block that takes their place. prepare lays the polygon into its own
 * plane at z = 0, sizes the sets to the rendering's thread count and decides whether drawn points
 * need an inside test. next_sample then draws a thread's point in that plane and carries it back
 * to the world. The copy and move members duplicate or take over whichever storage holds the sets.
 */
#include "render/area_light_sampler.h"

#include <cmath>
#include <new>
#include <utility>

#include "foundation/geometry.h"
#include "foundation/list_template.h"
#include "foundation/matrix_builders.h"
#include "render/render_utilities.h"

area_light_sampler::area_light_sampler(const area_light_sampler& other)
    : polygon(other.polygon), plane_points(other.plane_points), to_plane(other.to_plane),
      from_plane(other.from_plane), centroid(other.centroid), fills_box(other.fills_box)
{
    // Here the sets start empty and off the heap, as copy_sets needs.
    copy_sets(other);
}

area_light_sampler::area_light_sampler(area_light_sampler&& other) noexcept
    : polygon(std::move(other.polygon)), plane_points(std::move(other.plane_points)), to_plane(other.to_plane),
      from_plane(other.from_plane), centroid(other.centroid), fills_box(other.fills_box),
      set_count_(other.set_count_), heap_sets_(other.heap_sets_)
{
    // Both inline slots are moved whatever the count; the source is left with no sets and no heap
    // block, so its destructor does not delete the block it gave away.
    for (int32_t i = 0; i < inline_sets; ++i)
        new (&inline_sets_[i]) sample_point_set(std::move(other.inline_sets_[i]));
    other.heap_sets_ = nullptr;
    other.set_count_ = 0;
}

area_light_sampler& area_light_sampler::operator=(const area_light_sampler& other)
{
    if (this == &other)
        return *this;
    polygon = other.polygon;
    plane_points = other.plane_points;
    to_plane = other.to_plane;
    from_plane = other.from_plane;
    centroid = other.centroid;
    fills_box = other.fills_box;
    // The old sets go first, since copy_sets writes over the storage without freeing it.
    free_sets();
    copy_sets(other);
    return *this;
}

area_light_sampler::~area_light_sampler()
{
    free_sets();
}

void area_light_sampler::free_sets()
{
    delete[] heap_sets_;
    heap_sets_ = nullptr;
    for (sample_point_set& set : inline_sets_)
        set.clear();
    set_count_ = 0;
}

void area_light_sampler::copy_sets(const area_light_sampler& other)
{
    // Copies into the same kind of storage: a new heap block when the source used one, else only
    // its first set_count_ inline sets.
    if (other.heap_sets_) {
        auto* block = new sample_point_set[static_cast<size_t>(other.set_count_)];
        for (int32_t i = 0; i < other.set_count_; ++i)
            block[i] = other.heap_sets_[i];
        heap_sets_ = block;
    } else {
        for (int32_t i = 0; i < other.set_count_; ++i)
            inline_sets_[i] = other.inline_sets_[i];
    }
    set_count_ = other.set_count_;
}

sample_point_set& area_light_sampler::sampler_at(int32_t index)
{
    // An index outside 0 to set_count_ - 1 throws, so a thread number must be below the count that
    // prepare set.
    if (index < 0 || index >= set_count_)
        throw_index_error("source/renderinglightclass", __LINE__);
    // Once a heap block exists the inline sets are not used.
    return heap_sets_ ? heap_sets_[index] : inline_sets_[index];
}

const sample_point_set& area_light_sampler::sampler_at(int32_t index) const
{
    return const_cast<area_light_sampler*>(this)->sampler_at(index);
}

void area_light_sampler::resize_samplers(int32_t count)
{
    free_sets();
    if (count < 0)
        count = 0;
    // Example: 2 sets stay inline; 3 take a new heap block of 3.
    if (count > inline_sets)
        heap_sets_ = new sample_point_set[static_cast<size_t>(count)];
    set_count_ = count;
    for (int32_t i = 0; i < count; ++i) {
        sample_point_set& set = sampler_at(i);
        set.clear();
        set.x0 = set.y0 = -1.0f;
        set.x1 = set.y1 = 1.0f;
        set.rectangle_empty = false;
        set.ellipse = false;
    }
}

void area_light_sampler::clear()
{
    free_sets();
    polygon.clear();
    plane_points.clear();
}

bool area_light_sampler::prepare(const rendering_settings_record& setting)
{
    const int32_t n = polygon.count;
    if (n < 3)
        return false;
    centroid = ::centroid(n, polygon.data());
    double plane[4];
    polygon_plane(n, polygon.data(), plane);
    const vec3 normal(static_cast<float>(plane[0]), static_cast<float>(plane[1]), static_cast<float>(plane[2]));
    if (normal.x == 0.0f && normal.y == 0.0f && normal.z == 0.0f)
        return false;

    to_plane = rotation_to_z_matrix(normal);
    const vec3 c = transform_point(centroid, to_plane);
    // Row 3 holds the translation: this shifts the plane so the centroid lands at z = 0.
    to_plane.m[3][2] = -c.z;
    from_plane = to_plane.inverse();

    resize_samplers(render_thread_count(setting));
    for (int32_t t = 0; t < set_count_; ++t) {
        sample_point_set& set = sampler_at(t);
        set.ellipse = false;
        // Each rectangle is marked empty so that the polygon's points grow it into their bounding
        // box.
        set.rectangle_empty = true;
    }
    plane_points.clear();
    for (const vec3& p : polygon) {
        const vec3 q = transform_point(p, to_plane);
        plane_points.push_back(vec2(q.x, q.y));
        for (int32_t t = 0; t < set_count_; ++t)
            sampler_at(t).grow_rectangle(q.x, q.y);
    }

    const sample_point_set& first = sampler_at(0);
    const float area = std::fabs(polygon_area_2d(plane_points.count, plane_points.data()));
    // Coverage of the box: a right triangle with legs 2 and 1 covers 1 of 2, a ratio of 0.5; below
    // 0.01 nearly every draw would be thrown away.
    const float ratio = area / ((first.x1 - first.x0) * (first.y1 - first.y0));
    // A box of no area gives a ratio that is not a number, or infinite: no
    // point could ever be drawn inside such a light.
    if (!(ratio >= 0.01f) || !std::isfinite(ratio))
        return false;
    // Within 0.0002 of 1 the polygon is taken to fill its box, so drawn points skip the inside
    // test.
    fills_box = ratio >= 1.0f - 0.0002f && ratio <= 1.0f + 0.0002f;
    return true;
}

void area_light_sampler::next_sample(int32_t thread)
{
    sample_point_set& set = sampler_at(thread);
    for (int32_t rejected = 0;; ++rejected) {
        // A polygon that the even-odd test never contains (one traced twice)
        // would keep the thread here for good.
        if (rejected == rejection_limit) {
            set.position = centroid;
            return;
        }
        set.add_point();
        const vec2 p = set.last_point;
        if (fills_box || point_in_polygon_2d(p, plane_points.count, plane_points.data())) {
            // The accepted point lies at z = 0 in the plane, so from_plane takes it back onto the
            // polygon in the world.
            set.position = transform_point(vec3(p.x, p.y, 0.0f), from_plane);
            return;
        }
    }
}

void area_light_sampler::reset_samples(int32_t thread)
{
    sampler_at(thread).clear();
}
