#pragma once
// Builds the ray tracer's nested grids: one grid over the scene box whose
// crowded cells are replaced by finer grids, round after round, by the pass's
// own thread and N - 1 "grid_builder" threads (a round's cells go to whichever
// is free first; below the top grid they build the next cells ahead), until no cell holds more than
// a growing threshold of elements or memory runs short.

#include <cstdint>
#include <memory>

#include "foundation/bounding_box.h"

class figure_class;
class raytracing_element_class;
class raytracing_grid_class;
class renderer_class;
struct grid_placement;
struct grid_placement_scratch;
struct grid_search_slots;

// One cell to refine: the grid, the cell's slot and its element count.
struct grid_work_item {
    raytracing_grid_class* grid = nullptr;
    int32_t slot = 0;
    int32_t count = 0;
};

// The most crowded cells of a search, largest first, at most capacity (<= 8).
struct grid_work_list {
    static constexpr int32_t most = 8;
    grid_work_item items[most];
    int32_t count = 0;
    int32_t capacity = 1;

    // Keeps the list sorted by count, largest first, after equal ones; a full
    // list takes the item only when its last has fewer elements.
    void insert(const grid_work_item& item);
};

class acceleration_grid_builder {
public:
    class thread_class;

    // Reads the five tunables now; the renderer gives the setting, the check
    // and the figure whose stop flag the builder threads watch.
    acceleration_grid_builder(renderer_class& renderer, figure_class* figure);
    ~acceleration_grid_builder();
    acceleration_grid_builder(const acceleration_grid_builder&) = delete;
    acceleration_grid_builder& operator=(const acceleration_grid_builder&) = delete;

    // One grid over the box and the elements. With the progress flag the
    // renderer's check runs at most every 100 ms; without it a stop of the
    // figure throws abort_error. The scratch belongs to the calling thread
    // (null: one of the call's own).
    raytracing_grid_class* build_grid_over(const bounding_box& box, bool sub_grid, int32_t count,
                                           raytracing_element_class* const* elements, bool progress,
                                           grid_placement_scratch* scratch = nullptr);
    // The top grid over the scene's elements; with more than one thread the
    // placement is shared: each thread places a contiguous run of elements
    // and the runs are joined per cell in order, so the grid is the one
    // build_grid_over gives. The builder threads stay for the refinement.
    raytracing_grid_class* build_top_grid(const bounding_box& box, int32_t count,
                                          raytracing_element_class* const* elements, int32_t threads);
    // Puts the most crowded cells (more than threshold elements) into the
    // list, looking depth levels into unfinished finer grids; answers whether
    // any cell was crowded. A search below a grid that finds none marks it
    // finished.
    bool collect_crowded_cells(raytracing_grid_class* grid, int32_t threshold, int32_t depth, grid_work_list& work);
    // Replaces the item's list by a grid over its elements.
    void refine_cell(const grid_work_item& item, bool progress, grid_placement_scratch* scratch = nullptr);
    // The two halves of refine_cell: the grid over the item's list, built
    // apart from the tree (it reads the list only), and putting it in the
    // list's place.
    raytracing_grid_class* build_cell_grid(const grid_work_item& item, bool progress,
                                           grid_placement_scratch* scratch = nullptr);
    void put_cell_grid(const grid_work_item& item, raytracing_grid_class* finer);
    // Refines the top grid on threads - 1 builder threads and the calling
    // thread: first every top cell crowded at the first threshold, each
    // thread taking cells while any are left; then, one cell a round, the
    // most crowded cell at any depth while the threshold grows, the builders
    // building the grids of the next most crowded cells ahead. The grid is
    // the same on any number of threads. A builder that fails refines
    // nothing more; its cell keeps its list (and the calling thread takes it
    // in a later round).
    void refine(raytracing_grid_class* top, int32_t threads);

    int32_t minimum_cells, maximum_cells, search_depth, initial_threshold, threshold_step;
    // Fewer elements per thread than this are placed on fewer threads: a
    // thread's wake-up would cost more than it saves.
    int32_t placement_run_minimum = 16384;
    // Sub-grids and lists go into per-thread arenas, which hand_arenas_to
    // gives to the top grid (so it is released without a walk); otherwise,
    // and always for the top grid itself, each node is a heap block. With
    // arenas, the builder must outlive what it built until the hand-over.
    bool node_arenas = false;
    // Gives the build's arenas to the top grid: then it owns every node
    // below it. On bad_alloc nothing moved.
    void hand_arenas_to(raytracing_grid_class* top);
    // Cells below the top grid whose grid a builder had built ahead when
    // the refinement came to them; for tests and benches.
    int32_t cells_built_ahead = 0;
    // Told of every cell a round's thread takes (0 the calling thread, k
    // builder k), on that thread, before refining it; for tests.
    void (*cell_taken)(int32_t taker, const grid_work_item& item) = nullptr;

private:
    // The cell count of a grid's longest axis.
    int32_t longest_axis_cells(bool sub_grid, int32_t count) const;
    void check_progress(bool progress);
    // collect_crowded_cells, looking only at the slots earlier searches of
    // the same refinement left (same answers, same order).
    bool collect_crowded_cells(raytracing_grid_class* grid, int32_t threshold, int32_t depth, grid_work_list& work,
                               grid_search_slots& search);
    class thread_pool;
    // Refines the cells on the calling thread and whichever builders are
    // free; returns when every cell is done.
    void run_round(const grid_work_item* cells, int32_t count, thread_pool& builders);
    // Hands the slots the last round's new grids noted to the search.
    void note_round(grid_search_slots& search);
    // Notes for the search the slots of a grid just put in the tree that may
    // still matter at the threshold.
    void note_grid(grid_search_slots& search, const raytracing_grid_class* grid, int32_t threshold);
    // Refines every top-grid list with more than threshold elements; answers
    // whether there was any.
    bool refine_top_cells(raytracing_grid_class* top, int32_t threshold, int32_t threads, grid_search_slots& search);
    thread_pool& pool();
    // A new grid over the box and what placing into it reads.
    raytracing_grid_class* start_grid(const bounding_box& box, bool sub_grid, int32_t count, grid_placement& placement,
                                      grid_placement_scratch& scratch);
    // Elements [begin, end) into members as (cell, element) pairs, in element
    // order; stops early once abandoned is set.
    void place_run(const grid_placement& placement, int32_t begin, int32_t end, bool progress,
                   grid_placement_scratch& scratch);
    // One list per cell from the runs' members, in run order.
    void make_lists(const grid_placement& placement, grid_placement_scratch* const* runs, int32_t run_count,
                    grid_placement_scratch& scratch);

    renderer_class& renderer_;
    figure_class* figure_;
    std::unique_ptr<grid_placement_scratch> scratch_;
    std::unique_ptr<thread_pool> pool_;
};

// The pass's grid builder: releases the renderer's grid, builds the top grid
// over the scene box with the context's elements and refines it on the
// setting's number of threads. The grid becomes the renderer's grid root.
// abort_error when the rendering is stopped; running out of memory while
// refining keeps the grid built so far.
void build_acceleration_grid(renderer_class& renderer, figure_class* figure);
