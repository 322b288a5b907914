// The resume table: the tiles of an interrupted rendering with their pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/resume_table_record.h"
#include "foundation/memory_stream_class.h"
#include "scene/figure_class.h"
#include "files/chunk_test_support.h"

namespace {

// The defaults describe a table that fits: pass 1, a 32 by 24 image and 12 tiles of state 2; a
// block_size of -1 makes the block four bytes per tile, and the failing rows each change one
// member.
struct stored_table {
    int32_t pass = 1;
    int32_t width = 32;
    int32_t height = 24;
    std::vector<int32_t> tiles = std::vector<int32_t>(12, 2);
    int32_t block_size = -1;  // -1: four bytes a tile
};

// Record 75 in the given byte order, after a file head.
std::vector<uint8_t> table_bytes(const stored_table& table, bool big)
{
    // A 12-byte file head made of one 32-bit word, two 16-bit words and one 32-bit word; its fixed
    // values are left unexplained here.
    std::vector<uint8_t> out;
    put32(out, 0x76543210u, big);
    put16(out, 0x3210, big);
    put16(out, 0x3210, big);
    put32(out, 0x76543210u, big);
    head(out, chunk_begin, record_resume_table, 0, big);
    // Tags 1 to 7 are written in order, so ints[tag - 1] is the value for each tag; the pass goes
    // in tag 3 and the width and height go in tags 6 and 7.
    const int32_t ints[7] = {5, 6, table.pass, 8, 16, table.width, table.height};
    for (int32_t tag = 1; tag <= 7; ++tag) {
        head(out, chunk_int, static_cast<int16_t>(tag), 4, big);
        put32(out, static_cast<uint32_t>(ints[tag - 1]), big);
    }
    head(out, chunk_flags, 0, 4, big);
    put32(out, 1, big);
    // A block_size other than -1 overrides the length, so a row can write a block that is not a
    // multiple of 4; with 47 bytes the last tile gets only three of its four bytes.
    int32_t size = table.block_size >= 0 ? table.block_size : 4 * static_cast<int32_t>(table.tiles.size());
    head(out, chunk_block, 2, size, big);
    for (int32_t i = 0; i < size; ++i) {
        uint32_t word = static_cast<uint32_t>(table.tiles[static_cast<size_t>(i / 4)]);
        // Byte i belongs to tile i / 4; in little order it is taken from the low end of the word,
        // in big order from the high end, so i = 5 in little order shifts by 8 and takes the
        // second-lowest byte of tile 1.
        out.push_back(static_cast<uint8_t>(word >> (8 * (big ? 3 - i % 4 : i % 4))));
    }
    head(out, chunk_end, record_resume_table, 0, big);
    return out;
}

void read_table(const std::vector<uint8_t>& bytes, figure_class& figure)
{
    // read_file_head takes in the 12-byte head and read_header takes in the table's begin chunk
    // before read_resume_table reads the members.
    byte_source source(bytes);
    source.reader.read_file_head();
    source.reader.read_header();
    read_resume_table(source.reader, figure);
}

}  // namespace

TEST(resume_table_record, a_table_stored_in_either_order_replaces_the_tiles)
{
    for (bool big : {false, true}) {
        SCOPED_TRACE(big);
        figure_class figure;
        // The figure starts with one tile, so a count of 12 shows that the stored tiles replaced
        // the old ones rather than being added to them.
        figure.tiles.append(0);
        stored_table table;
        table.tiles[3] = 1;
        table.tiles[11] = 0;
        read_table(table_bytes(table, big), figure);
        ASSERT_EQ(figure.tiles.count, 12);
        EXPECT_EQ(figure.tiles[3], 1);
        EXPECT_EQ(figure.tiles[11], 0);
        EXPECT_EQ(figure.tiles[0], 2);
        EXPECT_EQ(figure.resume.pass, 1);
        EXPECT_EQ(figure.resume.origin_y, 16);
        EXPECT_EQ(figure.resume.further[1], 6);
        EXPECT_TRUE(figure.resume.render_all);
    }
}

TEST(resume_table_record, a_table_that_does_not_fit_its_pass_is_dropped)
{
    struct row {
        const char* what;
        stored_table table;
    };
    stored_table ragged;
    ragged.block_size = 47;
    stored_table pass;
    pass.pass = 6;
    stored_table state;
    state.tiles[4] = 3;
    stored_table count;
    count.width = 33;  // five tiles across
    stored_table negative;
    negative.tiles[0] = -1;
    const row rows[] = {{"ragged block", ragged}, {"pass beyond 5", pass}, {"tile state 3", state},
                        {"count against the size", count}, {"negative state", negative}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        figure_class figure;
        // The preset single tile and pass 3 must survive each flawed table, so a table that does
        // not fit is dropped as a whole rather than applied in part.
        figure.tiles.append(1);
        figure.resume.pass = 3;
        read_table(table_bytes(r.table, false), figure);
        ASSERT_EQ(figure.tiles.count, 1);
        EXPECT_EQ(figure.resume.pass, 3);
    }
}

TEST(resume_table_record, written_only_in_binary_and_only_with_tiles)
{
    figure_class figure;
    memory_stream_class none;
    // A figure without tiles writes no bytes at all, and the text mode writes none even when tiles
    // are present.
    write_resume_table(none, figure, 0);
    EXPECT_EQ(none.length(), 0);
    for (int32_t i = 0; i < 4; ++i)
        figure.tiles.append(i % 3);
    figure.resume.width = 16;
    figure.resume.height = 9;
    figure.resume.pass = 2;
    memory_stream_class text;
    write_resume_table(text, figure, write_text_mode);
    EXPECT_EQ(text.length(), 0);

    memory_stream_class binary;
    write_resume_table(binary, figure, 0);
    binary.seek(0);
    chunk_reader reader(&binary);
    reader.read_header();
    figure_class read;
    read_resume_table(reader, read);
    ASSERT_EQ(read.tiles.count, 4);
    EXPECT_EQ(read.tiles[2], 2);
    EXPECT_EQ(read.resume.height, 9);
}
