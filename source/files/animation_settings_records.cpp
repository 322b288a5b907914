/*
 * Writes and reads the animation settings record and the hot spot record as tagged chunks between
 * a begin record and an end record. Each writer emits its members in a fixed order. Each reader
 * hands read_record_members a callback that takes a chunk, matched by kind and tag, by reading it
 * and returning true, and returns false for chunks it does not take. The settings' three booleans
 * share one flags chunk.
 */
#include "files/animation_settings_records.h"

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/shape_record_common.h"
#include "foundation/vec3.h"
#include "scene/animation_settings_record.h"

namespace {

// These are the bits of the tag-0 flags chunk, and the reader looks at no other bits.
constexpr int32_t auto_scaling_bit = 0x20, object_movie_bit = 0x40, drop_frame_bit = 0x80;

}  // namespace

void write_animation_settings(stream_class& stream, const animation_settings_record& s, int32_t options)
{
    write_begin_record(stream, record_animation_settings, options);
    write_int_chunk(stream, 12, s.sequence, options);
    write_int_chunk(stream, 15, s.leading_frames, options);
    write_int_chunk(stream, 1, s.total_frames, options);
    write_int_chunk(stream, 16, s.trailing_frames, options);
    write_int_chunk(stream, 5, s.start_frame, options);
    write_int_chunk(stream, 6, s.end_frame, options);
    write_int_chunk(stream, 9, s.frame_rate, options);
    write_int_chunk(stream, 13, static_cast<int32_t>(s.rows), options);
    write_int_chunk(stream, 17, s.interlace, options);
    write_float_chunk(stream, 1, s.step_frames, options);
    // With object_movie set, rows is written a second time under int tag 10, and the reader
    // declines that chunk.
    if (s.object_movie)
        write_int_chunk(stream, 10, static_cast<int32_t>(s.rows), options);
    write_flags_chunk(stream, 0,
                      (s.auto_scaling ? auto_scaling_bit : 0) | (s.object_movie ? object_movie_bit : 0) |
                          (s.drop_frame ? drop_frame_bit : 0),
                      options);
    write_end_record(stream, record_animation_settings, options);
}

void read_animation_settings(chunk_reader& reader, animation_settings_record& s)
{
    read_record_members(reader, record_animation_settings, [&] {
        // The settings are not reset first, so any member without a chunk keeps the value it had
        // on entry.
        if (reader.kind == chunk_float && reader.tag == 1) {
            s.step_frames = reader.read_float();
            return true;
        }
        if (reader.kind == chunk_flags && reader.tag == 0) {
            int32_t flags = reader.read_int();
            // Each boolean becomes 0 or 1. For example, flags 0xA0 sets auto_scaling and
            // drop_frame and clears object_movie.
            s.auto_scaling = (flags & auto_scaling_bit) ? 1 : 0;
            s.object_movie = (flags & object_movie_bit) ? 1 : 0;
            s.drop_frame = (flags & drop_frame_bit) ? 1 : 0;
            return true;
        }
        if (reader.kind != chunk_int)
            return false;
        switch (reader.tag) {
        case 12: {
            // Only the two sequence choices there are.
            int32_t sequence = reader.read_int();
            // Any other stored value is read but dropped, and the sequence keeps its earlier
            // value.
            if (sequence == 0 || sequence == 1)
                s.sequence = sequence;
            return true;
        }
        case 15: s.leading_frames = reader.read_int(); return true;
        case 1: s.total_frames = reader.read_int(); return true;
        case 16: s.trailing_frames = reader.read_int(); return true;
        case 5: s.start_frame = reader.read_int(); return true;
        case 6: s.end_frame = reader.read_int(); return true;
        case 9: s.frame_rate = reader.read_int(); return true;
        // The value is read as a signed int and then cast, so a stored -1 becomes 4294967295.
        case 13: s.rows = static_cast<uint32_t>(reader.read_int()); return true;
        case 17: s.interlace = reader.read_int(); return true;
        default: return false;  // 10, the rows once more, is not read
        }
    });
}

void write_hot_spot(stream_class& stream, const vec3& hot_spot, int32_t options)
{
    write_begin_record(stream, record_hot_spot, options);
    write_vec3_chunk(stream, 1, hot_spot, options);
    write_end_record(stream, record_hot_spot, options);
}

void read_hot_spot(chunk_reader& reader, vec3& hot_spot)
{
    // Set before reading so that a record with no tag-1 vec3 can't leave an earlier hot spot in
    // place.
    hot_spot = vec3{0.0f, 0.0f, 0.0f};
    read_record_members(reader, record_hot_spot, [&] {
        if (reader.kind != chunk_vec3 || reader.tag != 1)
            return false;
        hot_spot = reader.read_vec3();
        return true;
    });
}
