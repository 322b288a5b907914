// Lengths and counts from damaged data: every read either gives bytes that
// lie inside the stream or throws eof_error; nothing overruns or allocates
// what a bad field claims.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "compat/global_memory.h"
#include "foundation/errors.h"
#include "foundation/global_memory_stream_class.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/scratch_folder.h"
#include "foundation/sized_block.h"
#include "foundation/string_class.h"
#include "foundation/text_stream_class.h"

namespace {

// Reads records of (length field, payload) until the data runs out, as a
// chunk reader would; gives the number of records read.
int read_records(stream_class& stream)
{
    int records = 0;
    std::vector<char> payload;
    try {
        for (;;) {
            // The loop ends only when this read or the length check throws eof_error.
            int32_t length = stream.read_int_value();
            // A field is accepted only if it fits in the bytes still left; for example, 100 with
            // 30 bytes left is refused.
            if (length < 0 || length > stream.length() - stream.tell())
                throw eof_error();  // the reader's own check, as readers do
            // The buffer is resized only after the check, so a hostile field never decides how
            // much is allocated.
            payload.resize(static_cast<size_t>(length));
            stream.read(length, payload.data());
            ++records;
        }
    } catch (const eof_error&) {
    }
    return records;
}

// The same without the reader's check: the stream itself must refuse a
// count beyond its data before it copies anything.
void read_unchecked(stream_class& stream, std::mt19937& random)
{
    // Any refused length is larger than 16, so a read that copied before refusing would overrun
    // this buffer.
    std::vector<char> small(16);
    try {
        for (int i = 0; i < 64; ++i) {
            int32_t length = stream.read_int_value();
            // The remaining byte count is compared in 64 bits against lengths as large as
            // INT32_MAX and as small as INT32_MIN.
            int64_t left = static_cast<int64_t>(stream.length()) - stream.tell();
            int32_t before = stream.tell();
            if (length < 0 || length > left) {
                // Only a refusal before copying keeps this destination safe.
                if (random() & 1) {
                    EXPECT_THROW(stream.skip(length), eof_error);
                }
                else
                    EXPECT_THROW(stream.read(length, small.data()), eof_error);
                // A refused call must leave the position where it was.
                EXPECT_EQ(stream.tell(), before);
                return;
            }
            std::vector<char> payload(static_cast<size_t>(length));
            stream.read(length, payload.data());
        }
    } catch (const eof_error&) {
    }
}

std::vector<char> random_bytes(std::mt19937& random, size_t size)
{
    std::vector<char> bytes(size);
    for (char& b : bytes)
        b = static_cast<char>(random());
    // Plant plausible and hostile length fields.
    for (size_t at = 0; at + 4 <= size; at += 13) {
        int32_t field;
        switch (random() % 5) {
        case 0: field = -1; break;
        case 1: field = INT32_MAX; break;
        case 2: field = static_cast<int32_t>(random() % 64); break;
        case 3: field = INT32_MIN; break;
        // The whole buffer size can never fit, because the field sits inside the buffer: at least
        // the field's own 4 bytes are already used.
        default: field = static_cast<int32_t>(size); break;
        }
        std::memcpy(bytes.data() + at, &field, 4);
    }
    return bytes;
}

}  // namespace

TEST(stream_fuzz, malformed_lengths_in_memory_streams)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        std::vector<char> bytes = random_bytes(random, random() % 300);
        memory_stream_class stream(-1);
        stream.write(static_cast<int32_t>(bytes.size()), bytes.data());
        // Reading starts again from the beginning, because the write left the position at the end.
        stream.seek(0);
        read_records(stream);
        stream.seek(0);
        read_unchecked(stream, random);
        EXPECT_LE(stream.tell(), stream.length());
    }
}

TEST(stream_fuzz, malformed_lengths_in_a_shared_block)
{
    std::mt19937 random(99);
    for (int round = 0; round < 100; ++round) {
        // Adding 8 makes sure the block has the 4 bytes needed to read claimed.
        std::vector<char> bytes = random_bytes(random, 8 + random() % 200);
        void* block = block_alloc(bytes.size());
        std::memcpy(block, bytes.data(), bytes.size());
        {
            // A record's own length field says how much of the block to read.
            int32_t claimed;
            std::memcpy(&claimed, bytes.data(), 4);
            try {
                memory_stream_class stream(block, claimed);
                read_unchecked(stream, random);
                EXPECT_LE(stream.tell(), stream.length());
            } catch (const eof_error&) {
                // The stream constructor may refuse a claimed length only when it is negative or
                // larger than the block.
                EXPECT_TRUE(claimed < 0 || static_cast<size_t>(claimed) > bytes.size());
            }
        }
        block_free(block);
    }
}

TEST(stream_fuzz, malformed_lengths_in_global_memory)
{
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        std::vector<char> bytes = random_bytes(random, random() % 200);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        // A zero-size buffer has nothing to copy.
        if (!bytes.empty())
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        global_memory_stream_class stream;
        stream.attach(block);
        read_unchecked(stream, random);
        EXPECT_LE(stream.tell(), stream.length());
    }
}

TEST(stream_fuzz, malformed_lengths_in_files)
{
    std::mt19937 random(42);
    scratch_folder folder;
    for (int round = 0; round < 40; ++round) {
        std::vector<char> bytes = random_bytes(random, random() % 40000);
        folder.write("data", std::string(bytes.begin(), bytes.end()));
        for (int32_t buffer_size : {-1, 0}) {
            SCOPED_TRACE(buffer_size);
            ktfile_class file(folder.file("data").c_str(), buffer_size);
            file.open(1);
            read_records(file);
            // Each buffer size gets a second pass from the start of the same file.
            file.seek(0);
            read_unchecked(file, random);
            EXPECT_LE(file.tell(), file.length());
        }
    }
}

TEST(stream_fuzz, text_lines_of_random_bytes)
{
    std::mt19937 random(5);
    for (int round = 0; round < 100; ++round) {
        std::vector<char> bytes = random_bytes(random, random() % 500);
        memory_stream_class stream(-1);
        stream.write(static_cast<int32_t>(bytes.size()), bytes.data());
        stream.seek(0);
        text_stream_class text(&stream);
        string_class line;
        int lines = 0;
        try {
            for (;;) {
                if (random() & 1)
                    text.read_line(&line);
                else
                    text.read_word(line);
                // A single line or word can never be longer than the whole input.
                ASSERT_LE(line.length(), bytes.size());
                ++lines;
            }
        } catch (const eof_error&) {
        }
        // The bound allows one read per input byte, plus one more read before end of data is
        // reported.
        EXPECT_LE(lines, static_cast<int>(bytes.size()) + 1);
    }
}
