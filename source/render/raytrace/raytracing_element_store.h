#pragma once
// Owns the render elements of one conversion: each kind in an array of its
// own whose items never move, the grids that mesh facets are made of, the
// list of all elements in the order they were added, and one cache block per
// ray-tracer thread.

#include <cstdint>
#include <vector>

#include "render/raytrace/custom_element_class.h"
#include "render/raytrace/cylinder_element_class.h"
#include "render/raytrace/disk_element_class.h"
#include "render/raytrace/element_array_template.h"
#include "render/raytrace/element_cache_records.h"
#include "render/raytrace/facet_test_record.h"
#include "render/raytrace/mesh_element_class.h"
#include "render/raytrace/mesh_grid_entry.h"
#include "render/raytrace/polygon_element_class.h"
#include "render/raytrace/polygonmesh_element_class.h"
#include "render/raytrace/raytracing_element_list.h"
#include "render/raytrace/sphere_element_class.h"
#include "render/raytrace/tracer_state.h"
#include "render/raytrace/triangle_element_class.h"

class raytracing_element_store {
public:
    // A thread count below 1 counts as 1.
    explicit raytracing_element_store(int32_t thread_count);
    ~raytracing_element_store();
    raytracing_element_store(const raytracing_element_store&) = delete;
    raytracing_element_store& operator=(const raytracing_element_store&) = delete;

    // Each appends the element to its kind's array and to the list, gives it
    // its cache records, and answers where it now lives.
    polygon_element_class* add(polygon_element_class&& element);
    triangle_element_class* add(triangle_element_class&& element);
    disk_element_class* add(disk_element_class&& element);
    sphere_element_class* add(sphere_element_class&& element);
    cylinder_element_class* add(cylinder_element_class&& element);
    polygonmesh_element_class* add(polygonmesh_element_class&& element);
    // Takes over the component's data and thread objects.
    custom_element_class* add(custom_element_class&& element);
    // A facet of the grid its grid_index names (add_mesh_grid first).
    mesh_element_class* add(mesh_element_class&& element);

    // Room in the list for n more elements (a hint: none need come).
    void reserve_elements(int32_t n) { elements_.reserve(elements_.count + (n > 0 ? n : 0)); }
    // Room for n polygon-mesh facets after those there are, default ones to
    // be filled in place (by several threads at once); answers the first's
    // index. Nothing else may be added until keep_polygonmesh_facets.
    int32_t reserve_polygonmesh_facets(int32_t n);
    polygonmesh_element_class& polygonmesh_facet(int32_t index) { return polygonmesh_facets_[index]; }
    // The cache index the facet in room slot first + k gets when kept.
    int32_t reserved_cache_index(int32_t first, int32_t k) const { return planar_count_ + k; }
    // Keeps the room's first kept facets as add would have kept them one by
    // one, in the list; the rest of the room goes. Their cache indices must
    // be set (reserved_cache_index): the store does not read them again.
    void keep_polygonmesh_facets(int32_t first, int32_t kept);

    // A grid's entry in the table; answers its index.
    int32_t add_mesh_grid(shape_class* shape, meshes_class* grid, shape_class* surface_owner);
    const mesh_grid_entry& mesh_grid(int32_t index) const { return grids_[index]; }
    int32_t mesh_grid_count() const { return grids_.count(); }

    const raytracing_element_list& elements() const { return elements_; }
    int32_t thread_count() const { return thread_count_; }

    // Cache blocks for the elements there are now, one per thread, zeroed
    // but for the planar distances (read only while pending): after the
    // conversion, before any thread traces.
    void prepare_threads();
    // Thread t's start (ray id 0 and its cache block); zolve_error 414 when
    // elements came after prepare_threads or t is not a thread.
    tracer_state tracer(int32_t thread) const;
    // The facets' test records and balls, taken afresh from their planes and
    // corners (prepare_threads takes them; call again after changing a
    // facet's geometry). The threads' caches stay as they are.
    void take_facet_records();

private:
    struct cache_layout {
        size_t planar_marks = 0, planar_distances = 0, quadric = 0, custom = 0, hits = 0, values = 0, size = 0;
    };
    cache_layout layout() const;
    void free_blocks();
    template <typename T> T* append(element_array_template<T>& array, T&& element, int32_t& family_count);

    int32_t thread_count_;
    element_array_template<polygon_element_class> polygons_;
    element_array_template<triangle_element_class> triangles_;
    element_array_template<disk_element_class> disks_;
    element_array_template<sphere_element_class> spheres_;
    element_array_template<cylinder_element_class> cylinders_;
    element_array_template<mesh_element_class> mesh_facets_;
    element_array_template<polygonmesh_element_class> polygonmesh_facets_;
    element_array_template<custom_element_class> customs_;
    element_array_template<mesh_grid_entry> grids_;
    raytracing_element_list elements_{true};

    int32_t planar_count_ = 0;
    int32_t quadric_count_ = 0;
    int32_t custom_count_ = 0;
    int32_t custom_hit_count_ = 0;
    int32_t custom_value_count_ = 0;

    struct record_release {
        void operator()(facet_test_record* records) const;
    };
    std::unique_ptr<facet_test_record[], record_release> facet_records_;  // by planar cache index
    std::vector<void*> block_memory_;
    std::vector<element_cache_block> blocks_;
    int32_t prepared_elements_ = -1;
};
