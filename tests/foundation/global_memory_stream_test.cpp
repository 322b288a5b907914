/*
 * Checks global_memory_stream_class, a stream that reads and writes a moveable global memory block
 * at a position: writes grow the block, reads, skips and seeks past the end throw eof_error,
 * detach hands the block to the caller, and set_length fills new bytes with zeros. While writing,
 * the block may be larger than the data; the detached block is exactly the data's length.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "compat/global_memory.h"
#include "foundation/errors.h"
#include "foundation/global_memory_stream_class.h"

TEST(global_memory_stream, writes_append_and_read_back)
{
    global_memory_stream_class stream;
    EXPECT_EQ(stream.length(), 0);
    stream.write_text("hello");
    stream.write_int(7);
    // Five text bytes with no terminator plus a four-byte int make 9.
    EXPECT_EQ(stream.length(), 9);
    EXPECT_GE(GlobalSize(stream.handle), 9u);
    // No lock is left held between calls.
    EXPECT_EQ(global_lock_count(stream.handle), 0u);
    stream.seek(0);
    char text[5];
    stream.read(5, text);
    EXPECT_EQ(std::memcmp(text, "hello", 5), 0);
    EXPECT_EQ(stream.read_int_value(), 7);
}

TEST(global_memory_stream, reading_past_the_block_is_eof)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(block), "abcdef", 6);
    GlobalUnlock(block);
    global_memory_stream_class stream;
    stream.attach(block);
    EXPECT_EQ(stream.length(), 6);
    char bytes[8];
    stream.read(4, bytes);
    // The failed read leaves the position at 4, so a read is all or nothing.
    EXPECT_THROW(stream.read(4, bytes), eof_error);
    EXPECT_EQ(stream.tell(), 4);
    EXPECT_THROW(stream.skip(3), eof_error);
    // Negative counts and positions are refused as past the end.
    EXPECT_THROW(stream.read(-1, bytes), eof_error);
    EXPECT_THROW(stream.seek(7), eof_error);
    EXPECT_THROW(stream.seek(-1), eof_error);
    // Seeking to the very end is allowed; reading from there is not.
    stream.seek(6);
    EXPECT_THROW(stream.read(1, bytes), eof_error);
}

TEST(global_memory_stream, detach_hands_the_block_on)
{
    HGLOBAL block;
    {
        global_memory_stream_class stream;
        stream.write_text("xyz");
        block = stream.detach();
        // After detach the stream is empty and no longer holds the block, so the block outlives
        // it.
        EXPECT_EQ(stream.length(), 0);
        EXPECT_EQ(stream.tell(), 0);
    }
    EXPECT_EQ(GlobalSize(block), 3u);
    // GlobalFree gives null on success.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(global_memory_stream, many_small_writes_move_the_block_a_few_times)
{
    // Copying thousands of shapes writes a few bytes at a time.
    global_memory_stream_class stream;
    // Counts the changes of block size; fewer than 40 over 20000 writes means the block grows in
    // large steps, not per write.
    size_t block_sizes = 0;
    size_t last = 0;
    for (int32_t i = 0; i < 20000; ++i) {
        stream.write_int(i);
        if (GlobalSize(stream.handle) != last) {
            last = GlobalSize(stream.handle);
            ++block_sizes;
        }
    }
    EXPECT_LT(block_sizes, 40u);
    EXPECT_EQ(stream.length(), 80000);
    // Value i sits at byte 4 * i.
    stream.seek(4 * 19999);
    EXPECT_EQ(stream.read_int_value(), 19999);
    // What goes to the clipboard is exactly the data.
    HGLOBAL block = stream.detach();
    // Detach trims any spare capacity.
    EXPECT_EQ(GlobalSize(block), 80000u);
    GlobalFree(block);
}

TEST(global_memory_stream, set_length_gives_a_zeroed_block)
{
    global_memory_stream_class stream;
    stream.set_length(5);
    EXPECT_EQ(stream.length(), 5);
    char bytes[5];
    stream.read(5, bytes);
    for (char b : bytes)
        EXPECT_EQ(b, 0);
    // A negative length is refused with zolve_error rather than eof_error.
    EXPECT_THROW(stream.set_length(-1), zolve_error);
}

TEST(global_memory_stream, writing_behind_a_shortened_block_fills_the_gap_with_zeros)
{
    global_memory_stream_class stream;
    stream.set_length(100);
    stream.seek(0);
    char ones[100];
    std::memset(ones, 1, sizeof ones);
    stream.write(100, ones);
    stream.seek(50);
    // Only the first 10 bytes of ones survive; the write at 50 then fills 10..49 with zeros and
    // puts four bytes of -1 at 50..53, making the length 54.
    stream.set_length(10);  // the position stays at 50
    stream.write_int(-1);
    EXPECT_EQ(stream.length(), 54);
    stream.seek(0);
    char bytes[54];
    stream.read(54, bytes);
    for (int i = 0; i < 54; ++i)
        EXPECT_EQ(bytes[i], i < 10 ? 1 : i < 50 ? 0 : -1) << i;
}
