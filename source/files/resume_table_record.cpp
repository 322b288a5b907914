/*
 * Writes and reads record 75, which holds the figure's resume state and its table of tile states.
 * The reader fills copies of the state and the table, checks them against each other with
 * table_fits, and only then replaces figure.tiles and figure.resume together. A missing or
 * misfitting table therefore leaves both as they were.
 */
#include "files/resume_table_record.h"

#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/byte_swap.h"
#include "scene/figure_class.h"

namespace {

constexpr int32_t last_pass = 5;
constexpr int32_t last_tile_state = 2;  // 0 pending, 1 busy, 2 done
// Tiles are 8 by 8 pixels, so the table has one entry per tile.
constexpr int32_t tile_edge = 8;

// A table that does not describe its own pass would resume a rendering over
// tiles that do not exist.
bool table_fits(const resume_state_record& state, const std::vector<int32_t>& tiles)
{
    if (state.pass < 0 || state.pass > last_pass)
        return false;
    // Ceiling division in 64 bits, so a width near the 32-bit limit cannot overflow. Example: a
    // width of 20 gives (20 + 7) / 8 = 3 tiles across.
    int64_t across = (static_cast<int64_t>(state.width) + tile_edge - 1) / tile_edge;
    int64_t down = (static_cast<int64_t>(state.height) + tile_edge - 1) / tile_edge;
    // Example: a 20 by 9 pass needs 3 * 2 = 6 tiles.
    if (across < 0 || down < 0 || across * down != static_cast<int64_t>(tiles.size()))
        return false;
    for (int32_t tile : tiles)
        if (tile < 0 || tile > last_tile_state)
            return false;
    return true;
}

}  // namespace

void write_resume_table(stream_class& stream, const figure_class& figure, int32_t options)
{
    if ((options & write_text_mode) || figure.tiles.empty())
        return;
    const resume_state_record& state = figure.resume;
    write_begin_record(stream, record_resume_table, options);
    write_int_chunk(stream, 1, state.further[0], options);
    write_int_chunk(stream, 2, state.further[1], options);
    write_int_chunk(stream, 3, state.pass, options);
    write_int_chunk(stream, 4, state.origin_x, options);
    write_int_chunk(stream, 5, state.origin_y, options);
    write_int_chunk(stream, 6, state.width, options);
    write_int_chunk(stream, 7, state.height, options);
    write_flags_chunk(stream, 0, state.render_all ? 1 : 0, options);
    // The tiles are written as their raw words, 4 bytes each, starting at tiles[0]; the reader
    // swaps them when reader.swap is set.
    write_block_chunk(stream, chunk_block, 2, 4 * figure.tiles.count, &figure.tiles[0], options);
    write_end_record(stream, record_resume_table, options);
}

void read_resume_table(chunk_reader& reader, figure_class& figure)
{
    // Starts from the current state, so any int chunk that is absent keeps its present value.
    resume_state_record state = figure.resume;
    std::vector<int32_t> tiles;
    bool has_table = false;
    read_record_members(reader, record_resume_table, [&] {
        // Tags 1 to 7 map in order to the members, matching the order the writer uses.
        if (reader.kind == chunk_int && reader.tag >= 1 && reader.tag <= 7) {
            int32_t value = reader.read_int();
            int32_t* members[] = {&state.further[0], &state.further[1], &state.pass, &state.origin_x,
                                  &state.origin_y, &state.width, &state.height};
            *members[reader.tag - 1] = value;
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 0) {
            state.render_all = (reader.read_int() & 1) != 0;
            return true;
        }
        // Only whole words: a ragged block is no table.
        if (reader.kind == chunk_block && reader.tag == 2 && reader.size % 4 == 0) {
            tiles.resize(static_cast<size_t>(reader.size / 4));
            reader.read_bytes(reader.size, tiles.data());
            // The words are swapped in place after the raw read.
            if (reader.swap)
                for (int32_t& tile : tiles)
                    tile = static_cast<int32_t>(byte_swap32(static_cast<uint32_t>(tile)));
            has_table = true;
            return true;
        }
        return false;
    });
    if (!has_table || !table_fits(state, tiles))
        return;
    // The table replaces the tiles: appended to old ones it would describe no pass.
    figure.tiles.clear();
    for (int32_t tile : tiles)
        figure.tiles.append(tile);
    figure.resume = state;
}
