#pragma once
// The reading cursor over a stream of chunks. Numbers are turned into the
// machine's order when the stream was written in the other one; blocks and
// strings are never swapped. A value chunk whose size does not fit in the
// bytes left is refused (417) before anything is allocated or skipped.

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/chunk_kind.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/point.h"
#include "foundation/quaternion.h"
#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/sized_block.h"
#include "foundation/undefined_value.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"

class stream_class;
class string_class;

class chunk_reader {
public:
    explicit chunk_reader(stream_class* stream);

    // Heads.
    void read_header()
    {
        // Documents, undo copies and the clipboard are read from memory: their
        // heads are taken straight from the buffer, without a call per chunk.
        if (memory_stream_class* m = direct()) [[likely]] {
            // All is read into locals first: a store to the head's fields could
            // be the stream's, and would make the compiler load them again.
            const int32_t at = m->position;
            const int32_t left = m->stream_length - at - 8;
            if (left >= 0) [[likely]] {
                uint64_t head;
                std::memcpy(&head, static_cast<const uint8_t*>(m->buffer) + at, 8);
                const auto k = static_cast<int16_t>(head);
                const auto n = static_cast<int32_t>(head >> 32);
                kind = k;
                tag = static_cast<int16_t>(head >> 16);
                size = n;
                m->position = at + 8;
                // Kinds 0 to 2 carry no payload; any other size must lie in
                // the bytes left (a negative one compares as too large).
                if (static_cast<uint16_t>(k) > chunk_end && static_cast<uint32_t>(n) > static_cast<uint32_t>(left))
                    [[unlikely]] format_error(__LINE__);
                return;
            }
        }
        read_header_from_stream();
    }
    // For streams without a file head: the first head decides the byte order.
    void read_first_header();
    void set_byte_order(uint32_t mark);
    // The 12-byte file head: the mark, then 8 bytes that are not checked.
    void read_file_head();
    // Reads the next head: true at the end chunk of record a (or b, when not
    // -1); an end chunk of any other record is 417.
    bool next_in_record(int16_t a, int16_t b = -1);
    // Skips the current chunk, or the whole record at a begin chunk, copying
    // the skipped heads and payloads to the copy target when one is given.
    void skip(memory_stream_class* copy = nullptr);

    // Payloads of the current chunk.
    void read_bytes(int32_t n, void* destination);
    // A block of exactly size bytes; the caller owns it.
    sized_block read_block();
    int32_t read_int()
    {
        if (memory_stream_class* m = direct(); m && size == 4) [[likely]] {
            const int32_t at = m->position;
            if (m->stream_length - at >= 4) [[likely]] {
                int32_t value;
                std::memcpy(&value, static_cast<const uint8_t*>(m->buffer) + at, 4);
                m->position = at + 4;
                return value;
            }
        }
        return read_int_from_stream();
    }
    float read_float();  // undefined reads 0
    double read_double();
    // The text up to the first NUL within the payload.
    void read_string(string_class& text);
    void read_name(string_class& name) { read_string(name); }
    rgb read_rgb();        // kinds 6, 7, 19; any other is 414
    vec3 read_vec3()  // undefined components read 0
    {
        if (memory_stream_class* m = direct(); m && size == 12) [[likely]] {
            const int32_t at = m->position;
            if (m->stream_length - at >= 12) [[likely]] {
                // Tested as bits, in integer registers: no float passes through memory.
                uint32_t v[3];
                std::memcpy(v, static_cast<const uint8_t*>(m->buffer) + at, 12);
                m->position = at + 12;
                for (uint32_t& bits : v)
                    if (float_bits_are_undefined(bits)) [[unlikely]]
                        bits = 0;  // 0.0f
                return {std::bit_cast<float>(v[0]), std::bit_cast<float>(v[1]), std::bit_cast<float>(v[2])};
            }
        }
        return read_vec3_from_stream();
    }
    vec2 read_point2();    // a vec3 chunk's x and y
    point read_point();
    rectangle read_rectangle();
    quaternion read_quaternion();
    mat4 read_mat4();  // an undefined element is 417
    std::vector<vec3> read_point_list();

    stream_class* const stream;  // not owned; fixed, as the direct reads rely on it
    int16_t kind = 0;
    int16_t tag = 0;
    int32_t size = 0;
    bool swap = false;

private:
    // Reads n payload bytes of a fixed-size value (417 when the chunk holds
    // fewer) and skips what the chunk holds beyond them.
    void read_payload(int32_t n, void* destination)
    {
        if (memory_stream_class* m = direct(); m && size == n) [[likely]] {
            const int32_t at = m->position;
            if (m->stream_length - at >= n) [[likely]] {
                std::memcpy(destination, static_cast<const uint8_t*>(m->buffer) + at, static_cast<size_t>(n));
                m->position = at + n;
                return;
            }
        }
        read_payload_from_stream(n, destination);
    }
    // The memory stream being read, when reading it needs no byte swapping.
    memory_stream_class* direct() const { return memory && !swap ? memory : nullptr; }
    void read_header_from_stream();
    int32_t read_int_from_stream();
    vec3 read_vec3_from_stream();
    void read_payload_from_stream(int32_t n, void* destination);
    [[noreturn]] static void format_error(int line);
    memory_stream_class* memory = nullptr;
    void decode_header(const uint8_t* head);
    uint32_t swapped32(uint32_t value) const;
    int16_t swapped16(int16_t value) const;
    float float_at(const uint8_t* bytes) const;
    int16_t int16_at(const uint8_t* bytes) const;
};

// The location of every reading error of the chunk format.
inline constexpr const char* chunk_read_location = "source/Fileio_r";
inline constexpr const char* chunk_write_location = "source/fileio_w";
