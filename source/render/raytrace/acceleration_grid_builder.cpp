#include "render/raytrace/acceleration_grid_builder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <new>
#include <unordered_map>
#include <vector>

#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/memory_status.h"
#include "render/raytrace/element_cell_sweep.h"
#include "render/raytrace/grid_cell_index.h"
#include "render/raytrace/grid_node_arena.h"
#include "render/raytrace/grid_tunables.h"
#include "render/raytrace/raytracing_element_class.h"
#include "render/raytrace/raytracing_element_store.h"
#include "render/raytrace/raytracing_grid_class.h"
#include "render/raytrace/raytracing_list_class.h"
#include "render/render_utilities.h"
#include "render/renderer_class.h"
#include "scene/figure_class.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

// What placing elements needs besides the grid, kept by each thread so that
// a build allocates only the grid and its lists.
struct grid_placement_scratch {
    struct member {
        int32_t slot;
        int32_t element;
    };
    std::vector<member> members;
    std::vector<int32_t> slot_counts;
    std::vector<raytracing_element_class*> list_items;
    std::vector<float> cell_minimum[3];
    element_cell_sweep sweep;
    std::vector<int32_t> element_slots;
    // Where the thread's nodes go when the build keeps its nodes in arenas.
    std::unique_ptr<grid_node_arena> arena;

    grid_node_arena* node_arena(bool wanted)
    {
        if (wanted && !arena)
            arena.reset(new grid_node_arena);
        return wanted ? arena.get() : nullptr;
    }
};

// A grid being filled and what placing into it reads; shared read-only by
// the threads that place runs of its elements.
struct grid_placement {
    raytracing_grid_class* grid = nullptr;
    bounding_box box;
    int32_t counts[3] = {};
    vec3 size;
    float tol = 0;
    const std::vector<float>* cell_minimum = nullptr;  // three axes
    raytracing_element_class* const* elements = nullptr;
    std::atomic<bool>* abandoned = nullptr;
};

namespace {

// Cell ranges were kept in bytes: a plug-in's huge maximum would otherwise
// ask for billions of slots.
constexpr int32_t most_cells_per_axis = 255;

// Elements placed between two progress checks.
constexpr int32_t progress_stride = 16;
// How many elements ahead placement fetches an element's first lines.
constexpr int32_t placement_lookahead = 8;

bool out_of_memory(const zolve_error& error)
{
    return error.code == 415;
}

}  // namespace

// Grid list

void grid_work_list::insert(const grid_work_item& item)
{
    if (capacity <= 0)
        return;
    if (count == capacity) {
        if (items[count - 1].count >= item.count)
            return;
        --count;
    }
    int32_t at = count;
    while (at > 0 && items[at - 1].count < item.count)
        --at;
    for (int32_t k = count; k > at; --k)
        items[k] = items[k - 1];
    items[at] = item;
    ++count;
}

// One round's cells, taken one at a time by whichever thread is free first
// (the pass's thread too), so that a builder slow to wake costs nothing when
// the others have done the work. A round holds at most most_cells cells.
struct grid_round {
    static constexpr int32_t most_cells = 0xffff;
    std::vector<grid_work_item> items;
    int32_t count = 0;
    // The round's cell count (high half) and the next cell to take (low
    // half) in one word: a take reads both at once. Takes past the end only
    // add a few to the low half before the next round resets it.
    std::atomic<uint32_t> cursor{0};
    std::atomic<int32_t> finished{0};
    // Released by a builder that finishes the round's last cell.
    handle_class ended;
    // The round's threshold, and for each cell made a grid the slots of that
    // grid a later search must still look at (noted): its lists crowded at
    // this threshold, which only grows. Noted by the thread that made the
    // grid, so the pass's thread need not read every new node.
    int32_t threshold = 0;
    std::vector<uint8_t> noted;
    std::vector<std::vector<int32_t>> slots_left;

    grid_round() { ended.create_semaphore(); }

    // Written while no cell of the previous round is still held.
    void open(const grid_work_item* cells, int32_t cell_count)
    {
        if (items.size() < size_t(cell_count)) {
            items.resize(size_t(cell_count));
            noted.resize(size_t(cell_count));
            slots_left.resize(size_t(cell_count));
        }
        count = cell_count;
        for (int32_t k = 0; k < cell_count; ++k) {
            items[size_t(k)] = cells[k];
            noted[size_t(k)] = 0;
        }
        finished.store(0);
        cursor.store(uint32_t(cell_count) << 16);
    }
    // The index of the cell taken, or -1 when all are taken.
    int32_t take()
    {
        const uint32_t taken = cursor.fetch_add(1);
        const int32_t next = int32_t(taken & 0xffffu);
        return next < int32_t(taken >> 16) ? next : -1;
    }
    bool cells_left() const
    {
        const uint32_t at = cursor.load();
        return (at & 0xffffu) < (at >> 16);
    }
    // Answers whether the cell was the round's last to finish. The count is
    // read first: once the last one finished, the next round may rewrite it.
    bool finish()
    {
        const int32_t all = count;
        return finished.fetch_add(1) + 1 == all;
    }
    // After cell k became a grid. Out of memory leaves it unnoted: the
    // search then reads the whole grid.
    void note_slots_left(int32_t k)
    {
        const grid_work_item& item = items[k];
        const auto* finer = static_cast<const raytracing_grid_class*>(item.grid->cells[item.slot]);
        std::vector<int32_t>& left = slots_left[k];
        try {
            left.clear();
            const int32_t slots = finer->cell_count();
            for (int32_t s = 0; s < slots; ++s) {
                const rendering_object_class* node = finer->cells[s];
                if (!node)
                    continue;
                if (node->kind() == rendering_kind_list &&
                    static_cast<const raytracing_list_class*>(node)->count <= threshold)
                    continue;
                left.push_back(s);
            }
            noted[size_t(k)] = 1;
        } catch (const std::bad_alloc&) {
        }
    }
};

namespace {

// A builder that ran out of cells looks for the next round this long before
// it sleeps, and the pass's thread for the builders' last cells: most
// follow within a few tens of microseconds.
constexpr auto builder_spin = std::chrono::microseconds(30);

void pause_briefly()
{
    for (int32_t i = 0; i < 16; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
}

}  // namespace

// Below the top grid the cells are refined one a round, in the order the
// one-thread build takes them. The builders meanwhile build the grids of the
// next most crowded cells ahead, apart from the tree: a cell's finer grid
// depends on its list alone, so when the pass's thread comes to the cell it
// puts the grid built ahead in place of the list, and the tree is the one
// the one-thread build makes. A grid built ahead for a cell that the rising
// threshold passes by is dropped.
struct grid_speculation {
    enum : int32_t { empty = 0, queued = 1, building = 2, built = 3, failed = 4 };
    struct entry {
        // Written by the pass's thread while the entry is empty, read by the
        // builder that takes it.
        grid_work_item item;
        raytracing_grid_class* result = nullptr;
        std::atomic<int32_t> state{empty};
    };
    entry entries[grid_work_list::most];
    // The entry the pass's thread waits for, and the semaphore its builder
    // releases when done.
    std::atomic<int32_t> waited{-1};
    handle_class finished;

    grid_speculation() { finished.create_semaphore(); }

    bool work_left() const
    {
        for (const entry& e : entries)
            if (e.state.load() == queued)
                return true;
        return false;
    }
    // The index of the entry over the cell, or -1.
    int32_t find(const grid_work_item& item) const
    {
        for (int32_t k = 0; k < grid_work_list::most; ++k)
            if (entries[k].state.load() != empty && entries[k].item.grid == item.grid &&
                entries[k].item.slot == item.slot)
                return k;
        return -1;
    }
    // Queues the cell unless it is queued already or no entry is free;
    // answers whether it was queued now.
    bool offer(const grid_work_item& item)
    {
        if (find(item) >= 0)
            return false;
        for (entry& e : entries)
            if (e.state.load() == empty) {
                e.item = item;
                e.result = nullptr;
                e.state.store(queued);
                return true;
            }
        return false;
    }
    // Until entry k is no longer being built.
    void wait_for(int32_t k)
    {
        waited.store(k);
        for (;;) {
            const int32_t state = entries[k].state.load();
            if (state != building && state != queued)
                break;
            const auto until = std::chrono::steady_clock::now() + builder_spin;
            while (entries[k].state.load() == building && std::chrono::steady_clock::now() < until)
                pause_briefly();
            if (entries[k].state.load() == building)
                finished.wait("source/RAYTRAC2", __LINE__);
        }
        waited.store(-1);
    }
    // A builder's end of entry k.
    void done(int32_t k, raytracing_grid_class* grid)
    {
        entries[k].result = grid;
        entries[k].state.store(grid ? built : failed);
        if (waited.load() == k)
            finished.release_semaphore();
    }
    // The pass's thread takes the cell's entry: the grid built ahead, or null
    // when it must build the grid itself (not queued, withdrawn before a
    // builder took it, or failed). The entry is empty again.
    raytracing_grid_class* claim(const grid_work_item& item)
    {
        const int32_t k = find(item);
        if (k < 0)
            return nullptr;
        entry& e = entries[k];
        int32_t state = queued;
        if (!e.state.compare_exchange_strong(state, empty)) {
            wait_for(k);
            raytracing_grid_class* grid = e.state.load() == built ? e.result : nullptr;
            e.result = nullptr;
            e.state.store(empty);
            return grid;
        }
        return nullptr;
    }
    // Drops the entries of cells with threshold elements or fewer, which no
    // later search takes; with everything, all of them (after waiting for
    // those being built).
    void drop(int32_t threshold, bool everything)
    {
        for (int32_t k = 0; k < grid_work_list::most; ++k) {
            entry& e = entries[k];
            if (e.state.load() == empty || (!everything && e.item.count > threshold))
                continue;
            int32_t state = queued;
            if (e.state.compare_exchange_strong(state, empty))
                continue;
            if (state == building) {
                if (!everything)
                    continue;
                wait_for(k);
            }
            raytracing_grid_class::release(e.result);
            e.result = nullptr;
            e.state.store(empty);
        }
    }
};

// Builder threads

class acceleration_grid_builder::thread_class : public ktthread_class {
public:
    thread_class(acceleration_grid_builder* builder, grid_round* round, grid_speculation* ahead, int32_t taker)
        : ktthread_class("grid_builder", 0, true), builder(builder), round(round), ahead(ahead), taker(taker)
    {
        work.create_semaphore();
        done.create_semaphore();
    }

    // Wakes the thread unless a wake is still unseen: the semaphore never
    // piles up releases, however late the thread runs.
    void wake()
    {
        if (!pending.exchange(true))
            work.release_semaphore();
    }

    void run() override
    {
        for (;;) {
            work.wait("source/RAYTRAC2", __LINE__);
            pending.store(false);
            if (quit.load())
                return;
            if (const grid_placement* run_of = placement.load()) {
                try {
                    builder->place_run(*run_of, begin, end, false, scratch);
                } catch (...) {
                    placement_failure = std::current_exception();
                    run_of->abandoned->store(true, std::memory_order_relaxed);
                }
                placement.store(nullptr);
                done.release_semaphore();
            }
            take_cells();
        }
    }

    // Takes the round's cells while there are any; then watches briefly
    // for the next round before sleeping. A failed builder takes no more
    // (the cell it failed on keeps its list).
    void take_cells()
    {
        for (;;) {
            while (!failed.load()) {
                // Looked at first: takes past a round's end add to its cursor,
                // and builders come here between rounds too.
                const int32_t k = round->cells_left() ? round->take() : -1;
                if (k < 0) {
                    if (build_ahead())
                        continue;
                    break;
                }
                if (builder->cell_taken)
                    builder->cell_taken(taker, round->items[k]);
                try {
                    builder->refine_cell(round->items[k], false, &scratch);
                } catch (...) {
                    failed.store(true);
                }
                if (!failed.load())
                    round->note_slots_left(k);
                if (round->finish())
                    round->ended.release_semaphore();
            }
            if (failed.load() || !next_round_comes())
                return;
        }
    }

    // Builds one queued cell's grid ahead; answers whether there was one.
    bool build_ahead()
    {
        for (int32_t k = 0; k < grid_work_list::most; ++k) {
            grid_speculation::entry& e = ahead->entries[k];
            int32_t state = grid_speculation::queued;
            if (!e.state.compare_exchange_strong(state, grid_speculation::building))
                continue;
            raytracing_grid_class* grid = nullptr;
            try {
                grid = builder->build_cell_grid(e.item, false, &scratch);
            } catch (...) {
                failed.store(true);
            }
            ahead->done(k, grid);
            return true;
        }
        return false;
    }

    bool next_round_comes() const
    {
        const auto until = std::chrono::steady_clock::now() + builder_spin;
        for (;;) {
            if (quit.load())
                return false;
            if (round->cells_left() || ahead->work_left())
                return true;
            pause_briefly();
            if (std::chrono::steady_clock::now() >= until)
                return false;
        }
    }

    handle_class work;
    std::atomic<bool> pending{false};
    std::atomic<bool> quit{false};
    handle_class done;
    acceleration_grid_builder* builder;
    grid_round* round;
    grid_speculation* ahead;
    int32_t taker;
    std::atomic<bool> failed{false};
    grid_placement_scratch scratch;
    // A run of elements to place, before the rounds.
    std::atomic<const grid_placement*> placement{nullptr};
    int32_t begin = 0, end = 0;
    std::exception_ptr placement_failure;
};

// Starts the builders when a placement or a round first has work for them
// (most scenes need none); the builder's end stops and joins them, whatever
// ended the build.
class acceleration_grid_builder::thread_pool {
public:
    explicit thread_pool(acceleration_grid_builder* builder) : builder_(builder) {}
    void start(int32_t count)
    {
        if (!threads_.empty())
            return;
        threads_.reserve(size_t(std::max(count, 0)));
        for (int32_t k = 0; k < count; ++k) {
            threads_.push_back(new acceleration_grid_builder::thread_class(builder_, &round, &ahead, k + 1));
            threads_.back()->resume();
        }
    }
    ~thread_pool()
    {
        for (auto* thread : threads_) {
            thread->quit.store(true);
            thread->work.release_semaphore();
        }
        for (auto* thread : threads_) {
            thread->join();
            delete thread;
        }
    }
    thread_pool(const thread_pool&) = delete;
    thread_pool& operator=(const thread_pool&) = delete;

    acceleration_grid_builder::thread_class** data() { return threads_.data(); }
    int32_t count() const { return int32_t(threads_.size()); }

    std::atomic<bool> abandoned{false};
    grid_round round;
    grid_speculation ahead;

private:
    acceleration_grid_builder* builder_;
    std::vector<acceleration_grid_builder::thread_class*> threads_;
};

// Builder

acceleration_grid_builder::acceleration_grid_builder(renderer_class& renderer, figure_class* figure)
    : minimum_cells(get_grid_tunable(grid_minimum_cells)),
      maximum_cells(get_grid_tunable(grid_maximum_cells)),
      search_depth(get_grid_tunable(grid_search_depth)),
      initial_threshold(get_grid_tunable(grid_initial_threshold)),
      threshold_step(get_grid_tunable(grid_threshold_step)),
      renderer_(renderer),
      figure_(figure),
      scratch_(new grid_placement_scratch)
{}

acceleration_grid_builder::~acceleration_grid_builder() = default;

acceleration_grid_builder::thread_pool& acceleration_grid_builder::pool()
{
    if (!pool_)
        pool_.reset(new thread_pool(this));
    return *pool_;
}

void acceleration_grid_builder::check_progress(bool progress)
{
    if (progress)
        renderer_.check_when_due();
    else if (figure_ && figure_->stop_flag.is_set())
        throw abort_error();
}

int32_t acceleration_grid_builder::longest_axis_cells(bool sub_grid, int32_t count) const
{
    if (!sub_grid && count <= 4)
        return 1;
    const double root = std::sqrt(double(count) * 0.5);
    int32_t cells = int32_t(std::lround(std::isnan(root) ? 0.0 : root));
    cells = std::max(cells, minimum_cells);
    cells = std::min(cells, maximum_cells);
    return std::clamp(cells, 1, most_cells_per_axis);
}

raytracing_grid_class* acceleration_grid_builder::start_grid(const bounding_box& box, bool sub_grid, int32_t count,
                                                             grid_placement& placement, grid_placement_scratch& s)
{
    grid_resolution(longest_axis_cells(sub_grid, count), box, placement.counts);
    // A top grid is the one that comes to own the arenas.
    raytracing_grid_class* grid =
        raytracing_grid_class::make_grid_node(box, placement.counts, s.node_arena(node_arenas && sub_grid));
    try {
        placement.grid = grid;
        placement.box = box;
        placement.size = grid->cell_size();
        for (int a = 0; a < 3; ++a) {
            s.cell_minimum[a].resize(size_t(placement.counts[a]));
            for (int32_t i = 0; i < placement.counts[a]; ++i)
                s.cell_minimum[a][size_t(i)] = box.minimum[a] + float(i) * placement.size[a];
        }
        placement.cell_minimum = s.cell_minimum;
        placement.tol = 0.001f * (placement.size.x + placement.size.y + placement.size.z);
    } catch (...) {
        raytracing_grid_class::release(grid);
        throw;
    }
    return grid;
}

void acceleration_grid_builder::place_run(const grid_placement& p, int32_t begin, int32_t end, bool progress,
                                          grid_placement_scratch& s)
{
    const bounding_box& box = p.box;
    const vec3 size = p.size;
    const float* minimum[3] = {p.cell_minimum[0].data(), p.cell_minimum[1].data(), p.cell_minimum[2].data()};
    s.sweep.set_grid(minimum, size, p.tol, p.counts);
    // Every element into every cell of its range that it meets, in element
    // order.
    for (int32_t e = begin; e < end; ++e) {
        if (p.abandoned->load(std::memory_order_relaxed))
            return;
        // The clock is read every few elements: a read costs more than
        // placing a small element, and a few elements take microseconds.
        if ((e - begin) % progress_stride == 0)
            check_progress(progress);
        // The elements lie far apart in memory (a mesh's facets are a few
        // hundred bytes each): the box, plane and corners of one a few places
        // ahead are fetched while this one is placed.
        if (e + placement_lookahead < end)
            if (const char* ahead = reinterpret_cast<const char*>(p.elements[e + placement_lookahead]))
                for (int32_t line = 0; line < 4; ++line)
                    __builtin_prefetch(ahead + 64 * line);
        const raytracing_element_class* element = p.elements[e];
        // A box of infinite or undefined floats (read from a file) has no
        // cells; its ranges would be garbage.
        if (!element || !element->box.finite())
            continue;
        int32_t low[3], high[3];
        for (int a = 0; a < 3; ++a) {
            low[a] = clamped_cell((element->box.minimum[a] - box.minimum[a]) / size[a], p.counts[a]);
            high[a] = clamped_cell((element->box.maximum[a] - box.minimum[a]) / size[a], p.counts[a]);
        }
        s.element_slots.clear();
        s.sweep.cells_met(*element, low, high, s.element_slots);
        for (const int32_t slot : s.element_slots)
            s.members.push_back({slot, e});
    }
}

void acceleration_grid_builder::make_lists(const grid_placement& p, grid_placement_scratch* const* runs,
                                           int32_t run_count, grid_placement_scratch& s)
{
    raytracing_grid_class* grid = p.grid;
    const int32_t slots = grid->cell_count();
    s.slot_counts.assign(size_t(slots) + 1, 0);
    size_t total = 0;
    for (int32_t r = 0; r < run_count; ++r) {
        for (const auto& m : runs[r]->members)
            ++s.slot_counts[size_t(m.slot) + 1];
        total += runs[r]->members.size();
    }
    for (int32_t k = 0; k < slots; ++k)
        s.slot_counts[size_t(k) + 1] += s.slot_counts[size_t(k)];
    s.list_items.resize(total);
    for (int32_t r = 0; r < run_count; ++r)
        for (const auto& m : runs[r]->members)
            s.list_items[size_t(s.slot_counts[size_t(m.slot)]++)] = p.elements[m.element];
    // slot_counts[k] now ends cell k's run; cell k starts where k - 1 ended.
    grid_node_arena* arena = s.node_arena(node_arenas);
    int32_t start = 0;
    for (int32_t k = 0; k < slots; ++k) {
        const int32_t end = s.slot_counts[size_t(k)];
        if (end > start)
            grid->cells[k] = raytracing_list_class::make_list_node(end - start, s.list_items.data() + start, arena);
        start = end;
    }
}

raytracing_grid_class* acceleration_grid_builder::build_grid_over(const bounding_box& box, bool sub_grid,
                                                                  int32_t count,
                                                                  raytracing_element_class* const* elements,
                                                                  bool progress, grid_placement_scratch* scratch)
{
    grid_placement_scratch own;
    grid_placement_scratch& s = scratch ? *scratch : own;
    count = std::max(count, 0);
    std::atomic<bool> never{false};
    grid_placement placement;
    placement.elements = elements;
    placement.abandoned = &never;
    raytracing_grid_class* grid = start_grid(box, sub_grid, count, placement, s);
    try {
        s.members.clear();
        place_run(placement, 0, count, progress, s);
        grid_placement_scratch* runs[1] = {&s};
        make_lists(placement, runs, 1, s);
    } catch (...) {
        raytracing_grid_class::release(grid);
        throw;
    }
    return grid;
}

raytracing_grid_class* acceleration_grid_builder::build_top_grid(const bounding_box& box, int32_t count,
                                                                 raytracing_element_class* const* elements,
                                                                 int32_t threads)
{
    threads = std::clamp(threads, 1, grid_work_list::most);
    count = std::max(count, 0);
    int32_t runs = std::clamp(count / std::max(placement_run_minimum, 1), 1, threads);
    if (runs == 1)
        return build_grid_over(box, false, count, elements, true, scratch_.get());
    thread_pool& builders = pool();
    builders.start(threads - 1);
    runs = std::min(runs, builders.count() + 1);
    grid_placement_scratch& s = *scratch_;
    grid_placement placement;
    placement.elements = elements;
    placement.abandoned = &builders.abandoned;
    builders.abandoned.store(false);
    raytracing_grid_class* grid = start_grid(box, false, count, placement, s);

    auto run_start = [&](int32_t r) { return int32_t(int64_t(count) * r / runs); };
    thread_class** helpers = builders.data();
    const int32_t handed = runs - 1;
    for (int32_t k = 0; k < handed; ++k) {
        thread_class* helper = helpers[k];
        helper->scratch.members.clear();
        helper->placement_failure = nullptr;
        helper->begin = run_start(k + 1);
        helper->end = run_start(k + 2);
        helper->placement.store(&placement);
        helper->wake();
    }
    // The helpers read the grid until they answer: wait for them whatever
    // happens here.
    std::exception_ptr failure;
    try {
        s.members.clear();
        place_run(placement, 0, run_start(1), true, s);
    } catch (...) {
        failure = std::current_exception();
        builders.abandoned.store(true);
    }
    for (int32_t k = 0; k < handed; ++k)
        helpers[k]->done.wait("source/RAYTRAC2", __LINE__);
    for (int32_t k = 0; k < handed && !failure; ++k)
        failure = helpers[k]->placement_failure;
    try {
        if (failure)
            std::rethrow_exception(failure);
        grid_placement_scratch* run_scratch[grid_work_list::most];
        run_scratch[0] = &s;
        for (int32_t k = 0; k < handed; ++k)
            run_scratch[k + 1] = &helpers[k]->scratch;
        make_lists(placement, run_scratch, runs, s);
    } catch (...) {
        raytracing_grid_class::release(grid);
        throw;
    }
    return grid;
}

bool acceleration_grid_builder::collect_crowded_cells(raytracing_grid_class* grid, int32_t threshold, int32_t depth,
                                                      grid_work_list& work)
{
    renderer_.check_when_due();
    bool found = false;
    const int32_t slots = grid->cell_count();
    for (int32_t s = 0; s < slots; ++s) {
        rendering_object_class* node = grid->cells[s];
        if (!node)
            continue;
        if (node->kind() == rendering_kind_list) {
            const int32_t n = static_cast<raytracing_list_class*>(node)->count;
            if (n > threshold) {
                found = true;
                work.insert({grid, s, n});
            }
        } else if (node->kind() == rendering_kind_grid) {
            auto* finer = static_cast<raytracing_grid_class*>(node);
            if (depth > 0 && !finer->finished) {
                if (collect_crowded_cells(finer, threshold, depth - 1, work))
                    found = true;
                else
                    finer->finished = 1;
            }
        } else {
            throw zolve_error(414, "source/RAYTRAC2", 330);
        }
    }
    return found;
}

// What refine's searches have left to look at in each grid: the slots, in
// order, that may still matter. A list's count never changes and the
// threshold only grows, so a list not crowded at one search never is again;
// a finished grid is never searched again. Only refine's own cells change the
// grid meanwhile, and they were crowded lists, so still listed; a new grid's
// slots come noted by the thread that made it.
struct grid_search_slots {
    struct grid_slots {
        int32_t threshold = 0;  // the one the slots were pruned with
        std::vector<int32_t> slots;
    };
    std::unordered_map<const raytracing_grid_class*, grid_slots> grids;
};

bool acceleration_grid_builder::collect_crowded_cells(raytracing_grid_class* grid, int32_t threshold, int32_t depth,
                                                      grid_work_list& work, grid_search_slots& search)
{
    renderer_.check_when_due();
    auto [at, fresh] = search.grids.try_emplace(grid);
    grid_search_slots::grid_slots& own = at->second;
    if (fresh) {
        own.threshold = threshold;
        const int32_t slots = grid->cell_count();
        for (int32_t s = 0; s < slots; ++s)
            if (grid->cells[s])
                own.slots.push_back(s);
    } else if (threshold < own.threshold) {
        return collect_crowded_cells(grid, threshold, depth, work);
    }
    own.threshold = threshold;
    bool found = false;
    size_t kept = 0;
    for (const int32_t s : own.slots) {
        rendering_object_class* node = grid->cells[s];
        bool keep = true;
        if (node->kind() == rendering_kind_list) {
            const int32_t n = static_cast<raytracing_list_class*>(node)->count;
            if (n > threshold) {
                found = true;
                work.insert({grid, s, n});
            } else {
                keep = false;
            }
        } else if (node->kind() == rendering_kind_grid) {
            auto* finer = static_cast<raytracing_grid_class*>(node);
            if (depth > 0 && !finer->finished) {
                if (collect_crowded_cells(finer, threshold, depth - 1, work, search))
                    found = true;
                else
                    finer->finished = 1;
            }
            keep = !finer->finished;
        } else {
            throw zolve_error(414, "source/RAYTRAC2", 330);
        }
        if (keep)
            own.slots[kept++] = s;
    }
    own.slots.resize(kept);
    return found;
}

raytracing_grid_class* acceleration_grid_builder::build_cell_grid(const grid_work_item& item, bool progress,
                                                                  grid_placement_scratch* scratch)
{
    const auto* list = static_cast<const raytracing_list_class*>(item.grid->cells[item.slot]);
    return build_grid_over(item.grid->cell_box(item.slot), true, list->count, list->elements, progress,
                           scratch ? scratch : scratch_.get());
}

void acceleration_grid_builder::put_cell_grid(const grid_work_item& item, raytracing_grid_class* finer)
{
    auto* list = static_cast<raytracing_list_class*>(item.grid->cells[item.slot]);
    item.grid->cells[item.slot] = finer;
    raytracing_list_class::release(list);
}

void acceleration_grid_builder::refine_cell(const grid_work_item& item, bool progress, grid_placement_scratch* scratch)
{
    put_cell_grid(item, build_cell_grid(item, progress, scratch));
}

void acceleration_grid_builder::run_round(const grid_work_item* cells, int32_t count, thread_pool& builders)
{
    grid_round& round = builders.round;
    round.open(cells, count);
    int32_t wanted = count - 1;
    for (int32_t k = 0; k < builders.count() && wanted > 0; ++k) {
        thread_class* builder = builders.data()[k];
        if (!builder->failed.load()) {
            builder->wake();
            --wanted;
        }
    }
    // After a failure here the cells not yet taken are withdrawn; the
    // builders touch the grid until the cells they took are done: wait for
    // them whatever happens.
    std::exception_ptr failure;
    bool last = false;
    for (;;) {
        const int32_t k = round.take();
        if (k < 0)
            break;
        if (!failure) {
            if (cell_taken)
                cell_taken(0, round.items[k]);
            try {
                refine_cell(round.items[k], true);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!failure)
                round.note_slots_left(k);
        }
        last = round.finish();
    }
    if (!last) {
        // The builders' last cells mostly end within microseconds.
        const auto until = std::chrono::steady_clock::now() + builder_spin;
        while (round.finished.load() < round.count && std::chrono::steady_clock::now() < until)
            pause_briefly();
        round.ended.wait("source/RAYTRAC2", __LINE__);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void acceleration_grid_builder::note_round(grid_search_slots& search)
{
    grid_round& round = pool().round;
    for (int32_t k = 0; k < round.count; ++k) {
        if (!round.noted[size_t(k)])
            continue;
        const grid_work_item& item = round.items[size_t(k)];
        grid_search_slots::grid_slots& own =
            search.grids[static_cast<const raytracing_grid_class*>(item.grid->cells[item.slot])];
        own.threshold = round.threshold;
        own.slots.swap(round.slots_left[size_t(k)]);
    }
}

bool acceleration_grid_builder::refine_top_cells(raytracing_grid_class* top, int32_t threshold, int32_t threads,
                                                 grid_search_slots& search)
{
    std::vector<grid_work_item> cells;
    renderer_.check_when_due();
    const int32_t slots = top->cell_count();
    for (int32_t s = 0; s < slots; ++s) {
        const rendering_object_class* node = top->cells[s];
        if (node && node->kind() == rendering_kind_list) {
            const int32_t n = static_cast<const raytracing_list_class*>(node)->count;
            if (n > threshold)
                cells.push_back({top, s, n});
        }
    }
    if (cells.empty())
        return false;
    // The most crowded first, as the rounds would take them: the last cells
    // taken are then the quick ones.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const grid_work_item& a, const grid_work_item& b) { return a.count > b.count; });
    thread_pool& builders = pool();
    if (cells.size() > 1)
        builders.start(threads - 1);
    builders.round.threshold = threshold;
    for (size_t first = 0; first < cells.size(); first += size_t(grid_round::most_cells)) {
        if (memory_budget_reached(query_memory_status()))
            return true;
        const int32_t count = int32_t(std::min(cells.size() - first, size_t(grid_round::most_cells)));
        run_round(cells.data() + first, count, builders);
        note_round(search);
    }
    return true;
}

void acceleration_grid_builder::refine(raytracing_grid_class* top, int32_t threads)
{
    threads = std::clamp(threads, 1, grid_work_list::most);
    thread_pool& builders = pool();
    int32_t threshold = initial_threshold;
    grid_search_slots search;
    // While only top-grid cells are refined the threshold stays, so the
    // rounds refine every top cell crowded at the first threshold, whatever
    // their size: one batch shared by all the threads, without a wait
    // between rounds.
    refine_top_cells(top, threshold, threads, search);
    // Below the top grid the threshold grows with every cell refined, so
    // which cells come next depends on how many a round takes: one a round,
    // so that the grid is the same on any number of threads. The search
    // also names the next most crowded cells (the first it names is the one
    // a search for one names), whose grids the builders build ahead.
    grid_speculation& ahead = builders.ahead;
    // The builders read the tree while they build ahead: whatever ends the
    // loop, they have finished before the grid is used or released.
    struct settle_on_exit {
        grid_speculation& ahead;
        ~settle_on_exit() { ahead.drop(0, true); }
    } settle{ahead};
    grid_work_list work;
    int32_t below_top = 0;
    for (;;) {
        if (memory_budget_reached(query_memory_status()))
            return;
        work.count = 0;
        work.capacity = threads;
        bool found = false;
        if (below_top == 0)
            found = collect_crowded_cells(top, threshold, 0, work, search);
        if (!found || below_top != 0)
            collect_crowded_cells(top, threshold, search_depth, work, search);
        if (work.count == 0)
            return;
        const grid_work_item chosen = work.items[0];
        below_top = chosen.grid != top ? 1 : 0;
        threshold += threshold_step * below_top;
        if (work.count > 1)
            builders.start(threads - 1);
        if (work.count > 1 && builders.count() > 0) {
            ahead.drop(threshold, false);
            bool offered = false;
            for (int32_t k = 1; k < work.count; ++k)
                if (work.items[k].count > threshold && ahead.offer(work.items[k]))
                    offered = true;
            if (offered)
                for (int32_t k = 0; k < builders.count(); ++k)
                    if (!builders.data()[k]->failed.load())
                        builders.data()[k]->wake();
        }
        raytracing_grid_class* finer = ahead.claim(chosen);
        if (finer) {
            ++cells_built_ahead;
        } else {
            if (cell_taken)
                cell_taken(0, chosen);
            finer = build_cell_grid(chosen, true);
        }
        put_cell_grid(chosen, finer);
        note_grid(search, finer, threshold);
    }
}

void acceleration_grid_builder::note_grid(grid_search_slots& search, const raytracing_grid_class* grid,
                                          int32_t threshold)
{
    try {
        grid_search_slots::grid_slots& own = search.grids[grid];
        own.threshold = threshold;
        own.slots.clear();
        const int32_t slots = grid->cell_count();
        for (int32_t s = 0; s < slots; ++s) {
            const rendering_object_class* node = grid->cells[s];
            if (!node)
                continue;
            if (node->kind() == rendering_kind_list &&
                static_cast<const raytracing_list_class*>(node)->count <= threshold)
                continue;
            own.slots.push_back(s);
        }
    } catch (const std::bad_alloc&) {
        // Unnoted, the search reads the whole grid.
        search.grids.erase(grid);
    }
}

void acceleration_grid_builder::hand_arenas_to(raytracing_grid_class* top)
{
    grid_node_arena* arenas[grid_work_list::most + 1];
    int count = 0;
    if (scratch_->arena)
        arenas[count++] = scratch_->arena.get();
    if (pool_)
        for (int32_t k = 0; k < pool_->count() && count <= grid_work_list::most; ++k)
            if (pool_->data()[k]->scratch.arena)
                arenas[count++] = pool_->data()[k]->scratch.arena.get();
    std::unique_ptr<grid_node_arena> owner(new grid_node_arena);
    owner->take(arenas, count);
    top->arena = owner.release();
}

void build_acceleration_grid(renderer_class& renderer, figure_class* figure)
{
    release_node(renderer.grid_root);
    renderer.grid_root = nullptr;
    const raytracing_element_store* store = renderer.context.elements;
    if (!store || store->elements().count == 0)
        return;
    acceleration_grid_builder builder(renderer, figure);
    builder.node_arenas = true;
    const raytracing_element_list& elements = store->elements();
    renderer.grid_root = builder.build_top_grid(renderer.scene_box, elements.count, elements.items,
                                                renderer.thread_count());
    try {
        try {
            builder.refine(renderer.grid_root, renderer.thread_count());
        } catch (const zolve_error& error) {
            if (!out_of_memory(error))
                throw;
        } catch (const std::bad_alloc&) {
            // Out of memory: the grid as built so far serves.
        }
        builder.hand_arenas_to(renderer.grid_root);
    } catch (...) {
        // The nodes below go with the builder's arenas.
        release_node(renderer.grid_root);
        renderer.grid_root = nullptr;
        throw;
    }
}
