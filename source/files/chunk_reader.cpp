/*
 * Reads a chunk stream in which each chunk is an 8-byte head (a 16-bit kind, a 16-bit tag and a
 * 32-bit size) followed by size payload bytes. The reader keeps the last head read in kind, tag
 * and size. The byte order is set once, from the file head's mark or from the first chunk head,
 * and when swap is set every number read afterwards is swapped. The inline fast paths in the
 * header read straight from a memory stream's buffer; the functions here serve other streams,
 * swapped data and chunks whose size differs from the value's. A head must be read before any
 * payload reader, since each reader sizes its read by the current size.
 */
#include "files/chunk_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "foundation/byte_swap.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/stream_class.h"
#include "foundation/string_class.h"
#include "foundation/undefined_value.h"

// load32 and the direct reads copy bytes as they lie, so an unswapped value is only right when the
// stored order is this little-endian one.
static_assert(std::endian::native == std::endian::little, "the stored format is the machine's order");

namespace {

// Copies four possibly unaligned bytes into an integer in native order; any swapping is left to
// swapped32.
uint32_t load32(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return value;
}

// Turns the undefined float into 0, so the float and vector readers never return it.
float defined_or_zero(float value)
{
    return float_is_undefined(value) ? 0.0f : value;
}

}  // namespace

uint32_t chunk_reader::swapped32(uint32_t value) const
{
    return swap ? byte_swap32(value) : value;
}

int16_t chunk_reader::swapped16(int16_t value) const
{
    return swap ? static_cast<int16_t>(byte_swap16(static_cast<uint16_t>(value))) : value;
}

// The swap is done on the integer bits, before they are reinterpreted as a float.
float chunk_reader::float_at(const uint8_t* bytes) const
{
    return std::bit_cast<float>(swapped32(load32(bytes)));
}

int16_t chunk_reader::int16_at(const uint8_t* bytes) const
{
    int16_t value;
    std::memcpy(&value, bytes, 2);
    return swapped16(value);
}

// memory stays null for any other stream, so every read on such a stream goes through the stream's
// own calls.
chunk_reader::chunk_reader(stream_class* stream) : stream(stream)
{
    // Only the plain memory stream: a subclass may read differently.
    if (stream && typeid(*stream) == typeid(memory_stream_class))
        memory = static_cast<memory_stream_class*>(stream);
}

// Shared by the inline read_header so that the throw stays out of line; the caller passes its own
// line for the error.
void chunk_reader::format_error(int line)
{
    throw zolve_error(417, chunk_read_location, line);
}

// Slow path of read_header, taken for a stream that is not the plain memory stream, for a swapped
// stream, or when fewer than 8 bytes are left in the buffer.
void chunk_reader::read_header_from_stream()
{
    uint8_t head[8];
    stream->read(8, head);
    decode_header(head);
}

void chunk_reader::read_first_header()
{
    uint8_t head[8];
    stream->read(8, head);
    // A little-endian kind is below 256: its high byte is 0.
    swap = head[1] != 0;
    // decode_header reads kind in the order just chosen: stored bytes 05 00 leave swap off and
    // give kind 5, while stored 00 05 set swap and also give kind 5.
    decode_header(head);
}

// Begin, end and end-of-stream heads skip the size check, because their size field is not a
// payload length.
void chunk_reader::decode_header(const uint8_t* head)
{
    kind = int16_at(head);
    tag = int16_at(head + 2);
    size = static_cast<int32_t>(swapped32(load32(head + 4)));
    // A value's size is a length of payload: one beyond the stream would
    // allocate or skip what is not there.
    if (kind != chunk_end_of_stream && kind != chunk_begin && kind != chunk_end) {
        // left counts from just after the head, since the 8 head bytes have already been read.
        int64_t left = static_cast<int64_t>(stream->length()) - stream->tell();
        if (size < 0 || size > left)
            throw zolve_error(417, chunk_read_location, __LINE__);
    }
}

void chunk_reader::set_byte_order(uint32_t mark)
{
    if (mark == chunk_byte_order_mark)
        swap = false;
    else if (mark == chunk_foreign_byte_order_mark)
        swap = true;
    else
        throw zolve_error(417, chunk_read_location, __LINE__);
}

// Only the first 4 bytes are checked, as the mark; the other 8 are read only to move past them.
void chunk_reader::read_file_head()
{
    uint8_t head[12];
    stream->read(12, head);
    set_byte_order(load32(head));
}

// Returns false at any chunk that is not an end, so a caller reads values until it returns true.
// With a = 12, an end tagged 12 gives true and an end tagged 7 throws.
bool chunk_reader::next_in_record(int16_t a, int16_t b)
{
    read_header();
    if (kind != chunk_end)
        return false;
    if (tag == a || (b != -1 && tag == b))
        return true;
    throw zolve_error(417, chunk_read_location, __LINE__);
}

// Starts from the head already read. At a begin chunk it counts depth and reads heads until the
// matching end. For the sequence begin, int, end the depth goes to 1, the int is passed over, and
// the end brings depth to 0 and returns.
void chunk_reader::skip(memory_stream_class* copy)
{
    int32_t depth = 0;
    for (;;) {
        // The head is copied from the fields before its payload, so the copy keeps the chunks in
        // their order.
        if (copy) {
            uint8_t head[8];
            std::memcpy(head, &kind, 2);
            std::memcpy(head + 2, &tag, 2);
            std::memcpy(head + 4, &size, 4);
            copy->write(8, head);
        }
        if (kind == chunk_begin) {
            // A begin chunk's size is no payload (record 95 keeps a key there).
            ++depth;
        } else if (kind == chunk_end) {
            // An end chunk met with nothing open ends the skip too.
            if (--depth <= 0)
                return;
        } else {
            // An end-of-stream chunk has no payload, whatever its size field holds.
            int32_t payload = kind == chunk_end_of_stream ? 0 : size;
            if (copy) {
                // Copies through a fixed buffer, so a large payload needs no allocation: 10000
                // bytes go as 4096, 4096 and 1808.
                char buffer[4096];
                for (int32_t done = 0; done < payload;) {
                    int32_t n = std::min<int32_t>(payload - done, sizeof buffer);
                    stream->read(n, buffer);
                    copy->write(n, buffer);
                    done += n;
                }
            } else if (payload > 0) {
                stream->skip(payload);
            }
            // At depth 0 the chunk was a lone value, so exactly one chunk is skipped.
            if (depth == 0)
                return;
        }
        // Nested heads are read the usual way, so each one is checked against the bytes left.
        read_header();
    }
}

void chunk_reader::read_bytes(int32_t n, void* destination)
{
    stream->read(n, destination);
}

// Slow path of read_payload, also taken whenever size differs from n. A chunk smaller than n
// throws 417 before anything is read.
void chunk_reader::read_payload_from_stream(int32_t n, void* destination)
{
    if (size < n)
        throw zolve_error(417, chunk_read_location, __LINE__);
    stream->read(n, destination);
    // A longer payload than the value needs is passed over, so the next head
    // is read where it starts.
    if (size > n)
        stream->skip(size - n);
}

// The unique_ptr frees the block if the read throws; release hands it to the caller only after the
// read succeeded. A size of 0 reads nothing.
sized_block chunk_reader::read_block()
{
    std::unique_ptr<void, void (*)(void*)> block(block_alloc(static_cast<size_t>(size)), block_free);
    if (size > 0)
        stream->read(size, block.get());
    return block.release();
}

// Reached when the chunk is swapped, not in memory, or not exactly 4 bytes; a longer chunk has its
// extra bytes skipped.
int32_t chunk_reader::read_int_from_stream()
{
    uint8_t bytes[4];
    read_payload(4, bytes);
    return static_cast<int32_t>(swapped32(load32(bytes)));
}

float chunk_reader::read_float()
{
    uint8_t bytes[4];
    read_payload(4, bytes);
    return defined_or_zero(float_at(bytes));
}

double chunk_reader::read_double()
{
    uint64_t value;
    read_payload(8, &value);
    if (swap)
        value = byte_swap64(value);
    return std::bit_cast<double>(value);
}

// The extra zero byte ends the text even when the payload holds no NUL. The size was already
// checked against the bytes left when the head was read.
void chunk_reader::read_string(string_class& text)
{
    std::vector<char> bytes(static_cast<size_t>(size) + 1, '\0');
    if (size > 0)
        stream->read(size, bytes.data());
    // The text ends at the first NUL within the payload, whatever follows it.
    text.assign(bytes.data());
}

rgb chunk_reader::read_rgb()
{
    // The old color stores three unsigned 16-bit channels scaled into 0 to 1: 65535 gives 1.0, and
    // 32768 gives about 0.5.
    if (kind == chunk_old_color) {
        uint8_t bytes[6];
        read_payload(6, bytes);
        auto channel = [&](int i) { return static_cast<uint16_t>(int16_at(bytes + 2 * i)) / 65535.0f; };
        return {channel(0), channel(1), channel(2)};
    }
    if (kind == chunk_vec3 || kind == chunk_rgb)
        return read_vec3();
    throw zolve_error(414, chunk_read_location, __LINE__);
}

// Slow path of read_vec3: each component is swapped, and an undefined one is turned into 0, as on
// the fast path.
vec3 chunk_reader::read_vec3_from_stream()
{
    uint8_t bytes[12];
    read_payload(12, bytes);
    return {defined_or_zero(float_at(bytes)), defined_or_zero(float_at(bytes + 4)),
            defined_or_zero(float_at(bytes + 8))};
}

vec2 chunk_reader::read_point2()
{
    vec3 v = read_vec3();
    return {v.x, v.y};
}

// The two stored 16-bit values are used in reverse order: the second one stored is given first.
point chunk_reader::read_point()
{
    uint8_t bytes[4];
    read_payload(4, bytes);
    return {int16_at(bytes + 2), int16_at(bytes)};
}

rectangle chunk_reader::read_rectangle()
{
    uint8_t bytes[8];
    read_payload(8, bytes);
    rectangle r;
    r.top = int16_at(bytes);
    r.left = int16_at(bytes + 2);
    r.bottom = int16_at(bytes + 4);
    r.right = int16_at(bytes + 6);
    return r;
}

quaternion chunk_reader::read_quaternion()
{
    uint8_t bytes[16];
    read_payload(16, bytes);
    return {defined_or_zero(float_at(bytes)), defined_or_zero(float_at(bytes + 4)),
            defined_or_zero(float_at(bytes + 8)), defined_or_zero(float_at(bytes + 12))};
}

// Unlike the other float readers, this one refuses an undefined element instead of reading it as
// 0, testing the bits before conversion. Element i goes to row i / 4 and column i % 4, so element
// 6 lands in m[1][2].
mat4 chunk_reader::read_mat4()
{
    uint8_t bytes[64];
    read_payload(64, bytes);
    mat4 m;
    for (int i = 0; i < 16; ++i) {
        uint32_t bits = swapped32(load32(bytes + 4 * i));
        if (float_bits_are_undefined(bits))
            throw zolve_error(417, chunk_read_location, __LINE__);
        m.m[i / 4][i % 4] = std::bit_cast<float>(bits);
    }
    return m;
}

std::vector<vec3> chunk_reader::read_point_list()
{
    if (size < 4)
        throw zolve_error(417, chunk_read_location, __LINE__);
    uint8_t head[4];
    stream->read(4, head);
    // The count is 32-bit when size is a multiple of 4 and 16-bit otherwise, yet 4 bytes are
    // always read for it. For size 28, a count of 2 uses 4 + 24 bytes.
    int32_t count = size % 4 == 0 ? static_cast<int32_t>(swapped32(load32(head))) : int16_at(head);
    // The points must lie in the payload: a count from the file allocates nothing it cannot fill.
    if (count < 0 || 4 + 12 * static_cast<int64_t>(count) > size)
        throw zolve_error(417, chunk_read_location, __LINE__);
    std::vector<vec3> points(static_cast<size_t>(count));
    for (vec3& p : points) {
        uint8_t bytes[12];
        stream->read(12, bytes);
        p = {defined_or_zero(float_at(bytes)), defined_or_zero(float_at(bytes + 4)),
             defined_or_zero(float_at(bytes + 8))};
    }
    // Bytes after the last point are skipped, so the next head is read where it starts.
    int32_t rest = size - 4 - 12 * count;
    if (rest > 0)
        stream->skip(rest);
    return points;
}
