#pragma once
// Building chunk streams byte by byte for the reader tests, in either order.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/chunk_reader.h"
#include "foundation/byte_swap.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"

inline std::vector<uint8_t> bytes_of(memory_stream_class& stream)
{
    const auto* data = static_cast<const uint8_t*>(stream.buffer);
    return {data, data + stream.length()};
}

// A reading stream over the given bytes, positioned at 0.
struct byte_source {
    explicit byte_source(const std::vector<uint8_t>& bytes)
    {
        if (!bytes.empty())
            stream.write(static_cast<int32_t>(bytes.size()), bytes.data());
        stream.seek(0);
    }
    memory_stream_class stream;
    chunk_reader reader{&stream};
};

inline void put16(std::vector<uint8_t>& out, uint16_t v, bool big = false)
{
    if (big)
        v = byte_swap16(v);
    out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
}

inline void put32(std::vector<uint8_t>& out, uint32_t v, bool big = false)
{
    if (big)
        v = byte_swap32(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void head(std::vector<uint8_t>& out, int16_t kind, int16_t tag, int32_t size, bool big = false)
{
    put16(out, static_cast<uint16_t>(kind), big);
    put16(out, static_cast<uint16_t>(tag), big);
    put32(out, static_cast<uint32_t>(size), big);
}

// The error with its code and file; the line is the thrower's own.
inline void expect_file_error(int32_t code, const char* file, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error; expected " << code << " in " << file;
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, code);
        EXPECT_EQ(std::string(error.location).rfind(std::string(file) + " ", 0), 0u) << error.location;
    }
}

inline void expect_read_error(int32_t code, const std::function<void()>& call)
{
    expect_file_error(code, "source/Fileio_r", call);
}

// Reads the record that begins the stream with the given record reader.
template <typename Read> void read_first_record(memory_stream_class& stream, Read read)
{
    stream.seek(0);
    chunk_reader reader(&stream);
    reader.read_header();
    ASSERT_EQ(reader.kind, chunk_begin);
    read(reader);
}
