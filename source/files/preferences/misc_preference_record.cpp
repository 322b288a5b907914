/*
 * Writes record 55 from preference_values and reads it back, and writes record 87 from the current
 * Targa options. When reading, each member is matched by kind and tag. Ints go through
 * is_known_int and take_int, the flags chunk through take_flags, colours through
 * preference_color_of_tag, and the two strings directly. Any other member is copied whole by
 * keep_member into a function-static memory stream. Writing emits the known members, then those
 * kept bytes unchanged, then the end chunk, so members this code cannot interpret survive a read
 * and write cycle.
 */
#include "files/preferences/misc_preference_record.h"

#include <algorithm>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/images/targa_options.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"

namespace {

constexpr int32_t grid_bit = 0x1;
// These five bits are carried through as stored, without being interpreted.
constexpr int32_t kept_flag_bits = 0x4 | 0x8 | 0x10 | 0x20 | 0x100;
constexpr int32_t backward_compatible_bit = 0x40;
constexpr int32_t draw_dib_bit = 0x80;
// The three *_off bits are stored inverted: a clear bit means the switch is on. So a flags value
// of 0 turns the cross-up menu, preview image and image cache all on.
constexpr int32_t cross_up_menu_off_bit = 0x200;
constexpr int32_t preview_image_off_bit = 0x1000;
constexpr int32_t image_cache_off_bit = 0x2000;

// Tags 14..28 are the 15 control-bar items, stored at index tag - 14; for example, tag 20 goes to
// control_bar_items[6].
constexpr int16_t first_control_bar_tag = 14;
constexpr int16_t last_control_bar_tag = 28;

// The order the colours are written in.
constexpr int16_t color_write_order[] = {1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Packs the switches into the record's flags chunk. For example, grid on, kept_flags 0x24,
// backward-compatible and DrawDib off and the other three on gives 0x1 | 0x24 = 0x25.
int32_t stored_flags()
{
    const preference_values_record& p = preference_values;
    return (p.grid ? grid_bit : 0) | (p.kept_flags & kept_flag_bits) |
           (p.backward_compatible_file ? backward_compatible_bit : 0) | (p.draw_dib ? draw_dib_bit : 0) |
           (p.cross_up_menu ? 0 : cross_up_menu_off_bit) | (p.add_preview_image ? 0 : preview_image_off_bit) |
           (p.image_cache ? 0 : image_cache_off_bit);
}

void take_flags(int32_t flags)
{
    preference_values_record& p = preference_values;
    p.grid = (flags & grid_bit) ? 1 : 0;
    // kept_flags takes only the kept_flag_bits, so take_flags(0x25) leaves it 0x24 and sets grid
    // from bit 0x1.
    p.kept_flags = flags & kept_flag_bits;
    p.backward_compatible_file = (flags & backward_compatible_bit) ? 1 : 0;
    // Bit 0x80 (DrawDib) is written for older versions and never read.
    p.cross_up_menu = (flags & cross_up_menu_off_bit) ? 0 : 1;
    p.add_preview_image = (flags & preview_image_off_bit) ? 0 : 1;
    p.image_cache = (flags & image_cache_off_bit) ? 0 : 1;
}

// The int members this version knows, except tag 1 (taken at the record's end).
bool is_known_int(int16_t tag)
{
    if (tag >= first_control_bar_tag && tag <= last_control_bar_tag)
        return true;
    switch (tag) {
    case 3:
    case 7:
    case 11:
    case 12:
    case 13:
    case 29:
    case 31:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39: return true;
    default: return false;
    }
}

void take_int(int16_t tag, int32_t value)
{
    preference_values_record& p = preference_values;
    // Switches store any nonzero value as 1. Unit, colored_wireframe, menu_state_switch,
    // cursor_mode, texture_format and scroll_mode keep the full int.
    const uint8_t on = value != 0 ? 1 : 0;
    if (tag >= first_control_bar_tag && tag <= last_control_bar_tag) {
        p.control_bar_items[tag - first_control_bar_tag] = on;
        return;
    }
    switch (tag) {
    case 3: p.unit = value; break;
    case 7: p.sticky_mouse = on; break;
    case 11: p.colored_wireframe = value; break;
    case 12: p.alternate_cursor = on; break;
    case 13: p.menu_state_switch = value; break;
    case 29: p.copy_swap = on; break;
    case 31: p.accelerator = on; break;
    case 34: p.cache_line_objects = on; break;
    case 35: p.cursor_mode = value; break;
    case 36: p.vertex_array = on; break;
    case 37: p.texture_format = value; break;
    case 38: p.scroll_mode = value; break;
    case 39: p.menu_column_break = on; break;
    default: break;
    }
}

// Copies the current member, a nested record whole, to the kept stream. Each
// end chunk must close the record its begin opened: a member that would take
// record 55's own end (or runs past the stream) is 417, and what was copied
// of it is taken back.
void keep_member(chunk_reader& reader, memory_stream_class& kept)
{
    // The kept length before this member, so that a failed copy can be cut back to it and no
    // partial member remains in the stream.
    const int32_t kept_before = kept.stream_length;
    try {
        // Tags of the begin chunks copied and not yet closed; the copy ends when this is empty
        // again.
        std::vector<int16_t> open;
        for (;;) {
            if (reader.kind == chunk_end_of_stream)
                throw zolve_error(417, chunk_read_location, __LINE__);
            if (reader.kind == chunk_end) {
                if (open.empty() || open.back() != reader.tag)
                    throw zolve_error(417, chunk_read_location, __LINE__);
                open.pop_back();
            }
            // The header is copied before any payload, with options 0. Begin and end chunks have
            // no payload copied.
            write_chunk_header(kept, reader.kind, reader.tag, reader.size, 0);
            if (reader.kind == chunk_begin) {
                open.push_back(reader.tag);
            } else if (reader.kind != chunk_end) {
                // The head's size was checked against the bytes left.
                char buffer[1024];
                // The payload is copied in pieces of at most 1024 bytes; for example, a 2500-byte
                // chunk goes as 1024, 1024 and 452.
                for (int32_t done = 0; done < reader.size;) {
                    const int32_t n = std::min<int32_t>(reader.size - done, sizeof buffer);
                    reader.read_bytes(n, buffer);
                    kept.write(n, buffer);
                    done += n;
                }
            }
            // A plain chunk leaves the stack empty and returns at once; a nested record returns
            // only after its matching end chunk.
            if (open.empty())
                return;
            reader.read_header();
        }
    } catch (...) {
        kept.set_length(kept_before);
        kept.position = kept_before;
        throw;
    }
}

}  // namespace

memory_stream_class& kept_preference_members()
{
    // A function-local static, made on the first call and shared by the reader and the writer.
    static memory_stream_class kept(4096);
    return kept;
}

void write_misc_preferences(stream_class& stream, int32_t options)
{
    preference_values_record& p = preference_values;
    write_begin_record(stream, record_misc_preferences, options);
    write_int_chunk(stream, 31, p.accelerator, options);
    write_int_chunk(stream, 35, p.cursor_mode, options);
    write_int_chunk(stream, 36, p.vertex_array, options);
    write_int_chunk(stream, 38, p.scroll_mode, options);
    write_int_chunk(stream, 39, p.menu_column_break, options);
    write_int_chunk(stream, 34, p.cache_line_objects, options);
    write_int_chunk(stream, 12, p.alternate_cursor, options);
    write_int_chunk(stream, 13, p.menu_state_switch, options);
    write_int_chunk(stream, 11, p.colored_wireframe, options);
    // Tag 1 is written from kept_int, which this code carries but never interprets.
    write_int_chunk(stream, 1, p.kept_int, options);
    write_int_chunk(stream, 3, p.unit, options);
    for (int16_t tag = first_control_bar_tag; tag <= last_control_bar_tag; ++tag)
        write_int_chunk(stream, tag, p.control_bar_items[tag - first_control_bar_tag] ? 1 : 0, options);
    write_int_chunk(stream, 29, p.copy_swap, options);
    write_int_chunk(stream, 7, p.sticky_mouse, options);
    write_flags_chunk(stream, 0, stored_flags(), options);
    for (int16_t tag : color_write_order)
        write_rgb_chunk(stream, tag, *preference_color_of_tag(preference_values, tag), options);
    write_string_chunk(stream, 1, p.rendering_servers, options);
    write_string_chunk(stream, 2, p.stored_text, options);
    memory_stream_class& kept = kept_preference_members();
    // The kept bytes are already whole chunks, so they are written raw between the known members
    // and the end chunk.
    if (kept.stream_length > 0)
        stream_write(stream, kept.stream_length, kept.buffer);
    write_end_record(stream, record_misc_preferences, options);
}

void read_misc_preferences(chunk_reader& reader)
{
    preference_values_record& p = preference_values;
    memory_stream_class& kept = kept_preference_members();
    kept.set_length(0);
    kept.position = 0;
    // Tag 1 goes into a local and reaches p.kept_int only after the loop. A read that throws
    // before the record's end therefore keeps the old kept_int, while members already taken stay
    // changed.
    int32_t kept_int = p.kept_int;
    while (!reader.next_in_record(record_misc_preferences)) {
        const int16_t kind = reader.kind;
        const int16_t tag = reader.tag;
        if (kind == chunk_int && tag == 1) {
            kept_int = reader.read_int();
            continue;
        }
        // Tag 1 was taken above, so only other known int tags reach take_int. Colour chunks of
        // either kind are taken only for tags that preference_color_of_tag maps to a colour.
        if (kind == chunk_int && is_known_int(tag)) {
            take_int(tag, reader.read_int());
            continue;
        } else if (kind == chunk_flags && tag == 0) {
            take_flags(reader.read_int());
            continue;
        } else if ((kind == chunk_rgb || kind == chunk_old_color) && preference_color_of_tag(p, tag)) {
            *preference_color_of_tag(p, tag) = reader.read_rgb();
            continue;
        } else if (kind == chunk_string && tag == 1) {
            reader.read_string(p.rendering_servers);
            continue;
        } else if (kind == chunk_string && tag == 2) {
            reader.read_string(p.stored_text);
            continue;
        }
        // Anything unmatched, including an int tag that is_known_int rejects or a colour tag with
        // no colour, is copied into kept.
        keep_member(reader, kept);
    }
    p.kept_int = kept_int;
}

void write_targa_options(stream_class& stream, int32_t options)
{
    const targa_options& targa = current_targa_options();
    write_begin_record(stream, record_targa_options, options);
    write_int_chunk(stream, 1, targa.resolution, options);
    write_int_chunk(stream, 2, targa.compression ? 1 : 0, options);
    write_end_record(stream, record_targa_options, options);
}
