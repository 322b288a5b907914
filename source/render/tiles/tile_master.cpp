#include "render/tiles/tile_master.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "foundation/errors.h"
#include "foundation/lock_guard.h"
#include "foundation/ray_sample.h"
#include "platform/offscreen_class.h"
#include "render/renderer_class.h"
#include "render/tiles/brief_lock_hold.h"
#include "render/tiles/tile_display_sink.h"
#include "scene/figure_class.h"

namespace {

constexpr int32_t first_pass = 3;
constexpr int32_t antialiasing_pass = 4;
constexpr int32_t distribution_pass = 5;

bool is_preview_pass(int32_t pass)
{
    return pass >= 1 && pass <= 3;
}

int32_t tiles_along(int32_t samples)
{
    return (samples + tile_side - 1) / tile_side;
}

// The tile's pass samples, before the origin is added.
rectangle tile_area(const resume_state_record& pass, int32_t index)
{
    const int32_t per_row = tiles_along(pass.width);
    const int32_t left = index % per_row * tile_side;
    const int32_t top = index / per_row * tile_side;
    return {left, top, std::min(left + tile_side, pass.width), std::min(top + tile_side, pass.height)};
}

// In the anti-aliasing pass a tile reads the finished samples of the tiles on
// its left and above.
bool is_claimable(const figure_class& figure, int32_t index)
{
    if (figure.resume.pass != antialiasing_pass)
        return true;
    const int32_t per_row = tiles_along(figure.resume.width);
    const bool left_done = index % per_row == 0 || figure.tiles.unchecked(index - 1) == tile_done;
    const bool above_done = index < per_row || figure.tiles.unchecked(index - per_row) == tile_done;
    return left_done && above_done;
}

// The anti-aliasing pass's first claimable tile in the state from the
// index on. A tile is claimed only once the tile on its left is done, so the
// done tiles of a row are its first ones and only the first tile not done
// can be claimable: one look a row, found by halving, instead of a scan of
// every tile of the rows being rendered.
int32_t first_claimable_in_fronts(const figure_class& figure, int32_t state, int32_t from)
{
    const int32_t count = figure.tiles.size();
    const int32_t per_row = tiles_along(figure.resume.width);
    for (int32_t row = from - from % per_row; row < count; row += per_row) {
        int32_t low = std::max(row, from), high = std::min(row + per_row, count);
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (figure.tiles.unchecked(middle) == tile_done)
                low = middle + 1;
            else
                high = middle;
        }
        if (low < std::min(row + per_row, count) && figure.tiles.unchecked(low) == state &&
            is_claimable(figure, low))
            return low;
    }
    return -1;
}

int32_t first_claimable(const renderer_class& renderer, int32_t state, int32_t from = 0)
{
    const figure_class& figure = *renderer.figure;
    if (figure.resume.pass == antialiasing_pass && figure.resume.width > 0 && renderer.tile_rows_in_order)
        return first_claimable_in_fronts(figure, state, from);
    for (int32_t i = from; i < figure.tiles.size(); ++i)
        if (figure.tiles.unchecked(i) == state && is_claimable(figure, i))
            return i;
    return -1;
}

// Whether the done tiles of every row are its first ones.
bool done_tiles_lead_their_rows(const figure_class& figure)
{
    const int32_t per_row = tiles_along(figure.resume.width);
    if (per_row <= 0)
        return true;
    for (int32_t i = 1; i < figure.tiles.size(); ++i)
        if (i % per_row != 0 && figure.tiles.unchecked(i) == tile_done &&
            figure.tiles.unchecked(i - 1) != tile_done)
            return false;
    return true;
}

// Moves the renderer's cursor to the first pending tile; false when none is
// left. No tile before the cursor is pending (tiles leave that state only by
// a claim, and every change back resets the cursor), so a pass's claims
// together scan its list once instead of once per tile.
bool find_pending(renderer_class& renderer)
{
    const figure_class& figure = *renderer.figure;
    int32_t& cursor = renderer.first_pending_tile;
    while (cursor < figure.tiles.size() && figure.tiles.unchecked(cursor) != tile_pending)
        ++cursor;
    return cursor < figure.tiles.size();
}

// The first pending tile that can be claimed.
int32_t first_claimable_pending(renderer_class& renderer)
{
    if (!find_pending(renderer))
        return -1;
    return first_claimable(renderer, tile_pending, renderer.first_pending_tile);
}

// The pass after a complete one, or -1 when the rendering is finished.
int32_t next_pass(const renderer_class& renderer, int32_t pass)
{
    if (is_preview_pass(pass))
        return pass - 1;
    if (pass == 0 && renderer.setting.method == 0 && renderer.setting.antialiasing)
        return antialiasing_pass;
    if (pass == 0 && renderer.setting.method == 1)
        return distribution_pass;
    return -1;
}

rgb worker_color(int32_t thread_index)
{
    switch (thread_index) {
    case 0: return rgb_white;
    case 1: return rgb_red;
    case 2: return rgb_green;
    default: return rgb_blue;
    }
}

}  // namespace

int32_t pass_scale(int32_t pass)
{
    switch (pass) {
    case 3: return 27;
    case 2: return 9;
    case 1: return 3;
    case 0:
    case 4:
    case 5: return 1;
    default: throw zolve_error(414, "source/image_", __LINE__);
    }
}

point pass_size(int32_t pass, const rectangle& region)
{
    const int32_t w = region.width(), h = region.height();
    switch (pass) {
    case 3: return {(w + 13) / 27, (h + 13) / 27};
    case 2: return {(w + 4) / 9, (h + 4) / 9};
    case 1: return {(w + 1) / 3, (h + 1) / 3};
    case 4: return {w - 1, h - 1};
    default: return {w, h};
    }
}

void start_tiles(renderer_class& renderer, int32_t origin_x, int32_t origin_y)
{
    figure_class& figure = *renderer.figure;
    lock_guard hold(&figure.tile_lock, "source/Drawmstr", __LINE__);
    if (!renderer.resuming)
        figure.tiles.clear();
    if (figure.tiles.empty()) {
        set_pass(renderer, first_pass, origin_x, origin_y);
        return;
    }
    for (int32_t i = 0; i < figure.tiles.size(); ++i)
        if (figure.tiles.unchecked(i) == tile_busy)
            figure.tiles.unchecked(i) = tile_pending;
    renderer.first_pending_tile = 0;
    renderer.tile_rows_in_order = done_tiles_lead_their_rows(figure);
    ++renderer.tile_round;
}

void set_pass(renderer_class& renderer, int32_t pass, int32_t origin_x, int32_t origin_y)
{
    if (pass < 0 || pass > distribution_pass)
        throw zolve_error(414, "source/Drawmstr", __LINE__);
    figure_class& figure = *renderer.figure;
    lock_guard hold(&figure.tile_lock, "source/Drawmstr", __LINE__);
    resume_state_record& state = figure.resume;
    if (origin_x >= 0)
        state.origin_x = origin_x;
    if (origin_y >= 0)
        state.origin_y = origin_y;
    point size = pass_size(pass, renderer.region);
    while (is_preview_pass(pass) && (size.x <= 0 || size.y <= 0))
        size = pass_size(--pass, renderer.region);
    state.pass = pass;
    state.width = std::max(size.x, 0);
    state.height = std::max(size.y, 0);
    figure.tiles.reset(tiles_along(state.width) * tiles_along(state.height));
    for (int32_t i = 0; i < figure.tiles.size(); ++i)
        figure.tiles.unchecked(i) = tile_pending;
    renderer.first_pending_tile = 0;
    renderer.tile_rows_in_order = true;
    ++renderer.tile_round;
}

int32_t claim_tile(renderer_class& renderer, rectangle& tile, ray_sample* input, bool* again)
{
    if (again)
        *again = false;
    figure_class& figure = *renderer.figure;
    lock_guard hold(&figure.tile_lock, "source/Drawmstr", __LINE__);
    if (!figure.rendering_active.is_set() || figure.tiles.empty())
        return -1;
    int32_t index = first_claimable_pending(renderer);
    if (index < 0) {
        // A busy tile whose samples are already written is only waiting
        // for its done mark: one that is not comes first.
        index = first_claimable(renderer, tile_busy);
        for (int32_t next = index; next >= 0 && tile_written(renderer, next);) {
            next = first_claimable(renderer, tile_busy, next + 1);
            if (next >= 0 && !tile_written(renderer, next))
                index = next;
        }
        if (again)
            *again = index >= 0;
    }
    if (index < 0) {
        const int32_t pass = next_pass(renderer, figure.resume.pass);
        if (pass < 0) {
            figure.rendering_active.clear();
            return -1;
        }
        set_pass(renderer, pass, -1, -1);
        if (figure.tiles.empty())
            return -1;
        index = 0;
    }
    figure.tiles.unchecked(index) = tile_busy;
    const point origin{figure.resume.origin_x, figure.resume.origin_y};
    tile = tile_area(figure.resume, index).moved(origin);
    if (input && tile_reads_input(figure.resume.pass))
        read_tile_input(renderer, tile, input);
    return index;
}

bool tile_reads_input(int32_t pass)
{
    return pass == antialiasing_pass || pass == distribution_pass;
}

void read_tile_input(renderer_class& renderer, const rectangle& tile, ray_sample* input)
{
    figure_class& figure = *renderer.figure;
    brief_lock_hold image_hold(&figure.image_lock);
    if (offscreen_class* image = figure.rendered_image.get())
        image->read_samples(tile.left, tile.top, tile_side + 1, tile_side + 1, input, 0);
}

void prepare_tile_writes(renderer_class& renderer)
{
    int32_t count = renderer.figure->tiles.size();
    for (int32_t pass = 0; pass <= distribution_pass; ++pass) {
        const point size = pass_size(pass, renderer.region);
        if (size.x > 0 && size.y > 0)
            count = std::max(count, tiles_along(size.x) * tiles_along(size.y));
    }
    if (renderer.tile_writes && count <= renderer.tile_write_count)
        return;
    renderer.tile_writes = std::make_unique<std::atomic<uint32_t>[]>(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        renderer.tile_writes[static_cast<size_t>(i)].store(0, std::memory_order_relaxed);
    renderer.tile_write_count = count;
}

bool take_tile_write(renderer_class& renderer, int32_t index, uint32_t round)
{
    // Unreachable after prepare_tile_writes; writing is what the tile needs.
    if (index < 0 || index >= renderer.tile_write_count)
        return true;
    // Rounds only grow: a mark of this round or a later one means the tile
    // was written by another worker (and the pass may have moved on since,
    // so this worker's samples are stale).
    std::atomic<uint32_t>& mark = renderer.tile_writes[static_cast<size_t>(index)];
    uint32_t seen = mark.load(std::memory_order_relaxed);
    while (seen < round)
        if (mark.compare_exchange_weak(seen, round, std::memory_order_relaxed))
            return true;
    return false;
}

void give_back_tile_write(renderer_class& renderer, int32_t index, uint32_t round)
{
    if (index < 0 || index >= renderer.tile_write_count)
        return;
    uint32_t taken = round;
    renderer.tile_writes[static_cast<size_t>(index)].compare_exchange_strong(taken, round - 1,
                                                                             std::memory_order_relaxed);
}

bool tile_written(const renderer_class& renderer, int32_t index)
{
    if (index < 0 || index >= renderer.tile_write_count)
        return false;
    return renderer.tile_writes[static_cast<size_t>(index)].load(std::memory_order_relaxed) >= renderer.tile_round;
}

bool any_tile_pending(renderer_class& renderer)
{
    lock_guard hold(&renderer.figure->tile_lock, "source/Drawmstr", __LINE__);
    return find_pending(renderer);
}

void show_tile(renderer_class& renderer, int32_t pass, int32_t region_left, int32_t region_top,
               const rectangle& tile, int32_t field, const ray_sample* samples, int32_t thread_index)
{
    const int32_t h = pass_scale(pass);
    const int32_t left = region_left + (tile.left - region_left) * h;
    const int32_t top = region_top + (tile.top - region_top) * h;
    const rectangle image_rect{left, top, left + tile.width() * h, top + tile.height() * h};
    const rectangle window_rect = image_rect.scaled(renderer.setting.image_scale).divided(16);
    tile_display_sink* display = renderer.tile_display;
    if (!samples) {
        if (display)
            display->tile_started(window_rect, worker_color(thread_index));
        return;
    }
    figure_class& figure = *renderer.figure;
    {
        brief_lock_hold hold(&figure.image_lock);
        offscreen_class* image = figure.rendered_image.get();
        if (!image)
            return;
        const bool reuses_coarser = pass <= 2;
        for (int32_t i = 0; i < tile.height(); ++i)
            for (int32_t j = 0; j < tile.width(); ++j) {
                // The centre of a coarser pass's sample keeps the value traced there.
                if (reuses_coarser && (tile.left - region_left + j) % 3 == 1 && (tile.top - region_top + i) % 3 == 1)
                    continue;
                image->write_samples(left + j * h, top + i * h, h, h, samples[i * tile_side + j], field);
            }
    }
    if (display)
        display->update(window_rect);
}
