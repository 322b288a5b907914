/*
 * Turns values into chunks. Each chunk is an 8-byte head (kind, tag and payload size, copied in
 * the machine's byte order) followed by the payload bytes. Every value writer packs its fields
 * into a local array and passes it to write_value. write_value either writes the head and payload
 * to the stream or, under write_text_mode, hands the whole chunk to the installed
 * chunk_text_writer hook. Records are framed by begin and end heads of size 0 that share a tag, a
 * stream closes with an end-of-stream head, and a file opens with write_file_head.
 */
#include "files/chunk_writer.h"

#include <cstring>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/point.h"
#include "foundation/quaternion.h"
#include "foundation/rectangle.h"
#include "foundation/stream_class.h"
#include "foundation/string_class.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

// Empty until a text form installs its writer; every text-mode head and value goes through it.
installed_hook_template<chunk_text_write_function> chunk_text_writer;

namespace {

// Gives the hook the head's fields plus the payload pointer, which is null when only a head is
// written.
void write_text_chunk(stream_class& stream, int16_t kind, int16_t tag, int32_t n, const void* bytes, int32_t options)
{
    // Without the text form a text write would silently lose the record.
    if (!chunk_text_writer.installed())
        throw zolve_error(414, chunk_write_location, __LINE__);
    chunk_text_writer(stream, kind, tag, n, bytes, options);
}

void write_value(stream_class& stream, int16_t kind, int16_t tag, int32_t n, const void* bytes, int32_t options)
{
    // In text mode the head and payload go to the hook in one call, so no binary head is written
    // here.
    if (options & write_text_mode) {
        write_text_chunk(stream, kind, tag, n, bytes, options);
        return;
    }
    write_chunk_header(stream, kind, tag, n, options);
    // A zero size writes the head alone, so the payload pointer is not read.
    if (n > 0)
        stream.write(n, bytes);
}

// Keeps the low 16 bits: 70000 becomes 4464 and -40000 becomes 25536, while values from -32768 to
// 32767 pass unchanged.
int16_t cut16(int32_t value)
{
    return static_cast<int16_t>(value);
}

}  // namespace

void write_file_head(stream_class& stream)
{
    // Writes twelve bytes: the mark, the 16-bit value twice, then the mark again, all in the
    // machine's byte order. It takes no options, so it always writes bytes, even for a text-mode
    // writer.
    const uint32_t mark = chunk_byte_order_mark;
    const uint16_t half = 0x3210;
    stream.write(4, &mark);
    stream.write(2, &half);
    stream.write(2, &half);
    stream.write(4, &mark);
}

void write_chunk_header(stream_class& stream, int16_t kind, int16_t tag, int32_t size, int32_t options)
{
    if (options & write_text_mode) {
        write_text_chunk(stream, kind, tag, size, nullptr, options);
        return;
    }
    // Builds the head in one buffer so the stream sees a single 8-byte write: the kind in bytes
    // 0-1, the tag in 2-3 and the size in 4-7.
    uint8_t head[8];
    std::memcpy(head, &kind, 2);
    std::memcpy(head + 2, &tag, 2);
    std::memcpy(head + 4, &size, 4);
    stream.write(8, head);
}

void stream_write(stream_class& stream, int32_t n, const void* bytes)
{
    stream.write(n, bytes);
}

void write_end_of_stream(stream_class& stream, int32_t options)
{
    write_chunk_header(stream, chunk_end_of_stream, 0, 0, options);
}

void write_begin_record(stream_class& stream, int16_t tag, int32_t options)
{
    // Begin and end heads carry size 0 and the record's tag, so a reader can pair them by tag.
    write_chunk_header(stream, chunk_begin, tag, 0, options);
}

void write_end_record(stream_class& stream, int16_t tag, int32_t options)
{
    write_chunk_header(stream, chunk_end, tag, 0, options);
}

void write_int_chunk(stream_class& stream, int16_t tag, int32_t value, int32_t options)
{
    write_value(stream, chunk_int, tag, 4, &value, options);
}

void write_flags_chunk(stream_class& stream, int16_t tag, int32_t value, int32_t options)
{
    write_value(stream, chunk_flags, tag, 4, &value, options);
}

void write_float_chunk(stream_class& stream, int16_t tag, float value, int32_t options)
{
    write_value(stream, chunk_float, tag, 4, &value, options);
}

void write_double_chunk(stream_class& stream, int16_t tag, double value, int32_t options)
{
    write_value(stream, chunk_double, tag, 8, &value, options);
}

void write_point_chunk(stream_class& stream, int16_t tag, const point& value, int32_t options)
{
    // The payload stores y before x, each cut to 16 bits.
    const int16_t payload[2] = {cut16(value.y), cut16(value.x)};
    write_value(stream, chunk_point, tag, 4, payload, options);
}

void write_rect_chunk(stream_class& stream, int16_t tag, const rectangle& value, int32_t options)
{
    // Stored in the order top, left, bottom, right, for 8 bytes in all.
    const int16_t payload[4] = {cut16(value.top), cut16(value.left), cut16(value.bottom), cut16(value.right)};
    write_value(stream, chunk_rectangle, tag, 8, payload, options);
}

void write_point2_chunk(stream_class& stream, int16_t tag, const vec2& value, int32_t options)
{
    // A 2D point is stored as a vec3 chunk with z set to 0, so it reads back through the vec3
    // path.
    const float payload[3] = {value.x, value.y, 0.0f};
    write_value(stream, chunk_vec3, tag, 12, payload, options);
}

void write_vec3_chunk(stream_class& stream, int16_t tag, const vec3& value, int32_t options)
{
    const float payload[3] = {value.x, value.y, value.z};
    write_value(stream, chunk_vec3, tag, 12, payload, options);
}

void write_rgb_chunk(stream_class& stream, int16_t tag, const vec3& value, int32_t options)
{
    const float payload[3] = {value.x, value.y, value.z};
    write_value(stream, chunk_rgb, tag, 12, payload, options);
}

void write_mat4_chunk(stream_class& stream, int16_t tag, const mat4& value, int32_t options)
{
    // The matrix's m member is written as 64 raw bytes.
    write_value(stream, chunk_mat4, tag, 64, value.m, options);
}

void write_quaternion_chunk(stream_class& stream, int16_t tag, const quaternion& value, int32_t options)
{
    // Stores w first, then x, y and z.
    const float payload[4] = {value.w, value.x, value.y, value.z};
    write_value(stream, chunk_quaternion, tag, 16, payload, options);
}

void write_point_list_chunk(stream_class& stream, int16_t tag, const vec3* points, int32_t count, int32_t options)
{
    // One leading slot holds the count, then three floats per point. A count of 2 gives 7 slots
    // and a 28-byte payload; a count of 0 gives the count alone.
    std::vector<float> payload(1 + 3 * static_cast<size_t>(count));
    // Copies the int32 count bitwise into the first float slot, so the payload starts with the
    // count as an integer.
    std::memcpy(payload.data(), &count, 4);
    for (int32_t i = 0; i < count; ++i) {
        payload[1 + 3 * i] = points[i].x;
        payload[2 + 3 * i] = points[i].y;
        payload[3 + 3 * i] = points[i].z;
    }
    // The size matches the slots filled above: 4 + 12 * count.
    write_value(stream, chunk_point_list, tag, 4 + 12 * count, payload.data(), options);
}

void write_string_chunk(stream_class& stream, int16_t tag, const char* text, int32_t options)
{
    // A null or empty text writes no chunk, not even a head, so a reader finds the tag absent.
    if (!text || !*text)
        return;
    // The size counts the terminating zero, so "abc" gives a 4-byte payload.
    write_value(stream, chunk_string, tag, static_cast<int32_t>(std::strlen(text)) + 1, text, options);
}

void write_string_chunk(stream_class& stream, int16_t tag, const string_class& text, int32_t options)
{
    write_string_chunk(stream, tag, text.c_str(), options);
}

void write_block_chunk(stream_class& stream, int16_t kind, int16_t tag, int32_t n, const void* bytes,
                       int32_t options)
{
    write_value(stream, kind, tag, n, bytes, options);
}

void write_color_intensity(stream_class& stream, const vec3& color, int16_t color_tag, float intensity,
                           int16_t intensity_tag, int32_t options)
{
    // Writes two separate chunks, colour first, each with its own tag.
    write_rgb_chunk(stream, color_tag, color, options);
    write_float_chunk(stream, intensity_tag, intensity, options);
}
