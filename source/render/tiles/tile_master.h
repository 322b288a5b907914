#pragma once
// The tiles of a ray-traced image: the rendered region is cut into tiles of
// 8 x 8 pass samples, rendered in passes from coarse to fine (3: one sample
// for 27 x 27 pixels, 2: 9 x 9, 1: 3 x 3, 0: every pixel, then 4, the
// anti-aliasing pass, or 5, the distribution pass). The tile states live in
// the figure (0 pending, 1 busy, 2 done, row by row) under its tile lock, so
// a stopped rendering resumes where it stopped.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/rectangle.h"

class renderer_class;
struct ray_sample;

enum : int32_t {
    tile_pending = 0,
    tile_busy = 1,
    tile_done = 2,
};

// Pass samples a tile has along each side.
inline constexpr int32_t tile_side = 8;

// Image pixels per pass sample: 27, 9, 3 for passes 3, 2, 1, else 1.
int32_t pass_scale(int32_t pass);
// Width and height of a pass in its samples over a region.
point pass_size(int32_t pass, const rectangle& region);

// Before the workers start: a new rendering starts in pass 3 (or the first
// pass the region is large enough for); a resumed one keeps its pass and done
// tiles, and its busy tiles become pending.
void start_tiles(renderer_class& renderer, int32_t origin_x, int32_t origin_y);
// Makes the pass current with every tile pending; an origin below 0 keeps
// the stored one. Passes 1 to 3 that would have no samples give way to the
// next finer pass; a pass outside 0..5 is 414.
void set_pass(renderer_class& renderer, int32_t pass, int32_t origin_x, int32_t origin_y);
// Under the tile lock: marks the next tile busy and gives its index and its
// pass samples (moved by the origin), or -1 once nothing is left. Passes 4
// and 5 read the tile's 9 x 9 image samples into input (when given). The
// last tile of the last pass clears the figure's rendering-active flag.
// again (when given) tells whether the tile was busy, claimed to be
// rendered a second time.
int32_t claim_tile(renderer_class& renderer, rectangle& tile, ray_sample* input, bool* again = nullptr);
// Whether the pass's tiles start from the image's samples (4 and 5).
bool tile_reads_input(int32_t pass);
// The 9 x 9 image samples at the tile's top-left corner, under the image
// lock. Read after the tile lock is let go they are the same: the tile's
// neighbours on the right and below wait for it in pass 4, and another
// worker finishing the tile first has its own result kept, this one dropped.
void read_tile_input(renderer_class& renderer, const rectangle& tile, ray_sample* input);

// Before the workers start: room for a write mark for every tile index any
// pass of the region (or the resumed table) has.
void prepare_tile_writes(renderer_class& renderer);
// Outside the tile lock, once a tile claimed in the round is rendered:
// whether this worker is the first of the round to finish it, and so writes
// its samples into the image (before marking it done); false leaves the
// tile to the one that was first.
bool take_tile_write(renderer_class& renderer, int32_t index, uint32_t round);
// Undoes take_tile_write for a worker that failed while writing: another
// worker rendering the tile again may write it then.
void give_back_tile_write(renderer_class& renderer, int32_t index, uint32_t round);

// Under the tile lock: whether a worker took the writing of the tile in
// the current round (it waits only for its done mark).
bool tile_written(const renderer_class& renderer, int32_t index);

// Under the tile lock: whether a tile of the pass is still pending; once
// none is, a claimed tile may be rendered by two workers.
bool any_tile_pending(renderer_class& renderer);

// Shows a tile in the image window: without samples the worker's colour and
// an outline while it renders; with its 8 x 8 samples (rows of 8) they are
// written into the image, each as a block of the pass's pixels, and shown.
// The tile is in pass samples moved by the origin.
void show_tile(renderer_class& renderer, int32_t pass, int32_t region_left, int32_t region_top,
               const rectangle& tile, int32_t field, const ray_sample* samples, int32_t thread_index);
