/*
 * Checks how the ray tracer's acceleration grid is built: how many cells a box and an element
 * count give, which cells each element goes into, how crowded cells are picked and refined into
 * finer grids, and that several threads build the same tree as one. It also covers the memory
 * budget, stopping, failures during refinement, the empty case and the tunables. Fixture cases
 * point the renderer at an element store and run the whole build, whose result lands in
 * renderer.grid_root; other cases drive acceleration_grid_builder step by step, with
 * build_top_grid, then refine, then hand_arenas_to. The destructor undoes what a case may install,
 * so later cases start from the defaults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "../../support/expect_zolve_error.h"
#include "foundation/memory_status.h"
#include "grid_test_support.h"
#include "foundation/geometry.h"
#include "render/raytrace/acceleration_grid_builder.h"
#include "render/raytrace/cell_overlap_tests.h"
#include "render/raytrace/grid_cell_index.h"
#include "render/raytrace/grid_tunables.h"

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

struct acceleration_grid_test : grid_renderer_fixture {
    // The renderer may still point at a store local to a case, the installed query may read that
    // case's statics, and a tunable may have been changed; all three are reset so nothing outlives
    // the case.
    ~acceleration_grid_test() override
    {
        renderer.context.elements = nullptr;
        install_memory_status_query(nullptr);
        reset_grid_tunables();
    }

    // n small spheres spread evenly through the box.
    std::vector<raytracing_element_class*> spread_spheres(int32_t n, const bounding_box& box)
    {
        std::vector<raytracing_element_class*> elements;
        const vec3 extent = box.extent();
        for (int32_t k = 0; k < n; ++k) {
            // Fractions (k + 0.5) / n lie along the box's diagonal: for n = 4 they are 0.125,
            // 0.375, 0.625 and 0.875 of the extent.
            const float f = (float(k) + 0.5f) / float(n);
            const vec3 at = box.minimum + vec3(extent.x * f, extent.y * f, extent.z * f);
            elements.push_back(store.add(sphere_with_box(at, 0.001f)));
        }
        return elements;
    }

    // Hands the store to the renderer and builds.
    void build(const bounding_box& scene, int32_t threads = 1) { build(store, scene, threads); }
    void build(raytracing_element_store& elements, const bounding_box& scene, int32_t threads = 1)
    {
        // The build reads the elements, the scene box and the thread count from the renderer and
        // leaves its tree in renderer.grid_root.
        renderer.context.elements = &elements;
        renderer.scene_box = scene;
        renderer.setting.number_of_threads = threads;
        build_acceleration_grid(renderer, &figure);
    }

    // 21 spheres in the corner cell (0, 0, 0) of the 5 x 5 x 5 top grid over
    // [0, 10] (cells of 2), one far away.
    void corner_scene(int32_t corner_count = 21) { corner_scene(store, corner_count); }
    static void corner_scene(raytracing_element_store& store, int32_t corner_count)
    {
        // k % 3, k / 3 % 3 and k / 9 step through a 3 x 3 x 3 lattice at 0.2, 0.8 and 1.4, so with
        // radius 0.05 each sphere stays inside [0, 2]; 21 fills two layers and three places of the
        // third.
        for (int32_t k = 0; k < corner_count; ++k)
            store.add(sphere_with_box(vec3(0.2f + float(k % 3) * 0.6f, 0.2f + float(k / 3 % 3) * 0.6f,
                                           0.2f + float(k / 9) * 0.6f),
                                      0.05f));
        // The lone far sphere lies in cell (4, 4, 4).
        store.add(sphere_with_box(vec3(9, 9, 9), 0.05f));
    }

    // A repeatable number in [0, 1).
    static float next_unit(uint32_t& seed)
    {
        // Unsigned arithmetic wraps, so the sequence repeats from run to run; the top 24 bits over
        // 2^24 give a float in [0, 1) that is exactly representable.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    }

    // Clusters of every size in [-1, 11], so that rounds refine cells at
    // several depths.
    void cluster_scene()
    {
        // A fixed seed keeps the scene, and so every tree description built from it, the same from
        // run to run.
        uint32_t seed = 12345;
        auto next = [&] { return next_unit(seed); };
        for (int32_t cluster = 0; cluster < 12; ++cluster) {
            const vec3 centre(next() * 10, next() * 10, next() * 10);
            const float spread = 0.05f + next() * 2;
            // Clusters hold 10, 50, ..., 450 elements, 2760 in all, spread from 0.05 to just under
            // 2.05; odd k gives a sphere, even k a triangle.
            const int32_t n = 10 + cluster * 40;
            for (int32_t k = 0; k < n; ++k) {
                const vec3 at = centre + vec3(next() - 0.5f, next() - 0.5f, next() - 0.5f) * spread;
                if (k % 2)
                    store.add(sphere_with_box(at, 0.01f + next() * 0.05f));
                else
                    store.add(make_triangle(at, at + vec3(0.05f, 0, 0.01f), at + vec3(0, 0.05f, 0.02f)));
            }
        }
    }

    raytracing_element_store store{1};
};

}  // namespace

// Rows build one grid through the builder directly. Fewer than five elements, or a box with no
// extent, give one cell that holds them all; the sub-grid flag lets three elements have a grid of
// their own; the other rows show the count on the longest axis and how the other axes follow it.
TEST_F(acceleration_grid_test, cell_counts_follow_the_element_count_and_the_box)
{
    struct row {
        const char* name;
        bounding_box box;
        int32_t elements;
        bool sub_grid;
        int32_t nx, ny, nz;
    };
    const row rows[] = {
        {"4 elements", box_of({0, 0, 0}, {10, 2, 1}), 4, false, 1, 1, 1},
        {"5 elements", box_of({0, 0, 0}, {1, 1, 1}), 5, false, 5, 5, 5},
        {"400 in 10 x 2 x 1", box_of({0, 0, 0}, {10, 2, 1}), 400, false, 11, 3, 1},
        {"3 in a sub-grid", box_of({0, 0, 0}, {2, 4, 1}), 3, true, 3, 5, 1},
        {"y wins only when longer", box_of({0, 0, 0}, {2, 2, 1}), 5, false, 5, 5, 3},
        {"no extent", box_of({3, 3, 3}, {3, 3, 3}), 10, false, 1, 1, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        raytracing_element_store own{1};
        std::vector<raytracing_element_class*> elements;
        const vec3 extent = r.box.extent();
        for (int32_t k = 0; k < r.elements; ++k) {
            const float f = (float(k) + 0.5f) / float(r.elements);
            // Spheres of radius 0 down the diagonal, one point each.
            elements.push_back(own.add(sphere_with_box(r.box.minimum + extent * f, 0.0f)));
        }
        acceleration_grid_builder builder(renderer, &figure);
        raytracing_grid_class* grid =
            builder.build_grid_over(r.box, r.sub_grid, r.elements, elements.data(), true);
        EXPECT_EQ(grid->nx, r.nx);
        EXPECT_EQ(grid->ny, r.ny);
        EXPECT_EQ(grid->nz, r.nz);
        // A single cell must hold every element, all ten in the no-extent row.
        if (r.nx == 1 && r.ny == 1 && r.nz == 1) {
            EXPECT_EQ(list_count(grid->cells[0]), r.elements);
        }
        // The grid is not handed to the renderer, so the case releases it itself.
        raytracing_grid_class::release(grid);
    }
}

TEST_F(acceleration_grid_test, an_element_touching_a_face_lies_in_both_cells)
{
    // Five cells of 1 along x.
    const bounding_box box = box_of({0, 0, 0}, {5, 1, 1});
    // The three small spheres land at x = 5/6, 2.5 and 25/6, in cells 0, 2 and 4.
    std::vector<raytracing_element_class*> elements = spread_spheres(3, box);
    sphere_element_class touching = sphere_with_box(vec3(0.75f, 0.5f, 0.5f), 0.25f);  // 0.5 .. 1
    elements.push_back(store.add(std::move(touching)));
    // A triangle in the plane y = 0.5 whose right edge lies on x = 3.
    triangle_element_class triangle = make_triangle({2.5f, 0.5f, 0.2f}, {3, 0.5f, 0.2f}, {3, 0.5f, 0.8f});
    elements.push_back(store.add(std::move(triangle)));

    acceleration_grid_builder builder(renderer, &figure);
    raytracing_grid_class* grid = builder.build_grid_over(box, false, int32_t(elements.size()), elements.data(), true);
    ASSERT_EQ(grid->nx, 5);
    // An empty cell has no node, which counts as not holding the element.
    auto holds = [&](int32_t ix, raytracing_element_class* element) {
        const auto* list = static_cast<const raytracing_list_class*>(cell_node(*grid, ix, 0, 0));
        if (!list)
            return false;
        for (auto* e : *list)
            if (e == element)
                return true;
        return false;
    };
    // Both boxes end exactly on a face, x = 1 and x = 3, so each belongs to the cells on either
    // side of it and to no further one.
    EXPECT_TRUE(holds(0, elements[3]));
    EXPECT_TRUE(holds(1, elements[3]));
    EXPECT_FALSE(holds(2, elements[3]));
    EXPECT_TRUE(holds(2, elements[4]));
    EXPECT_TRUE(holds(3, elements[4]));
    EXPECT_FALSE(holds(4, elements[4]));
    // Lists keep the order of the element list.
    const auto* first = static_cast<const raytracing_list_class*>(cell_node(*grid, 0, 0, 0));
    // Cell 0 holds sphere 0 and the touching sphere, in store order.
    ASSERT_EQ(first->count, 2);
    EXPECT_EQ(first->elements[0], elements[0]);
    EXPECT_EQ(first->elements[1], elements[3]);
    raytracing_grid_class::release(grid);
}

TEST_F(acceleration_grid_test, a_polygon_is_kept_out_of_the_cells_its_box_reaches_but_its_surface_does_not)
{
    const bounding_box box = box_of({0, 0, 0}, {5, 5, 1});
    // Four spheres kept inside cell (4, 4) make six elements in all; the asserts below need a grid
    // of 5 x 5.
    std::vector<raytracing_element_class*> elements = spread_spheres(4, box_of({4.1f, 4.1f, 0.1f}, {4.9f, 4.9f, 0.9f}));
    triangle_element_class triangle = make_triangle({0.1f, 0.1f, 0.5f}, {2.4f, 0.1f, 0.5f}, {0.1f, 2.4f, 0.5f});
    // Its twin as a sphere-like element with the same box meets every cell of it.
    sphere_element_class same_box = sphere_with_box({1.25f, 1.25f, 0.5f}, 1.15f);
    elements.push_back(store.add(std::move(triangle)));
    elements.push_back(store.add(std::move(same_box)));

    acceleration_grid_builder builder(renderer, &figure);
    raytracing_grid_class* grid = builder.build_grid_over(box, false, int32_t(elements.size()), elements.data(), true);
    ASSERT_EQ(grid->nx, 5);
    ASSERT_EQ(grid->ny, 5);
    // The hypotenuse runs along x + y = 2.5. Cell (2, 0) has points down to x + y = 2.0, so the
    // triangle crosses it; cell (2, 2) starts at x + y = 4, so only the sphere with the same box
    // counts there.
    EXPECT_EQ(list_count(cell_node(*grid, 0, 0, 0)), 2);
    EXPECT_EQ(list_count(cell_node(*grid, 2, 0, 0)), 2);
    EXPECT_EQ(list_count(cell_node(*grid, 2, 2, 0)), 1);  // the corner the triangle misses
    raytracing_grid_class::release(grid);
}

TEST_F(acceleration_grid_test, elements_without_a_usable_box_are_in_no_cell)
{
    const bounding_box box = box_of({0, 0, 0}, {5, 5, 5});
    std::vector<raytracing_element_class*> elements = spread_spheres(5, box);
    const int32_t placed = int32_t(elements.size());
    // Each has a box the placement must reject: an infinite bound, a NaN bound, a box marked
    // empty; a null entry follows.
    sphere_element_class infinite = sphere_with_box({1, 1, 1}, 1);
    infinite.box.maximum.x = infinity;
    sphere_element_class not_a_number = sphere_with_box({1, 1, 1}, 1);
    not_a_number.box.minimum.y = std::nanf("");
    sphere_element_class empty = sphere_with_box({1, 1, 1}, 1);
    empty.box.empty = 1;
    elements.push_back(store.add(std::move(infinite)));
    elements.push_back(store.add(std::move(not_a_number)));
    elements.push_back(store.add(std::move(empty)));
    elements.push_back(nullptr);

    acceleration_grid_builder builder(renderer, &figure);
    raytracing_grid_class* grid = builder.build_grid_over(box, false, int32_t(elements.size()), elements.data(), true);
    // The five small spheres sit at cell middles, 0.5, 1.5, ... on each axis, so a total equal to
    // their count means none of the four bad entries was placed.
    int32_t memberships = 0;
    for (int32_t s = 0; s < grid->cell_count(); ++s)
        memberships += list_count(grid->cells[s]);
    EXPECT_EQ(memberships, placed);
    raytracing_grid_class::release(grid);
}

// Each item carries a slot and a count. The list keeps counts falling, puts a new item after those
// of equal count, and when full drops its smallest or refuses an item no larger than its last.
TEST(grid_work_list, keeps_the_most_crowded_cells_largest_first_after_equal_ones)
{
    struct row {
        const char* name;
        std::vector<int32_t> inserted;
        int32_t capacity;
        std::vector<int32_t> slots;  // each item's slot is its insertion index
    };
    const row rows[] = {
        {"sorted by count", {21, 30, 25}, 4, {1, 2, 0}},
        {"equal counts keep their order", {25, 30, 25}, 4, {1, 0, 2}},
        {"a full list drops its last", {21, 30, 25}, 2, {1, 2}},
        {"a full list refuses an equal count", {30, 25, 25}, 2, {0, 1}},
        {"one place", {21, 22, 22}, 1, {1}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        grid_work_list work;
        work.capacity = r.capacity;
        // Slots are insertion indices: 21, 30, 25 with room for four end as slots 1, 2, 0.
        for (size_t k = 0; k < r.inserted.size(); ++k)
            work.insert({nullptr, int32_t(k), r.inserted[k]});
        ASSERT_EQ(work.count, int32_t(r.slots.size()));
        for (int32_t k = 0; k < work.count; ++k)
            EXPECT_EQ(work.items[k].slot, r.slots[size_t(k)]) << "item " << k;
    }
}

TEST_F(acceleration_grid_test, a_cell_over_the_threshold_is_refined_and_one_at_it_is_not)
{
    // The threshold defaults to 20: 21 corner spheres exceed it and become a finer grid over the
    // cell's box, x from 0 to 2, with at least five cells on its longest axis; 20 stay a plain
    // list.
    for (int32_t corner : {21, 20}) {
        SCOPED_TRACE(corner);
        raytracing_element_store own{1};
        corner_scene(own, corner);
        build(own, box_of({0, 0, 0}, {10, 10, 10}));
        ASSERT_NE(renderer.grid_root, nullptr);
        ASSERT_EQ(renderer.grid_root->nx, 5);
        const rendering_object_class* cell = cell_node(*renderer.grid_root, 0, 0, 0);
        ASSERT_NE(cell, nullptr);
        if (corner == 21) {
            ASSERT_EQ(cell->kind(), rendering_kind_grid);
            const auto* finer = static_cast<const raytracing_grid_class*>(cell);
            EXPECT_GE(std::max({finer->nx, finer->ny, finer->nz}), 5);
            EXPECT_EQ(finer->box.minimum.x, 0.0f);
            EXPECT_EQ(finer->box.maximum.x, 2.0f);
        } else {
            EXPECT_EQ(list_count(cell), 20);
        }
    }
}

TEST_F(acceleration_grid_test, builder_threads_refine_disjoint_cells_to_the_same_grid_every_time)
{
    cluster_scene();
    const bounding_box scene = box_of({-1, -1, -1}, {11, 11, 11});
    // Each thread count builds twice, and both trees must describe the same.
    for (int32_t threads : {1, 2, 4, 8}) {
        SCOPED_TRACE(threads);
        build(scene, threads);
        const std::string first = describe_tree(renderer.grid_root);
        EXPECT_GT(std::count(first.begin(), first.end(), '['), 12);  // refined at several places
        build(scene, threads);
        EXPECT_EQ(describe_tree(renderer.grid_root), first);
        // The top grid owns the arena every node below it lives in.
        ASSERT_NE(renderer.grid_root->arena, nullptr);
        EXPECT_EQ(renderer.grid_root->in_arena, 0);
        int32_t outside = 0;
        // The generic lambda takes itself to recurse; it counts each grid and list below the top
        // not marked as lying in an arena.
        auto walk = [&](auto& self, const raytracing_grid_class& grid) -> void {
            for (int32_t s = 0; s < grid.cell_count(); ++s) {
                const rendering_object_class* node = grid.cells[s];
                if (node && node->kind() == rendering_kind_grid) {
                    const auto& finer = static_cast<const raytracing_grid_class&>(*node);
                    outside += finer.in_arena ? 0 : 1;
                    self(self, finer);
                } else if (node) {
                    outside += static_cast<const raytracing_list_class*>(node)->in_arena ? 0 : 1;
                }
            }
        };
        walk(walk, *renderer.grid_root);
        EXPECT_EQ(outside, 0);
        // Each sphere is in the leaf that holds its centre.
        for (raytracing_element_class* element : store.elements()) {
            if (element->kind() != rendering_kind_sphere)
                continue;
            const vec3 centre = (element->box.minimum + element->box.maximum) * 0.5f;
            const rendering_object_class* node = renderer.grid_root;
            while (node && node->kind() == rendering_kind_grid) {
                const auto* grid = static_cast<const raytracing_grid_class*>(node);
                const int32_t counts[3] = {grid->nx, grid->ny, grid->nz};
                const grid_cell_index cell = point_to_cell(centre, grid->box, counts);
                node = cell_node(*grid, cell.x, cell.y, cell.z);
            }
            ASSERT_NE(node, nullptr);
            const auto* list = static_cast<const raytracing_list_class*>(node);
            EXPECT_NE(std::find(list->begin(), list->end(), element), list->end());
        }
    }
}

TEST_F(acceleration_grid_test, grids_built_ahead_below_the_top_are_the_ones_the_pass_would_build)
{
    cluster_scene();
    const bounding_box scene = box_of({-1, -1, -1}, {11, 11, 11});
    build(scene, 1);
    // The single-thread tree is the one both later runs must match.
    const std::string one = describe_tree(renderer.grid_root);
    // Stopped once the top cells are refined: the builders see the stop at
    // once and fail every grid they build ahead; the pass's thread, whose
    // check the still clock never makes due, builds those cells itself.
    static figure_class* stopping;
    // Statics, because the query is a lambda without captures.
    static int32_t queries;
    install_memory_status_query([] {
        if (stopping && ++queries == 2)
            stopping->stop_flag.set();
        return memory_status{};
    });
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        stopping = stopped ? &figure : nullptr;
        queries = 0;
        // Each run starts from no tree, so the builder makes the whole one itself.
        release_node(renderer.grid_root);
        renderer.grid_root = nullptr;
        acceleration_grid_builder builder(renderer, &figure);
        // With arenas on, nodes are allocated in arenas that hand_arenas_to gives to the top grid.
        builder.node_arenas = true;
        const raytracing_element_list& elements = store.elements();
        renderer.grid_root = builder.build_top_grid(scene, elements.count, elements.items, 8);
        builder.refine(renderer.grid_root, 8);
        builder.hand_arenas_to(renderer.grid_root);
        EXPECT_EQ(describe_tree(renderer.grid_root), one);
        // Without a stop the builder threads build some cells ahead; with it they keep none, yet
        // the tree is unchanged.
        if (stopped)
            EXPECT_EQ(builder.cells_built_ahead, 0);
        else
            EXPECT_GT(builder.cells_built_ahead, 0);
        // Cleared so the next run and later cases are not stopped.
        figure.stop_flag.clear();
    }
}

TEST_F(acceleration_grid_test, refinement_stops_at_the_memory_budget)
{
    struct row {
        const char* name;
        memory_status status;
        bool refined;
    };
    // ram is 16 GiB; the row names read the fields as used, total and available, so 1/16 available
    // is 1 GiB.
    const uint64_t ram = 16ull << 30;
    const row rows[] = {
        {"plenty", {ram / 2, ram, ram / 2}, true},
        {"5/4 of the memory used", {ram / 4 * 5, ram, ram / 2}, false},
        {"just under 5/4", {ram / 4 * 5 - 1, ram, ram / 2}, true},
        {"less than 1/16 available", {ram / 8, ram, ram / 16 - 1}, false},
        {"1/16 available", {ram / 8, ram, ram / 16}, true},
        {"unknown", {0, 0, 0}, true},
    };
    static memory_status answered;
    install_memory_status_query([] { return answered; });
    corner_scene();
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        answered = r.status;
        // The budget check is asked directly and through a build, which gets the same status from
        // the installed query.
        EXPECT_EQ(memory_budget_reached(r.status), !r.refined);
        build(box_of({0, 0, 0}, {10, 10, 10}));
        EXPECT_EQ(cell_node(*renderer.grid_root, 0, 0, 0)->kind(),
                  r.refined ? rendering_kind_grid : rendering_kind_list);
    }
}

TEST_F(acceleration_grid_test, running_out_of_memory_keeps_the_grid_and_other_errors_release_it)
{
    // The second look at memory fails, after the first round refined the corner.
    static int32_t queries;
    static int32_t failure;
    install_memory_status_query([] {
        // Only the second query fails: failure 0 throws a zolve_error 415, 1 a std::bad_alloc, 2
        // an abort_error.
        if (++queries == 2) {
            if (failure == 0)
                throw zolve_error(415, "test", 1);
            if (failure == 1)
                throw std::bad_alloc();
            throw abort_error();
        }
        return memory_status{};
    });
    corner_scene();
    for (failure = 0; failure < 3; ++failure) {
        SCOPED_TRACE(failure);
        queries = 0;
        // The first two failures leave a grid whose corner is already refined; the abort
        // propagates and leaves no grid at all.
        if (failure < 2) {
            build(box_of({0, 0, 0}, {10, 10, 10}), 2);
            ASSERT_NE(renderer.grid_root, nullptr);
            EXPECT_EQ(cell_node(*renderer.grid_root, 0, 0, 0)->kind(), rendering_kind_grid);
        } else {
            EXPECT_THROW(build(box_of({0, 0, 0}, {10, 10, 10}), 2), abort_error);
            EXPECT_EQ(renderer.grid_root, nullptr);
        }
    }
}

TEST_F(acceleration_grid_test, a_failed_builder_leaves_its_cells_to_the_pass)
{
    // Two crowded corners; the figure is told to stop once the top grid is
    // built. The builder thread sees it at once; the pass's thread only at its
    // next due check, which the still clock never brings. The pass's thread
    // holds its first cell until the builder has taken the other one.
    corner_scene();
    // The far corner gets 22 more spheres at 8.0, 8.5 and 9.0 on each axis, so cell (4, 4, 4) is
    // crowded too.
    for (int32_t k = 0; k < 22; ++k)
        store.add(sphere_with_box(vec3(9.0f - float(k % 3) * 0.5f, 9.0f - float(k / 3 % 3) * 0.5f,
                                       9.0f - float(k / 9) * 0.5f),
                                  0.05f));
    struct take {
        size_t round;
        int32_t taker;
        int32_t slot;
    };
    static figure_class* stopped;
    static renderer_class* seen;
    static std::vector<std::pair<int32_t, int32_t>> corner_kinds;  // near, far before each round
    static std::mutex takes_lock;
    static std::vector<take> takes;
    static std::atomic<bool> builder_took;
    stopped = &figure;
    seen = &renderer;
    corner_kinds.clear();
    takes.clear();
    builder_took = false;
    // Every query sets the stop, so round in the hook, the number of queries so far, is 1 while
    // the first round is taken.
    install_memory_status_query([] {
        stopped->stop_flag.set();
        corner_kinds.push_back(
            {cell_node(*seen->grid_root, 0, 0, 0)->kind(), cell_node(*seen->grid_root, 4, 4, 4)->kind()});
        return memory_status{};
    });
    acceleration_grid_builder builder(renderer, &figure);
    // Taker 0 is the pass's thread, any other a builder. The wait holds the pass's thread in round
    // 1 until a builder has taken a cell, for at most about ten seconds.
    builder.cell_taken = [](int32_t taker, const grid_work_item& item) {
        const size_t round = corner_kinds.size();
        {
            std::lock_guard<std::mutex> hold(takes_lock);
            takes.push_back({round, taker, item.slot});
        }
        if (taker != 0)
            builder_took = true;
        for (int32_t waited = 0; taker == 0 && round == 1 && !builder_took && waited < 10000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const raytracing_element_list& elements = store.elements();
    // Two threads: the pass's and one builder.
    renderer.grid_root = builder.build_top_grid(box_of({0, 0, 0}, {10, 10, 10}), elements.count, elements.items, 2);
    builder.refine(renderer.grid_root, 2);

    // Each thread took one corner in the first round; the builder failed on
    // its own, which kept its list, and the pass took it in the next round.
    const int32_t near = renderer.grid_root->grid_cell_at(0, 0, 0);
    const int32_t far = renderer.grid_root->grid_cell_at(4, 4, 4);
    ASSERT_EQ(takes.size(), 3u);
    ASSERT_GE(corner_kinds.size(), 3u);
    // The first two takes may be recorded in either order, so they are sorted by taker.
    std::sort(takes.begin(), takes.begin() + 2, [](const take& a, const take& b) { return a.taker < b.taker; });
    EXPECT_EQ(takes[0].round, 1u);
    EXPECT_EQ(takes[0].taker, 0);
    EXPECT_EQ(takes[1].round, 1u);
    EXPECT_EQ(takes[1].taker, 1);
    // The slot the builder took and failed on is the one the pass takes in round 2.
    const int32_t failed_on = takes[1].slot;
    ASSERT_TRUE(failed_on == near || failed_on == far);
    EXPECT_EQ(takes[0].slot, failed_on == near ? far : near);
    EXPECT_EQ(takes[2].round, 2u);
    EXPECT_EQ(takes[2].taker, 0);
    EXPECT_EQ(takes[2].slot, failed_on);
    const int32_t list = rendering_kind_list, grid = rendering_kind_grid;
    // Before round 1 both corners are lists, after it only the pass's corner is a grid, after
    // round 2 both are.
    EXPECT_EQ(corner_kinds[0], std::make_pair(list, list));
    EXPECT_EQ(corner_kinds[1], failed_on == near ? std::make_pair(list, grid) : std::make_pair(grid, list));
    EXPECT_EQ(corner_kinds[2], std::make_pair(grid, grid));
}

TEST_F(acceleration_grid_test, a_stopped_rendering_builds_no_grid)
{
    corner_scene();
    // A first build succeeds, so the later checks show a stopped build also leaves no earlier tree
    // behind.
    build(box_of({0, 0, 0}, {10, 10, 10}));
    ASSERT_NE(renderer.grid_root, nullptr);
    figure.stop_flag.set();
    // Advancing the manual clock makes the renderer's next stop check due.
    advance_manual_clock(200);
    EXPECT_THROW(build(box_of({0, 0, 0}, {10, 10, 10})), abort_error);
    EXPECT_EQ(renderer.grid_root, nullptr);

    // A builder thread sees the stop without the renderer's check.
    acceleration_grid_builder builder(renderer, &figure);
    raytracing_element_class* one = store.elements()[0];
    EXPECT_THROW(builder.build_grid_over(box_of({0, 0, 0}, {1, 1, 1}), true, 1, &one, false), abort_error);
}

TEST_F(acceleration_grid_test, no_elements_no_grid)
{
    corner_scene();
    build(box_of({0, 0, 0}, {10, 10, 10}));
    // An empty store after a successful build leaves grid_root null, not the earlier tree.
    raytracing_element_store none{1};
    renderer.context.elements = &none;
    build_acceleration_grid(renderer, &figure);
    EXPECT_EQ(renderer.grid_root, nullptr);
}

TEST_F(acceleration_grid_test, the_search_marks_grids_without_crowded_cells_finished_and_refuses_strange_nodes)
{
    corner_scene();
    acceleration_grid_builder builder(renderer, &figure);
    const raytracing_element_list& elements = store.elements();
    raytracing_grid_class* top =
        builder.build_grid_over(box_of({0, 0, 0}, {10, 10, 10}), false, elements.count, elements.items, true);
    grid_work_list work;
    work.capacity = 2;
    // At threshold 20 only the corner's 21 qualify; it is slot 0, in a list with room for two.
    ASSERT_TRUE(builder.collect_crowded_cells(top, 20, 0, work));
    ASSERT_EQ(work.count, 1);
    EXPECT_EQ(work.items[0].slot, 0);
    EXPECT_EQ(work.items[0].count, 21);
    // refine_cell replaces the corner's list with a finer grid in top->cells[0].
    builder.refine_cell(work.items[0], true);
    auto* finer = static_cast<raytracing_grid_class*>(top->cells[0]);
    ASSERT_EQ(finer->kind(), rendering_kind_grid);

    work.count = 0;
    // With the third argument 0 the search does not go into the finer grid, which stays
    // unfinished; with 20 it does, finds nothing over 20 there and marks it finished.
    EXPECT_FALSE(builder.collect_crowded_cells(top, 20, 0, work));
    EXPECT_EQ(finer->finished, 0);  // not searched at depth 0
    EXPECT_FALSE(builder.collect_crowded_cells(top, 20, 20, work));
    EXPECT_EQ(finer->finished, 1);
    EXPECT_EQ(work.count, 0);

    rendering_object_class* kept = top->cells[1];
    // A bare element where a grid or list belongs raises error 414; the list is put back so the
    // grid can be released.
    top->cells[1] = store.elements()[0];
    expect_zolve_error(414, "source/RAYTRAC2", 330, [&] { builder.collect_crowded_cells(top, 20, 0, work); });
    top->cells[1] = kept;
    raytracing_grid_class::release(top);
}

TEST_F(acceleration_grid_test, the_tunables_are_read_when_a_build_starts)
{
    // Defaults: 5 to 11 cells per axis, search depth 20, threshold 20, step 2.
    EXPECT_EQ(get_grid_tunable(grid_minimum_cells), 5);
    EXPECT_EQ(get_grid_tunable(grid_maximum_cells), 11);
    EXPECT_EQ(get_grid_tunable(grid_search_depth), 20);
    EXPECT_EQ(get_grid_tunable(grid_initial_threshold), 20);
    EXPECT_EQ(get_grid_tunable(grid_threshold_step), 2);

    corner_scene();
    set_grid_tunable(grid_initial_threshold, 21);
    build(box_of({0, 0, 0}, {10, 10, 10}));
    // At threshold 21 the 21 corner spheres no longer exceed it, so the cell stays a list.
    EXPECT_EQ(list_count(cell_node(*renderer.grid_root, 0, 0, 0)), 21);

    set_grid_tunable(grid_initial_threshold, 20);
    set_grid_tunable(grid_minimum_cells, 7);
    set_grid_tunable(grid_maximum_cells, 9);
    // Bounds of 7 to 9 give seven cells on the top grid and on the refined corner.
    build(box_of({0, 0, 0}, {10, 10, 10}));
    EXPECT_EQ(renderer.grid_root->nx, 7);
    const auto* finer = static_cast<const raytracing_grid_class*>(cell_node(*renderer.grid_root, 0, 0, 0));
    ASSERT_EQ(finer->kind(), rendering_kind_grid);
    EXPECT_EQ(finer->nx, 7);

    // Counts stay within what a cell index holds.
    set_grid_tunable(grid_minimum_cells, 100000);
    set_grid_tunable(grid_maximum_cells, 100000);
    // A box 10 long and 0.01 thick, asked for 100000 cells, gets 255 along x and one along y.
    build(box_of({0, 0, 0}, {10, 0.01f, 0.01f}));
    EXPECT_EQ(renderer.grid_root->nx, 255);
    EXPECT_EQ(renderer.grid_root->ny, 1);
}

TEST_F(acceleration_grid_test, the_top_grid_placed_on_several_threads_is_the_one_placed_on_one)
{
    // Triangles and spheres of every size, so that many reach several cells
    // and the runs' members meet in shared cells.
    uint32_t seed = 777;
    auto next = [&] { return next_unit(seed); };
    for (int32_t k = 0; k < 3000; ++k) {
        const vec3 at(next() * 10, next() * 10, next() * 10);
        // One element in ten reaches up to 3 instead of 0.3; two in three are triangles.
        const float reach = next() < 0.1f ? 3.0f : 0.3f;
        if (k % 3)
            store.add(make_triangle(at, at + vec3(next() * reach, 0, next() * reach),
                                    at + vec3(0, next() * reach, next() * reach)));
        else
            store.add(sphere_with_box(at, next() * reach * 0.5f));
    }
    const bounding_box box = box_of({-1, -1, -1}, {11, 11, 11});
    const raytracing_element_list& elements = store.elements();
    // Reads each top cell's list in order; a top grid built here must hold only lists, which the
    // lambda checks.
    auto lists_of = [](const raytracing_grid_class* grid) {
        std::vector<std::vector<const raytracing_element_class*>> lists;
        for (int32_t s = 0; s < grid->cell_count(); ++s) {
            lists.emplace_back();
            if (const rendering_object_class* node = grid->cells[s]) {
                EXPECT_EQ(node->kind(), rendering_kind_list);
                const auto* list = static_cast<const raytracing_list_class*>(node);
                lists.back().assign(list->begin(), list->end());
            }
        }
        return lists;
    };
    acceleration_grid_builder one(renderer, &figure);
    raytracing_grid_class* expected = one.build_grid_over(box, false, elements.count, elements.items, true);
    const auto expected_lists = lists_of(expected);
    size_t members = 0;
    for (const auto& list : expected_lists)
        members += list.size();
    // More than one and a half memberships per element shows many elements span cells.
    EXPECT_GT(members, size_t(elements.count) * 3 / 2);  // many elements in several cells
    for (int32_t threads : {1, 2, 3, 8}) {
        // Runs of at least 1 or 700 elements split the placing between threads differently; each
        // mix must give the same cells with the same list order.
        for (int32_t run_minimum : {1, 700}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, runs of at least " << run_minimum);
            acceleration_grid_builder builder(renderer, &figure);
            builder.placement_run_minimum = run_minimum;
            raytracing_grid_class* grid = builder.build_top_grid(box, elements.count, elements.items, threads);
            EXPECT_EQ(describe_tree(grid), describe_tree(expected));
            EXPECT_TRUE(lists_of(grid) == expected_lists);
            raytracing_grid_class::release(grid);
        }
    }
    raytracing_grid_class::release(expected);

    // A stop seen by any placing thread ends the build without a grid.
    figure.stop_flag.set();
    advance_manual_clock(200);
    acceleration_grid_builder stopped(renderer, &figure);
    stopped.placement_run_minimum = 1;
    EXPECT_THROW(stopped.build_top_grid(box, elements.count, elements.items, 4), abort_error);
}

TEST_F(acceleration_grid_test, elements_go_into_the_cells_the_per_cell_tests_name)
{
    // Cells of 1 over [0, 11]: corners on cell faces, a margin's width off
    // them, or anywhere; triangles, quadrilaterals, pentagons, mesh faces,
    // spheres, and boxes grown as the pass grows them.
    uint32_t seed = 4242;
    auto next = [&] { return next_unit(seed); };
    auto coordinate = [&] {
        // Coordinates: 30 % on a whole cell face, 15 % each 0.003 above or below one, 40 %
        // anywhere in [0, 11).
        const float whole = std::floor(next() * 11);
        const float pick = next();
        return pick < 0.3f ? whole : pick < 0.45f ? whole + 0.003f : pick < 0.6f ? whole - 0.003f : next() * 11;
    };
    // Near at: anywhere, or on a cell face or a margin's width off one.
    auto corner_near = [&](const vec3& at, float reach) {
        auto snapped = [&](float c) {
            const float whole = std::round(c + (next() - 0.5f) * reach);
            const float pick = next();
            return pick < 0.5f ? whole : pick < 0.75f ? whole + 0.003f : whole - 0.003f;
        };
        // Four corners in ten scatter round at; the rest snap each axis to a nearby face or 0.003
        // off it.
        if (next() < 0.4f)
            return at + vec3((next() - 0.5f) * reach, (next() - 0.5f) * reach, (next() - 0.5f) * reach);
        return vec3(snapped(at.x), snapped(at.y), snapped(at.z));
    };
    for (int32_t k = 0; k < 2000; ++k) {
        const vec3 at(coordinate(), coordinate(), coordinate());
        const float reach = next() < 0.1f ? 4.0f : 1.5f;
        vec3 p[5];
        for (vec3& v : p)
            v = corner_near(at, reach);
        raytracing_element_class* element = nullptr;
        switch (k % 5) {
        case 0: {
            if (k % 15 == 0)  // a needle: the quick test leaves it to clipping
                p[2] = p[0] + (p[1] - p[0]) * 0.7f + vec3(0, 1e-5f, 0);
            triangle_element_class triangle;
            for (int32_t c = 0; c < 3; ++c)
                triangle.corners[c] = p[c];
            triangle.set_plane_from_corners();  // some are needles or points
            element = store.add(std::move(triangle));
            break;
        }
        case 1:
        case 2: {
            polygon_element_class polygon;
            // k % 5 == 1 makes quadrilaterals, k % 5 == 2 pentagons.
            polygon.add_contour(k % 5 == 1 ? 4 : 5, p);
            polygon.set_plane_from_first_contour();
            element = store.add(std::move(polygon));
            break;
        }
        case 3: {
            polygonmesh_element_class face;
            // Mesh faces take three or four corners at random.
            face.vertex_count = next() < 0.5f ? 3 : 4;
            for (int32_t c = 0; c < 4; ++c)
                face.vertices[c].position = p[c];
            polygon_plane(face.vertex_count, p, face.plane);
            element = store.add(std::move(face));
            break;
        }
        default: element = store.add(sphere_with_box(at, next() * reach * 0.5f)); break;
        }
        if (k % 5 != 4) {
            // Non-spheres get a box of exactly their corners, so a corner on a face puts a box
            // bound on that face.
            element->box = bounding_box();
            for (int32_t c = 0; c < (k % 5 == 2 ? 5 : k % 5 == 0 ? 3 : 4); ++c)
                element->box.include(p[c]);
        }
        // Three boxes in ten grow by 0.02 on each side.
        if (next() < 0.3f) {
            element->box.minimum -= vec3(0.02f, 0.02f, 0.02f);
            element->box.maximum += vec3(0.02f, 0.02f, 0.02f);
        }
    }
    const raytracing_element_list& elements = store.elements();
    const bounding_box box = box_of({0, 0, 0}, {11, 11, 11});
    acceleration_grid_builder builder(renderer, &figure);
    raytracing_grid_class* grid = builder.build_grid_over(box, true, elements.count, elements.items, true);
    ASSERT_EQ(grid->cell_count(), 11 * 11 * 11);
    const vec3 size = grid->cell_size();
    // Cells are 1 on each axis, so the margin is 0.001 · 3 = 0.003, the offset used for near-face
    // coordinates.
    const float margin = 0.001f * (size.x + size.y + size.z);
    // Expected lists are filled element by element, so they also fix the order each cell's list
    // must keep.
    std::vector<std::vector<const raytracing_element_class*>> expected(size_t(grid->cell_count()));
    size_t tested = 0;
    for (const raytracing_element_class* e : elements) {
        const int32_t counts[3] = {grid->nx, grid->ny, grid->nz};
        int32_t low[3], high[3];
        for (int a = 0; a < 3; ++a) {
            // Only the cells the box reaches, from its lower to its upper bound on each axis, are
            // tested.
            low[a] = clamped_cell((e->box.minimum[a] - box.minimum[a]) / size[a], counts[a]);
            high[a] = clamped_cell((e->box.maximum[a] - box.minimum[a]) / size[a], counts[a]);
        }
        for (int32_t ix = low[0]; ix <= high[0]; ++ix)
            for (int32_t iy = low[1]; iy <= high[1]; ++iy)
                for (int32_t iz = low[2]; iz <= high[2]; ++iz) {
                    const int32_t slot = grid->grid_cell_at(ix, iy, iz);
                    const bounding_box cell = grid->cell_box(slot);
                    // An element whose box lies wholly inside the cell belongs there without the
                    // exact test.
                    const bool inside = e->box.minimum.x >= cell.minimum.x && e->box.minimum.y >= cell.minimum.y &&
                                        e->box.minimum.z >= cell.minimum.z && e->box.maximum.x <= cell.maximum.x &&
                                        e->box.maximum.y <= cell.maximum.y && e->box.maximum.z <= cell.maximum.z;
                    ++tested;
                    if (inside || element_meets_cell(*e, cell, margin))
                        expected[size_t(slot)].push_back(e);
                }
    }
    size_t members = 0, met = 0;
    for (int32_t s = 0; s < grid->cell_count(); ++s) {
        SCOPED_TRACE(testing::Message() << "slot " << s);
        std::vector<const raytracing_element_class*> placed;
        if (const rendering_object_class* node = grid->cells[s]) {
            ASSERT_EQ(node->kind(), rendering_kind_list);
            const auto* list = static_cast<const raytracing_list_class*>(node);
            placed.assign(list->begin(), list->end());
        }
        EXPECT_TRUE(placed == expected[size_t(s)]);
        members += placed.size();
        met += expected[size_t(s)].size();
    }
    // Memberships placed must equal those expected, slot by slot and in total.
    EXPECT_EQ(members, met);
    EXPECT_GT(tested - met, tested / 5);  // the exact tests turned many cells down
    raytracing_grid_class::release(grid);
}
