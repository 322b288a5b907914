/*
 * Checks memory_stream_class, a stream over one growable block: its growth rule, reads and skips
 * past the end, and typed values in machine byte order. It covers seeks that extend or overrun the
 * data, set_length and trim, and the errors that a stream over a caller's block raises for
 * changes. It also covers copying, assigning and moving, copying from itself while it grows, and
 * the do-nothing stream_class base. Writes whose end a 32-bit position cannot hold are refused.
 * write_bytes writes n copies of one character at the current position.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/shared_pointer_template.h"
#include "foundation/sized_block.h"
#include "support/expect_zolve_error.h"

namespace {

void write_bytes(memory_stream_class& stream, int32_t n, char fill = 'x')
{
    std::vector<char> bytes(static_cast<size_t>(n), fill);
    stream.write(n, bytes.data());
}

}  // namespace

TEST(memory_stream, negative_growth_step_means_64000)
{
    // A negative step becomes 64000; a new stream owns its block but has none until the first
    // write.
    memory_stream_class stream(-1);
    EXPECT_EQ(stream.growth_step, 64000);
    EXPECT_EQ(stream.owning, 1);
    EXPECT_EQ(stream.length(), 0);
    EXPECT_EQ(stream.buffer, nullptr);
}

TEST(memory_stream, first_write_allocates_at_least_64000)
{
    struct case_t {
        int32_t bytes;
        uint32_t capacity;
    };
    // Ten bytes still get the 64000 minimum, while 70000 gets a block of exactly 70000.
    for (case_t c : {case_t{10, 64000}, case_t{70000, 70000}}) {
        SCOPED_TRACE(c.bytes);
        memory_stream_class stream(-1);
        write_bytes(stream, c.bytes);
        EXPECT_EQ(block_size(stream.buffer), c.capacity);
        EXPECT_EQ(stream.length(), c.bytes);
        EXPECT_EQ(stream.tell(), c.bytes);
    }
}

TEST(memory_stream, grows_by_the_larger_of_step_and_missing_bytes)
{
    memory_stream_class stream(100);
    write_bytes(stream, 63990);
    write_bytes(stream, 20);  // 10 missing, step 100
    // The block grows by the larger of the two: 64000 + 100 = 64100.
    EXPECT_EQ(block_size(stream.buffer), 64100u);
    write_bytes(stream, 500);  // 410 missing
    // The write ends at 64510, which is 410 past 64100 and more than the step, so the block grows
    // to exactly 64510.
    EXPECT_EQ(block_size(stream.buffer), 64510u);
}

TEST(memory_stream, grows_by_half_its_size_beyond_twice_the_step)
{
    // By the step alone a large stream would copy its block once per 64000 bytes.
    memory_stream_class stream(-1);
    std::vector<uint32_t> capacities{0};
    for (int32_t written = 0; written < 400000; written += 4096) {
        write_bytes(stream, 4096);
        if (block_size(stream.buffer) != capacities.back())
            capacities.push_back(block_size(stream.buffer));
    }
    // Up to twice the step the block grows by 64000 (64000, 128000, 192000). Past 128000 it grows
    // by half its size: 192000 + 96000 = 288000, then 288000 + 144000 = 432000.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{0, 64000, 128000, 192000, 288000, 432000}));
}

TEST(memory_stream, read_past_end_throws_and_keeps_position)
{
    memory_stream_class stream(-1);
    write_bytes(stream, 10);
    stream.seek(8);
    char bytes[4];
    // Reading 4 bytes at 8 of 10 fails as a whole and leaves the position at 8; skip behaves the
    // same way.
    EXPECT_THROW(stream.read(4, bytes), eof_error);
    EXPECT_EQ(stream.tell(), 8);
    EXPECT_THROW(stream.skip(3), eof_error);
    EXPECT_EQ(stream.tell(), 8);
    stream.read(2, bytes);
    EXPECT_EQ(stream.tell(), 10);
}

TEST(memory_stream, typed_values_round_trip_in_machine_order)
{
    memory_stream_class stream(-1);
    stream.write_int(0x01020304);
    stream.write_char('a');
    stream.write_double(2.5);
    stream.write_text("hi");
    stream.write_text(nullptr);
    // write_text writes the bytes without a terminator, and a null text writes nothing: 4 + 1 + 8
    // + 2 = 15.
    EXPECT_EQ(stream.length(), 4 + 1 + 8 + 2);
    // The int's low byte comes first on this machine.
    EXPECT_EQ(static_cast<unsigned char*>(stream.buffer)[0], 0x04);
    stream.seek(0);
    EXPECT_EQ(stream.read_int_value(), 0x01020304);
    char c;
    stream.read_char(&c);
    EXPECT_EQ(c, 'a');
    double d;
    stream.read_double(&d);
    EXPECT_EQ(d, 2.5);
    int16_t s;
    stream.read_short(&s);
    // The two text bytes read back as one short with 'h' in the low byte.
    EXPECT_EQ(s, 'h' | 'i' << 8);
}

TEST(memory_stream, seek_beyond_length_grows_with_zeros)
{
    memory_stream_class stream(-1);
    write_bytes(stream, 10, 'x');
    // Seeking to 100 in a 10-byte stream extends the length to 100 and fills the new bytes with
    // zeros.
    stream.seek(100);
    EXPECT_EQ(stream.length(), 100);
    EXPECT_EQ(stream.tell(), 100);
    auto* bytes = static_cast<unsigned char*>(stream.buffer);
    for (int i = 10; i < 100; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST(memory_stream, seek_beyond_capacity_throws_414_line_222)
{
    memory_stream_class stream(-1);
    write_bytes(stream, 10);
    // After a 10-byte write the block is 64000 bytes, and a seek past its end throws 414 located
    // at 'STREAM 222'.
    expect_zolve_error(414, "STREAM 222", [&] { stream.seek(64001); });
    EXPECT_THROW(stream.seek(-1), zolve_error);
    memory_stream_class empty(-1);
    // Seeking to 0 on a stream with no block is allowed.
    empty.seek(0);
    EXPECT_EQ(empty.tell(), 0);
}

TEST(memory_stream, set_length_resizes_exactly_and_keeps_position)
{
    memory_stream_class stream(-1);
    write_bytes(stream, 10, 'x');
    // Shrinking sets the block to exactly 4 bytes; the position stays at 10, past the end.
    stream.set_length(4);
    EXPECT_EQ(block_size(stream.buffer), 4u);
    EXPECT_EQ(stream.length(), 4);
    EXPECT_EQ(stream.tell(), 10);
    // Growing back zero-fills bytes 4 to 7, while byte 3 keeps its 'x'.
    stream.set_length(8);
    auto* bytes = static_cast<unsigned char*>(stream.buffer);
    EXPECT_EQ(bytes[3], 'x');
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(bytes[i], 0);
    // A write beyond the shortened data leaves zeros, not old bytes, in the gap.
    stream.set_length(2);
    // The write at position 10 extends the length to 11.
    stream.write_char('y');
    EXPECT_EQ(stream.length(), 11);
    bytes = static_cast<unsigned char*>(stream.buffer);
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(bytes[10], 'y');
}

TEST(memory_stream, non_owning_stream_refuses_changes)
{
    void* block = block_alloc(16);
    std::memset(block, 7, 16);
    {
        // This stream over a caller's 16-byte block does not own it; a write or a resize throws
        // 414 with its own location.
        memory_stream_class stream(block, 16);
        EXPECT_EQ(stream.owning, 0);
        struct case_t {
            const char* location;
            void (*change)(memory_stream_class&);
        };
        for (case_t c : {case_t{"STREAM 185", [](memory_stream_class& s) { s.write_char('a'); }},
                         case_t{"STREAM 210", [](memory_stream_class& s) { s.set_length(3); }}}) {
            expect_zolve_error(414, c.location, [&] { c.change(stream); });
        }
        memory_stream_class owning(-1);
        // Assigning a non-owning stream into an owning one is refused at 'STREAM 168'.
        expect_zolve_error(414, "STREAM 168", [&] { owning.assign(stream); });
        char c;
        stream.read_char(&c);
        EXPECT_EQ(c, 7);
        // A copy of a non-owning stream shares the caller's block instead of duplicating it.
        memory_stream_class shared(stream);
        EXPECT_EQ(shared.buffer, block);
    }
    // A length past the 16-byte block, or below zero, throws eof_error.
    EXPECT_THROW(memory_stream_class(block, 17), eof_error);
    EXPECT_THROW(memory_stream_class(block, -1), eof_error);
    // The caller frees the block, which the streams never owned.
    block_free(block);
}

TEST(memory_stream, seeking_a_shared_block_leaves_the_owners_bytes)
{
    void* block = block_alloc(16);
    std::memset(block, 7, 16);
    {
        memory_stream_class stream(block, 4);
        // Seeking past the length grows it to 12 without zeroing any of the owner's bytes, as the
        // loop below confirms.
        stream.seek(12);
        EXPECT_EQ(stream.length(), 12);
        char c;
        stream.seek(8);
        stream.read_char(&c);
        EXPECT_EQ(c, 7);
    }
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<char*>(block)[i], 7) << i;
    block_free(block);
}

TEST(memory_stream, writing_its_own_bytes_while_growing)
{
    memory_stream_class stream(-1);
    std::vector<char> bytes(64000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 13);
    stream.write(64000, bytes.data());
    stream.write_stream_contents(stream);  // the buffer grows, and may move, under the source
    ASSERT_EQ(stream.length(), 128000);
    const char* data = static_cast<const char*>(stream.buffer);
    // Both halves must equal the original bytes, so the source was read correctly even if the
    // block moved.
    EXPECT_EQ(std::memcmp(data, bytes.data(), 64000), 0);
    EXPECT_EQ(std::memcmp(data + 64000, bytes.data(), 64000), 0);
}

TEST(memory_stream, copy_and_assign_duplicate_an_owned_buffer)
{
    memory_stream_class stream(-1);
    stream.name.assign("data");
    stream.write_int(42);
    memory_stream_class copy(stream);
    // The copy gets its own block of the same size, with the same length, position and name.
    EXPECT_NE(copy.buffer, stream.buffer);
    EXPECT_EQ(block_size(copy.buffer), block_size(stream.buffer));
    EXPECT_EQ(copy.length(), 4);
    EXPECT_EQ(copy.tell(), 4);
    EXPECT_TRUE(copy.name.equals("data"));
    memory_stream_class other(-1);
    other.write_int(1);
    other.write_int(2);
    // assign replaces other's 8 bytes with stream's 4.
    other.assign(stream);
    EXPECT_EQ(other.length(), 4);
    other.seek(0);
    EXPECT_EQ(other.read_int_value(), 42);
}

TEST(memory_stream, moving_takes_the_buffer_and_leaves_the_source_empty_and_usable)
{
    memory_stream_class stream(100);
    stream.name.assign("data");
    stream.write_int(42);
    void* const block = stream.buffer;
    // Moving hands over the block, step, length, position and name.
    memory_stream_class taken(std::move(stream));
    EXPECT_EQ(taken.buffer, block);
    EXPECT_EQ(taken.growth_step, 100);
    EXPECT_EQ(taken.length(), 4);
    EXPECT_EQ(taken.tell(), 4);
    EXPECT_TRUE(taken.name.equals("data"));
    taken.seek(0);
    EXPECT_EQ(taken.read_int_value(), 42);
    // The source frees nothing of the block it gave away and can be written again.
    EXPECT_EQ(stream.buffer, nullptr);
    EXPECT_EQ(stream.length(), 0);
    EXPECT_EQ(stream.tell(), 0);
    stream.write_int(7);
    stream.seek(0);
    EXPECT_EQ(stream.read_int_value(), 7);
}

TEST(memory_stream, trim_gives_back_the_slack)
{
    memory_stream_class stream(-1);
    write_bytes(stream, 10);
    // trim cuts the 64000-byte block down to the 10 bytes written.
    stream.trim();
    EXPECT_EQ(block_size(stream.buffer), 10u);
}

TEST(memory_stream, write_stream_contents_copies_the_data)
{
    memory_stream_class source(-1);
    source.write_text("abc");
    memory_stream_class target(-1);
    // The source's position is already at its end, 3, yet all three bytes are copied, so the whole
    // contents are taken regardless of position.
    target.write_stream_contents(source);
    EXPECT_EQ(target.length(), 3);
    EXPECT_EQ(std::memcmp(target.buffer, "abc", 3), 0);
}

TEST(memory_stream, base_stream_does_nothing)
{
    // Released through its slot 0 by the holder.
    shared_pointer_template<stream_class> base(new stream_class);
    char c = 'q';
    // The base stream's read and write leave the byte untouched, and its queries answer zero or
    // nullptr.
    base->read(1, &c);
    base->write(1, &c);
    EXPECT_EQ(base->tell(), 0);
    EXPECT_EQ(base->length(), 0);
    EXPECT_EQ(base->full_path(), nullptr);
    EXPECT_EQ(base->file_name(), nullptr);
    EXPECT_EQ(base->system_handle(), 0);
    EXPECT_EQ(c, 'q');
}

// A write whose end lies beyond 2^31 - 1 cannot be held by the stream's
// 32-bit position: it is refused as out of memory before anything moves.
TEST(memory_stream, a_write_ending_beyond_int32_is_refused)
{
    memory_stream_class stream(-1);
    // There is still no block; an 8-byte write from here would end 4 bytes past INT32_MAX.
    stream.position = INT32_MAX - 4;
    EXPECT_THROW(stream.write(8, "12345678"), std::bad_alloc);
    EXPECT_EQ(stream.buffer, nullptr);
    EXPECT_EQ(stream.length(), 0);
    EXPECT_EQ(stream.tell(), INT32_MAX - 4);
}
