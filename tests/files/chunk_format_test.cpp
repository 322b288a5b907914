// The chunk layer: heads, byte orders, value payloads, skipping and the
// checks on sizes that come from a file.

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/counter_stream_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_class.h"
#include "chunk_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// The 12-byte file head is a 32-bit mark, two 16-bit words and another 32-bit word, all
// little-endian. The mark 0x76543210 therefore appears as 10 32 54 76.
TEST(chunk_writer, file_head_and_values_have_their_bytes)
{
    memory_stream_class out;
    write_file_head(out);
    EXPECT_EQ(bytes_of(out), (std::vector<uint8_t>{0x10, 0x32, 0x54, 0x76, 0x10, 0x32, 0x10, 0x32, 0x10, 0x32, 0x54, 0x76}));

    memory_stream_class text;
    // A chunk is a 16-bit kind, a 16-bit tag and a 32-bit size, then the payload. Here the size is
    // 3: "ab" plus its terminating NUL.
    write_string_chunk(text, 0, "ab", 0);
    EXPECT_EQ(bytes_of(text), (std::vector<uint8_t>{21, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0}));

    memory_stream_class empty;
    write_string_chunk(empty, 0, "", 0);
    // An empty string and a null pointer both write nothing at all, not even a head, so the stream
    // stays at length 0.
    write_string_chunk(empty, 0, static_cast<const char*>(nullptr), 0);
    EXPECT_EQ(empty.length(), 0);

    memory_stream_class p;
    // A point's payload is y then x, each 16 bits, so point{5, 7} is stored as 7 then 5. A
    // rectangle swaps each pair the same way: {1, 2, 3, 4} is stored as 2, 1, 4, 3.
    write_point_chunk(p, 1, point{5, 7}, 0);
    EXPECT_EQ(bytes_of(p), (std::vector<uint8_t>{14, 0, 1, 0, 4, 0, 0, 0, 7, 0, 5, 0}));

    memory_stream_class r;
    write_rect_chunk(r, 2, rectangle{1, 2, 3, 4}, 0);
    EXPECT_EQ(bytes_of(r), (std::vector<uint8_t>{13, 0, 2, 0, 8, 0, 0, 0, 2, 0, 1, 0, 4, 0, 3, 0}));
}

// In write_text_mode the binary chunk writer throws 414, located in source/fileio_w, and no byte
// reaches the stream.
TEST(chunk_writer, text_mode_goes_to_the_text_form_or_fails)
{
    memory_stream_class out;
    expect_file_error(414, "source/fileio_w", [&] { write_int_chunk(out, 1, 5, write_text_mode); });
    EXPECT_EQ(out.length(), 0);
}

// The counter only counts bytes. The int chunk is an 8-byte head plus 4 bytes, and "abc" is an
// 8-byte head plus 4 bytes with its NUL, 24 in all.
TEST(chunk_writer, counter_stream_counts_what_a_writer_writes)
{
    counter_stream_class counter;
    write_int_chunk(counter, 1, 5, 0);
    write_string_chunk(counter, 0, "abc", 0);
    EXPECT_EQ(counter.length(), 12 + 12);
}

// Every value written little-endian reads back the same; the same values
// written big-endian (as another machine would) read the same too.
TEST(chunk_reader, both_byte_orders_read_the_same_values)
{
    // With big set, the helpers swap each 16- or 32-bit value before storing it, as a big-endian
    // writer would lay them out.
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        std::vector<uint8_t> b;
        // The file head's mark tells the reader the order. read_file_head must set swap exactly
        // when the bytes were written big-endian.
        put32(b, 0x76543210u, big);
        put16(b, 0x3210, big);
        put16(b, 0x3210, big);
        put32(b, 0x76543210u, big);
        head(b, chunk_int, 3, 4, big);
        put32(b, static_cast<uint32_t>(-7), big);
        head(b, chunk_float, 1, 4, big);
        put32(b, std::bit_cast<uint32_t>(2.5f), big);
        head(b, chunk_double, 1, 8, big);
        uint64_t d = std::bit_cast<uint64_t>(0.125);
        // A double goes out as two 32-bit halves, each byte-swapped when big. In big-endian the
        // high half comes first, so the 8 bytes end up fully reversed.
        put32(b, big ? static_cast<uint32_t>(d >> 32) : static_cast<uint32_t>(d), big);
        put32(b, big ? static_cast<uint32_t>(d) : static_cast<uint32_t>(d >> 32), big);
        head(b, chunk_point, 0, 4, big);
        put16(b, 7, big);
        put16(b, 5, big);
        // The old colour is three 16-bit channels. 65535 reads as 1.0 and 0 as 0.0, while 32768
        // gives 32768 / 65535, about 0.50001.
        head(b, chunk_old_color, 0, 6, big);
        put16(b, 65535, big);
        put16(b, 0, big);
        put16(b, 32768, big);
        // Size 28 is a 4-byte count of 2 plus two points of three 4-byte floats each.
        head(b, chunk_point_list, 1, 28, big);
        put32(b, 2, big);
        for (float f : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f})
            put32(b, std::bit_cast<uint32_t>(f), big);
        head(b, chunk_string, 0, 3, big);
        b.insert(b.end(), {'h', 'i', 0});

        byte_source source(b);
        chunk_reader& reader = source.reader;
        reader.read_file_head();
        EXPECT_EQ(reader.swap, big);
        reader.read_header();
        EXPECT_EQ(reader.kind, chunk_int);
        EXPECT_EQ(reader.tag, 3);
        EXPECT_EQ(reader.read_int(), -7);
        reader.read_header();
        EXPECT_EQ(reader.read_float(), 2.5f);
        reader.read_header();
        EXPECT_EQ(reader.read_double(), 0.125);
        reader.read_header();
        EXPECT_EQ(reader.read_point(), (point{5, 7}));
        reader.read_header();
        rgb c = reader.read_rgb();
        EXPECT_EQ(c.x, 1.0f);
        EXPECT_EQ(c.y, 0.0f);
        EXPECT_NEAR(c.z, 0.50001f, 1e-5f);
        reader.read_header();
        std::vector<vec3> points = reader.read_point_list();
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[1].z, 6.0f);
        reader.read_header();
        string_class s;
        reader.read_string(s);
        EXPECT_STREQ(s.c_str(), "hi");
    }
}

// Any first word other than the mark, in either order, throws 417. All 12 head bytes are consumed
// first, and no chunk is read.
TEST(chunk_reader, a_foreign_mark_is_refused_before_any_chunk)
{
    std::vector<uint8_t> b = {0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0, 0, 0, 0, 0};
    head(b, chunk_int, 1, 4);
    put32(b, 1, false);
    byte_source source(b);
    expect_read_error(417, [&] { source.reader.read_file_head(); });
    EXPECT_EQ(source.stream.tell(), 12);
}

// Without a file head, read_first_header settles the byte order from the first chunk head itself
// and still yields its kind and tag.
TEST(chunk_reader, first_header_decides_the_order_by_its_second_byte)
{
    for (bool big : {false, true}) {
        std::vector<uint8_t> b;
        head(b, chunk_begin, 40, 0, big);
        byte_source source(b);
        source.reader.read_first_header();
        EXPECT_EQ(source.reader.swap, big);
        EXPECT_EQ(source.reader.kind, chunk_begin);
        EXPECT_EQ(source.reader.tag, 40);
    }
}

// The patterns 0x7fffffff and 0x7f800001, both NaN, read back as all-zero bits. Infinity
// (0x7f800000), the quiet NaN 0x7fc00000 and 1.0 keep their bits unchanged.
TEST(chunk_reader, undefined_floats)
{
    struct row {
        uint32_t bits;
        bool zero;
    };
    for (row r : {row{0x7fffffffu, true}, row{0x7f800001u, true}, row{0x7f800000u, false}, row{0x7fc00000u, false},
                  row{0x3f800000u, false}}) {
        SCOPED_TRACE(r.bits);
        std::vector<uint8_t> b;
        head(b, chunk_float, 1, 4);
        put32(b, r.bits, false);
        byte_source source(b);
        source.reader.read_header();
        float f = source.reader.read_float();
        EXPECT_EQ(std::bit_cast<uint32_t>(f), r.zero ? 0u : r.bits);
    }
    // A 4x4 matrix with one element, index 9, holding 0x7fa00000 makes read_mat4 throw 417 instead
    // of returning a matrix.
    std::vector<uint8_t> b;
    head(b, chunk_mat4, 1, 64);
    for (int i = 0; i < 16; ++i)
        put32(b, i == 9 ? 0x7fa00000u : std::bit_cast<uint32_t>(1.0f), false);
    byte_source source(b);
    source.reader.read_header();
    expect_read_error(417, [&] { source.reader.read_mat4(); });
}

// next_in_record returns false on a chunk that is not an end, leaving the reader on it; skip() is
// then needed to move on. It returns true on an end whose tag is among those given, and throws 417
// on an end with any other tag.
TEST(chunk_reader, next_in_record_accepts_its_own_end_only)
{
    std::vector<uint8_t> b;
    head(b, chunk_int, 1, 4);
    put32(b, 1, false);
    head(b, chunk_end, 64, 0);
    head(b, chunk_end, 65, 0);
    byte_source source(b);
    EXPECT_FALSE(source.reader.next_in_record(64));
    source.reader.skip();
    // More than one tag may be given; here an end of either 63 or 64 closes the record.
    EXPECT_TRUE(source.reader.next_in_record(63, 64));
    expect_read_error(417, [&] { source.reader.next_in_record(64); });
}

// Each fixture is one chunk or record followed by an int tag 99: skipping the
// first leaves the reader right before the int.
TEST(chunk_reader, skip_consumes_exactly_one_chunk_or_record)
{
    struct row {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto value = [] {
        std::vector<uint8_t> b;
        head(b, chunk_vec3, 1, 12);
        b.resize(b.size() + 12);
        return b;
    };
    auto nested = [&] {
        std::vector<uint8_t> b;
        head(b, chunk_begin, 7, 0);
        head(b, chunk_int, 1, 4);
        put32(b, 1, false);
        head(b, chunk_begin, 8, 0);
        auto v = value();
        b.insert(b.end(), v.begin(), v.end());
        head(b, chunk_end, 8, 0);
        head(b, chunk_end, 7, 0);
        return b;
    };
    auto key = [] {
        std::vector<uint8_t> b;
        // skip still consumes and copies exactly these bytes, so the size of this begin head is
        // not taken as payload to pass over.
        head(b, chunk_begin, 95, 0x1234);  // a dialog's key, no payload
        head(b, chunk_int, 1, 4);
        put32(b, 1, false);
        head(b, chunk_end, 95, 0);
        return b;
    };
    auto stream_end_inside = [] {
        std::vector<uint8_t> b;
        head(b, chunk_begin, 7, 0);
        head(b, chunk_end_of_stream, 0, 0x40);  // counts as size 0
        head(b, chunk_end, 7, 0);
        return b;
    };
    auto other_end_tag = [] {
        std::vector<uint8_t> b;
        head(b, chunk_begin, 7, 0);
        head(b, chunk_end, 9, 0);  // not compared while skipping
        return b;
    };
    for (const row& r : {row{"value", value()}, row{"nested records", nested()}, row{"record 95", key()},
                         row{"stream end inside", stream_end_inside()}, row{"other end tag", other_end_tag()}}) {
        SCOPED_TRACE(r.name);
        std::vector<uint8_t> b = r.bytes;
        head(b, chunk_int, 99, 4);
        put32(b, 42, false);
        byte_source source(b);
        source.reader.read_header();
        memory_stream_class copy;
        // skip(&copy) copies every byte it passes, head included. Comparing copy with the fixture
        // checks that exactly one chunk or record was consumed.
        source.reader.skip(&copy);
        EXPECT_EQ(bytes_of(copy), r.bytes);
        source.reader.read_header();
        EXPECT_EQ(source.reader.tag, 99);
        EXPECT_EQ(source.reader.read_int(), 42);
    }
}

// Sizes and counts come from the file: none may reach past the bytes there.
TEST(chunk_reader, sizes_beyond_the_stream_are_refused_first)
{
    {
        std::vector<uint8_t> b;
        // A block size of 0x7fffffff with only 40 bytes present is refused inside read_header with
        // 417. The stream stays at 8, just past the head, so the size check comes before any
        // payload is touched.
        head(b, chunk_block, 1, 0x7fffffff);
        b.resize(40);
        byte_source source(b);
        expect_read_error(417, [&] { source.reader.read_header(); });
        EXPECT_EQ(source.stream.tell(), 8);
    }
    {
        std::vector<uint8_t> b;
        // A negative size is refused in read_header as well, before any payload read is attempted.
        head(b, chunk_string, 1, -4);
        byte_source source(b);
        expect_read_error(417, [&] { source.reader.read_header(); });
    }
    // The payload is 28 bytes, enough for a count and 24 bytes of points. A count of 3 needs 36
    // bytes, -1 is negative, and 0x7fffffff entries of 12 bytes each far exceed the payload;
    // read_point_list throws 417 for all three.
    for (int32_t count : {3, -1, 0x7fffffff}) {
        SCOPED_TRACE(count);
        std::vector<uint8_t> b;
        head(b, chunk_point_list, 1, 28);
        put32(b, static_cast<uint32_t>(count), false);
        b.resize(b.size() + 24);
        byte_source source(b);
        source.reader.read_header();
        expect_read_error(417, [&] { source.reader.read_point_list(); });
    }
    {
        std::vector<uint8_t> b;
        // Size 2 is too short for a 4-byte int. read_int throws 417 rather than reading on into
        // the next chunk.
        head(b, chunk_int, 1, 2);
        b.resize(b.size() + 2);
        byte_source source(b);
        source.reader.read_header();
        expect_read_error(417, [&] { source.reader.read_int(); });
    }
}

// Size 18 is 4 + 12 + 2. The count is read as 16 bits (1) and the next 16 bits are passed over.
// One point follows, then 2 spare bytes; the following tag 99 shows the reader ends exactly at the
// declared size.
TEST(chunk_reader, point_list_with_an_odd_size_takes_an_int16_count)
{
    std::vector<uint8_t> b;
    head(b, chunk_point_list, 1, 4 + 12 + 2);
    put16(b, 1, false);
    put16(b, 0xffff, false);  // not part of the count
    for (float f : {1.0f, 2.0f, 3.0f})
        put32(b, std::bit_cast<uint32_t>(f), false);
    put16(b, 0, false);
    head(b, chunk_int, 99, 4);
    put32(b, 1, false);
    byte_source source(b);
    source.reader.read_header();
    std::vector<vec3> points = source.reader.read_point_list();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].y, 2.0f);
    source.reader.read_header();
    EXPECT_EQ(source.reader.tag, 99);
}

// The text is cut at the first NUL and reads as "ab". The stream still ends at 14, the 8-byte head
// plus the 6-byte payload, so the rest of the payload is passed over.
TEST(chunk_reader, strings_end_at_the_first_nul)
{
    std::vector<uint8_t> b;
    head(b, chunk_string, 0, 6);
    b.insert(b.end(), {'a', 'b', 0, 'c', 'd', 'e'});  // no NUL at the end either
    byte_source source(b);
    source.reader.read_header();
    string_class s;
    source.reader.read_string(s);
    EXPECT_STREQ(s.c_str(), "ab");
    EXPECT_EQ(source.stream.tell(), 14);
}

// read_rgb on an int chunk throws 414, the code for a value of the wrong kind, not the 417 given
// for malformed sizes.
TEST(chunk_reader, colour_of_another_kind_is_414)
{
    std::vector<uint8_t> b;
    head(b, chunk_int, 0, 4);
    put32(b, 0, false);
    byte_source source(b);
    source.reader.read_header();
    expect_read_error(414, [&] { source.reader.read_rgb(); });
}

}  // namespace

namespace {

// A stream that only forwards, so the reader takes its general path.
class forwarding_stream final : public stream_class {
public:
    explicit forwarding_stream(memory_stream_class& inner) : inner(inner) {}
    void read(int32_t n, void* destination) override { inner.read(n, destination); }
    void skip(int32_t n) override { inner.skip(n); }
    void seek(int32_t position) override { inner.seek(position); }
    int32_t tell() override { return inner.tell(); }
    int32_t length() override { return inner.length(); }
    // Held by reference, so the wrapped memory stream must outlive this object.
    memory_stream_class& inner;
};

// Everything each value reader returned, or the error code that ended it.
std::vector<double> read_values(chunk_reader& reader)
{
    // Records kind, tag and size for every head, then the value of each int and vec3 chunk. Other
    // chunks are skipped, except begin and end heads, whose contents are the chunks that follow.
    // The list ends at the end-of-stream head or with the error that stopped the reading.
    std::vector<double> seen;
    try {
        for (;;) {
            reader.read_header();
            seen.insert(seen.end(), {double(reader.kind), double(reader.tag), double(reader.size)});
            if (reader.kind == chunk_end_of_stream)
                return seen;
            if (reader.kind == chunk_int)
                seen.push_back(reader.read_int());
            else if (reader.kind == chunk_vec3) {
                vec3 v = reader.read_vec3();
                seen.insert(seen.end(), {v.x, v.y, v.z});
            } else if (reader.kind != chunk_begin && reader.kind != chunk_end)
                reader.skip();
        }
    } catch (const zolve_error& error) {
        // The code is stored negated, so an error shows up as, say, -417 after the values read
        // before it. An end of file appears as -1.
        seen.push_back(-error.code);
    } catch (const eof_error&) {
        seen.push_back(-1);
    }
    return seen;
}

}  // namespace

TEST(chunk_reader, memory_streams_and_other_streams_read_alike)
{
    // Writes x = 1.5, the given y bits and z = -2.0, then zero bytes up to size. The size must be
    // at least 12 for the padding count to stay non-negative.
    auto vec3_chunk = [](std::vector<uint8_t>& b, int32_t size, uint32_t y) {
        head(b, chunk_vec3, 1, size);
        put32(b, std::bit_cast<uint32_t>(1.5f));
        put32(b, y);
        put32(b, std::bit_cast<uint32_t>(-2.0f));
        b.resize(b.size() + static_cast<size_t>(size - 12));
    };
    std::vector<std::vector<uint8_t>> cases;
    {
        std::vector<uint8_t> b;  // plain values, an undefined component, a longer payload than needed
        head(b, chunk_begin, 7, 0);
        head(b, chunk_int, 1, 4);
        // The bits 0xfffffffe read as the int -2.
        put32(b, 0xfffffffeu);
        head(b, chunk_int, 2, 6);
        put32(b, 9);
        put16(b, 0);
        vec3_chunk(b, 12, undefined_float_bits);
        vec3_chunk(b, 16, std::bit_cast<uint32_t>(3.0f));
        head(b, chunk_end, 7, 0);
        head(b, chunk_end_of_stream, 0, 0);
        cases.push_back(b);
    }
    {
        std::vector<uint8_t> b;  // a payload shorter than its value
        head(b, chunk_int, 1, 2);
        put16(b, 1);
        head(b, chunk_end_of_stream, 0, 0);
        cases.push_back(b);
    }
    {
        std::vector<uint8_t> b;  // a size beyond the stream, then a head cut short
        // The size 400 reaches far past the few bytes that follow. The next case, {1, 0, 2}, is
        // only three bytes, shorter than a head.
        head(b, chunk_int, 1, 400);
        put32(b, 1);
        cases.push_back(b);
        cases.push_back({1, 0, 2});
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        byte_source direct(cases[i]);
        byte_source general_source(cases[i]);
        forwarding_stream forward(general_source.stream);
        chunk_reader general(&forward);
        // Both paths must give the same values and the same error, and leave their streams at the
        // same position.
        EXPECT_EQ(read_values(direct.reader), read_values(general));
        EXPECT_EQ(direct.stream.tell(), general_source.stream.tell());
    }
}
