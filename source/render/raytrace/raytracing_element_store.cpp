/*
 * Keeps a conversion's render elements in per-kind arrays and numbers each within its family, so
 * that the family's count at add time becomes its cache_index: the planar family is polygons,
 * triangles, mesh facets and polygon-mesh facets; the quadric family is disks, spheres and
 * cylinders; custom elements form their own. Custom elements also get running offsets into the hit
 * and value areas. After the adds, prepare_threads builds the shared facet test records and one
 * cache block per thread, laid out by layout from the family counts. tracer then hands a thread
 * its block, and refuses once elements were added after prepare_threads.
 */
#include "render/raytrace/raytracing_element_store.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "foundation/errors.h"
#include "foundation/run_in_parallel.h"
#include "render/raytrace/element_ball.h"
#include "interfaces/attribute_interface.h"

namespace {

// Every array starts on a cache line of its own; a block ends with a spare
// line, so no thread's records share a line (or its neighbour) with another's.
constexpr size_t cache_line = 64;

// Less than this per thread is done on the calling thread alone.
constexpr int32_t records_per_run_minimum = 16384;
// Bytes cleared per block below which one run clears every thread's block; at or above it, each
// thread's block gets a run of its own.
constexpr size_t zeroed_per_run_minimum = size_t(1) << 20;

// Rounds up to a multiple of 64: 0 stays 0, 100 becomes 128 and 128 stays 128.
size_t round_to_line(size_t n)
{
    return (n + cache_line - 1) / cache_line * cache_line;
}

}  // namespace

raytracing_element_store::raytracing_element_store(int32_t thread_count)
    : thread_count_(std::max(thread_count, 1))
{}

raytracing_element_store::~raytracing_element_store()
{
    // The blocks go first; then every custom element still in customs_ has release_plugin_objects
    // called. The records passed to add no longer hold data or thread objects.
    free_blocks();
    customs_.for_each([](custom_element_class& e) { e.release_plugin_objects(); });
}

template <typename T>
T* raytracing_element_store::append(element_array_template<T>& array, T&& element, int32_t& family_count)
{
    // The family's count before this element: the third planar element added gets 2, whichever
    // planar kind it is. It is set before the move so that the stored copy carries it.
    element.cache_index = family_count;
    T& stored = array.append(std::move(element));
    ++family_count;
    // The list keeps the address inside the kind's array, whose items never move, so later adds
    // leave it valid.
    elements_.append(&stored);
    return &stored;
}

polygon_element_class* raytracing_element_store::add(polygon_element_class&& element)
{
    return append(polygons_, std::move(element), planar_count_);
}
triangle_element_class* raytracing_element_store::add(triangle_element_class&& element)
{
    return append(triangles_, std::move(element), planar_count_);
}
disk_element_class* raytracing_element_store::add(disk_element_class&& element)
{
    return append(disks_, std::move(element), quadric_count_);
}
sphere_element_class* raytracing_element_store::add(sphere_element_class&& element)
{
    return append(spheres_, std::move(element), quadric_count_);
}
cylinder_element_class* raytracing_element_store::add(cylinder_element_class&& element)
{
    return append(cylinders_, std::move(element), quadric_count_);
}
polygonmesh_element_class* raytracing_element_store::add(polygonmesh_element_class&& element)
{
    return append(polygonmesh_facets_, std::move(element), planar_count_);
}

int32_t raytracing_element_store::reserve_polygonmesh_facets(int32_t n)
{
    // A large mesh's room is fresh memory: its facets are made (and its pages
    // first touched) on the threads.
    return polygonmesh_facets_.grow(std::max(n, 0), thread_count_, [](int32_t runs, const auto& job) {
        // std::cref lets the std::function refer to grow's job instead of copying it.
        run_in_parallel(runs, std::function<void(int32_t)>(std::cref(job)));
    });
}

void raytracing_element_store::keep_polygonmesh_facets(int32_t first, int32_t kept)
{
    // Room for the kept pointers first, so the loop appends without growing the list.
    reserve_elements(kept);
    for (int32_t i = first; i < first + kept; ++i)
        elements_.append(&polygonmesh_facets_[i]);
    // planar_count_ rises only after the loop, so reserved_cache_index(first, k), worked out
    // beforehand as the old count + k, matches each facet's place in the planar family.
    planar_count_ += std::max(kept, 0);
    // Drops the unkept rest of the room: keeping 5 of 8 slots reserved at first 10 leaves 15
    // facets.
    polygonmesh_facets_.truncate(first + kept);
}

custom_element_class* raytracing_element_store::add(custom_element_class&& element)
{
    // Running totals give each custom element its own slots. A first element with most_hits 4 and
    // values_per_hit 3 gets 0 and 0, and the totals become 4 and 12; the next element starts at 4
    // and 12.
    element.first_hit = custom_hit_count_;
    element.first_value = custom_value_count_;
    // Negative counts take no room.
    const int32_t hits = std::max(element.most_hits, 0);
    custom_hit_count_ += hits;
    custom_value_count_ += hits * std::max(element.values_per_hit, 0);
    custom_element_class* stored = append(customs_, std::move(element), custom_count_);
    // The store releases them now; the moved-from record must not.
    element.data = nullptr;
    element.thread_objects.clear();
    return stored;
}

mesh_element_class* raytracing_element_store::add(mesh_element_class&& element)
{
    // Throws before changing anything, so a bad index adds nothing.
    if (element.grid_index < 0 || element.grid_index >= grids_.count())
        throw zolve_error(414, "raytracing_element_store", __LINE__);
    mesh_grid_entry& entry = grids_[element.grid_index];
    // The grids_ array never moves its items, so this pointer stays valid.
    element.grid = &entry;
    // Only the grid's first facet sets first_facet, to the index it is about to take in
    // mesh_facets_.
    if (entry.facet_count++ == 0)
        entry.first_facet = mesh_facets_.count();
    return append(mesh_facets_, std::move(element), planar_count_);
}

int32_t raytracing_element_store::add_mesh_grid(shape_class* shape, meshes_class* grid, shape_class* surface_owner)
{
    mesh_grid_entry entry;
    entry.shape = shape;
    entry.grid = grid;
    entry.surface_owner = surface_owner;
    grids_.append(std::move(entry));
    return grids_.count() - 1;
}

raytracing_element_store::cache_layout raytracing_element_store::layout() const
{
    cache_layout l;
    size_t at = 0;
    l.planar_marks = at;
    // Each section starts on its own line. For example, with 10 planar elements the marks take 40
    // bytes (rounded to 64), the distances run from 64 to 144 (rounded to 192), and the quadric
    // records start at 192. An empty section takes no bytes.
    at = round_to_line(at + sizeof(uint32_t) * size_t(planar_count_));
    l.planar_distances = at;
    at = round_to_line(at + sizeof(double) * size_t(planar_count_));
    l.quadric = at;
    at = round_to_line(at + sizeof(quadric_cache_record) * size_t(quadric_count_));
    l.custom = at;
    at = round_to_line(at + sizeof(custom_cache_record) * size_t(custom_count_));
    l.hits = at;
    at = round_to_line(at + sizeof(attribute_hit) * size_t(custom_hit_count_));
    l.values = at;
    at = round_to_line(at + sizeof(attribute_value_pair) * size_t(custom_value_count_));
    // The spare line keeps this block's last records off a line shared with memory placed after
    // it.
    l.size = at + cache_line;
    return l;
}

void raytracing_element_store::take_facet_records()
{
    // A record is made where it is first written: a large mesh's on the
    // threads, the other planar elements' here.
    static_assert(std::is_trivially_destructible_v<facet_test_record>);
    // At least one record is allocated even when there are no planar elements. The alignment here
    // must match record_release.
    facet_records_.reset(static_cast<facet_test_record*>(::operator new(
        sizeof(facet_test_record) * size_t(std::max(planar_count_, 1)), std::align_val_t(alignof(facet_test_record)))));
    facet_test_record* const records = facet_records_.get();
    const auto made_here = [&](auto& family) {
        family.for_each([&](auto& element) { new (&records[size_t(element.cache_index)]) facet_test_record(); });
    };
    // When the planar arrays account for every planar index, the records of the other planar kinds
    // are made here and the polygon-mesh ones are left to the loop below. Otherwise every record
    // is value-constructed first. Trivial destruction lets a record be constructed again in place.
    if (polygons_.count() + triangles_.count() + mesh_facets_.count() + polygonmesh_facets_.count() == planar_count_) {
        made_here(polygons_);
        made_here(triangles_);
        made_here(mesh_facets_);
    } else {
        std::uninitialized_value_construct_n(records, size_t(planar_count_));
    }
    // Each facet writes only its own record: a large mesh's records are
    // taken on the threads.
    const int32_t facets = polygonmesh_facets_.count();
    // For example, 100000 facets on 8 threads give 6 runs, and 1000 facets give 1.
    const int32_t runs = std::clamp(facets / records_per_run_minimum, 1, thread_count_);
    run_in_parallel(runs, [&](int32_t r) {
        // The products use 64 bits so they cannot overflow. With 100000 facets in 6 runs, run 0
        // takes 0..16666 and run 1 takes 16666..33333.
        const int32_t end = int32_t(int64_t(facets) * (r + 1) / runs);
        for (int32_t i = int32_t(int64_t(facets) * r / runs); i < end; ++i) {
            polygonmesh_element_class& facet = polygonmesh_facets_[i];
            facet_test_record* record = new (&records[size_t(facet.cache_index)]) facet_test_record();
            record->take(facet);
            const element_ball ball = polygonmesh_facet_ball(facet);
            facet.ball[0] = ball.x;
            facet.ball[1] = ball.y;
            facet.ball[2] = ball.z;
            facet.ball[3] = ball.radius;
        }
    });
    // reset freed the previous array, so blocks that already exist are pointed at the new one.
    for (element_cache_block& block : blocks_)
        block.facets = facet_records_.get();
}

void raytracing_element_store::prepare_threads()
{
    // Old blocks are freed before the records and layout are taken from the current counts.
    free_blocks();
    take_facet_records();
    const cache_layout l = layout();
    for (int32_t t = 0; t < thread_count_; ++t)
        block_memory_.push_back(::operator new(l.size, std::align_val_t(cache_line)));
    // Zeroed on the threads when large. The planar distances are read only
    // while their mark is pending, which is set with the distance: they are
    // left as they come (two thirds of a large mesh's block, whose pages a
    // thread then touches only where a ray leaves a distance pending).
    const size_t zeroed = l.size - (l.quadric - l.planar_distances);
    const int32_t zeroing = zeroed >= zeroed_per_run_minimum ? thread_count_ : 1;
    run_in_parallel(zeroing, [&](int32_t r) {
        // Run r clears blocks r, r + zeroing, and so on; with a single run, that run clears them
        // all.
        for (int32_t t = r; t < thread_count_; t += zeroing) {
            auto* memory = static_cast<uint8_t*>(block_memory_[size_t(t)]);
            // This clears the marks section and its padding, up to the start of the distances.
            std::memset(memory, 0, l.planar_distances);
            std::memset(memory + l.quadric, 0, l.size - l.quadric);
        }
    });
    for (int32_t t = 0; t < thread_count_; ++t) {
        auto* memory = static_cast<uint8_t*>(block_memory_[size_t(t)]);
        element_cache_block block;
        block.planar_marks = reinterpret_cast<uint32_t*>(memory + l.planar_marks);
        block.planar_distances = reinterpret_cast<double*>(memory + l.planar_distances);
        block.quadric = reinterpret_cast<quadric_cache_record*>(memory + l.quadric);
        block.custom = reinterpret_cast<custom_cache_record*>(memory + l.custom);
        block.custom_hits = reinterpret_cast<attribute_hit*>(memory + l.hits);
        block.custom_values = reinterpret_cast<attribute_value_pair*>(memory + l.values);
        block.facets = facet_records_.get();
        blocks_.push_back(block);
    }
    // Remembers the element count, which tracer compares before handing out a block.
    prepared_elements_ = elements_.count;
}

tracer_state raytracing_element_store::tracer(int32_t thread) const
{
    // After free_blocks, prepared_elements_ is -1, which no count equals, so this throws until
    // prepare_threads runs again.
    if (prepared_elements_ != elements_.count || thread < 0 || thread >= thread_count_)
        throw zolve_error(414, "raytracing_element_store", __LINE__);
    tracer_state state;
    state.thread_index = thread;
    state.cache = &blocks_[thread];
    return state;
}

void raytracing_element_store::record_release::operator()(facet_test_record* records) const
{
    ::operator delete(records, std::align_val_t(alignof(facet_test_record)));
}

void raytracing_element_store::free_blocks()
{
    for (void* memory : block_memory_)
        ::operator delete(memory, std::align_val_t(cache_line));
    block_memory_.clear();
    blocks_.clear();
    prepared_elements_ = -1;
}
