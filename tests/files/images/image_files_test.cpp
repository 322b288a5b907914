/*
 * Tests reading and writing image files by path, with the format picked by extension and content.
 * The `image_files` fixture gives each test its own temporary folder and helpers to write, read
 * and load files in it. The tests check that refusals carry the exact user message and an error
 * code, that BMP, PICT and Targa files written by `write_image_file` load back at close colours,
 * the chunk layout of the zolveimage exporter, and `save_image_as` answering from a scripted file
 * dialog, including a refused extension and a cancel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "files/images/image_files.h"
#include "files/images/zolveimage_exporter_class.h"
#include "foundation/errors.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"
#include "platform/offscreen_class.h"

namespace {

using bytes = std::vector<uint8_t>;

class image_files : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep concurrent runs and separate tests out of each other's
        // files; TearDown deletes the whole folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zolve_image_files_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    void put(const char* name, const bytes& data) const
    {
        std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(data.data()), long(data.size()));
    }
    bytes get(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Returns the code of the zolve_error the read throws, or 0 when the read succeeds, in which
    // case the image is freed at once.
    int32_t read_error(const char* name) const
    {
        try {
            ktfile_class file(path(name).c_str());
            file.open(1);
            std::unique_ptr<offscreen_class> image(read_image(file));
        } catch (const zolve_error& error) {
            return error.code;
        }
        return 0;
    }

    std::filesystem::path folder_;
};

}  // namespace

// A refusal names the file and what is wrong with it: a bare "Error" or
// "File error" left the person guessing which file and why.
TEST_F(image_files, refusals_name_the_file_and_what_is_wrong_with_it)
{
    // The list of readable kinds ends both the unknown-extension message and the PostScript
    // message.
    const std::string kinds = "pictures are read from BMP (.bmp), PICT (.pct) and Targa (.tga) files, Zolve "
                              "documents (.zlv) and AVI movies (.avi).";
    const std::string quicktime = "is a QuickTime movie; QuickTime movies are not read.";
    const std::string postscript = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\n0 0 moveto 10 10 lineto stroke\n";
    const bytes movie_head = {0, 0, 0, 0x14, 'f', 't', 'y', 'p', 'q', 't', ' ', ' ', 0, 0, 0, 0, 'q', 't', ' ', ' '};
    const bytes moov_head = {0, 0, 0, 8, 'm', 'o', 'o', 'v'};
    const struct {
        const char* name;
        bytes data;
        int32_t code;
        std::string says;
    } cases[] = {
        {"picture.PCT", bytes(512), 417, "is not a PICT picture that can be read, or it is damaged."},
        {"picture.xyz", bytes(100), 962, "is not a picture file: " + kinds},
        {"movie.mov", bytes(100), 414, quicktime},
        {"movie.MOV", movie_head, 414, quicktime},
        {"clip.avi", moov_head, 414, quicktime},
        {"plain.eps", bytes(postscript.begin(), postscript.end()), 962, "is PostScript, not a picture: " + kinds},
        {"plain.ps", bytes(postscript.begin(), postscript.end()), 962, "is PostScript, not a picture: " + kinds},
        {"plain.bmp", bytes(postscript.begin(), postscript.end()), 414, "is PostScript, not a picture: " + kinds},
        {"short.tga", {0, 0, 2}, 417, "ends too soon: it is not a Targa picture that can be read."},
    };
    // Both name and content decide: PostScript named .eps or .ps gives 962, the same text named
    // .bmp gives 414, and a bare .MOV or an .avi holding a movie head gives the QuickTime message.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        put(row.name, row.data);
        try {
            ktfile_class file(path(row.name).c_str());
            file.open(1);
            std::unique_ptr<offscreen_class> image(read_image(file));
            ADD_FAILURE() << "read";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, row.code);
            // The message must be exactly the full path, one space, then the expected text.
            EXPECT_EQ(std::string(error.what()), path(row.name) + " " + row.says);
            // Where it was found is for standard error, not for the person.
            EXPECT_NE(error.location[0], '\0');
        }
    }
}

TEST_F(image_files, written_files_read_back_by_their_extension)
{
    // Red is x * 50 and blue is y * 60, so each pixel differs and rows cannot be swapped
    // unnoticed.
    offscreen_class image(5, 4, 32);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 5; ++x)
            image.set_pixel(x, y, 0xFF000000u | uint32_t(x * 50) << 16 | uint32_t(y * 60));
    for (const char* name : {"a.bmp", "a.PCT", "a.tga"}) {
        SCOPED_TRACE(name);
        write_image_file(image, path(name).c_str());
        std::unique_ptr<offscreen_class> back(load_image_file(path(name).c_str()));
        ASSERT_TRUE(back);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 5; ++x)
                EXPECT_EQ(back->get_pixel(x, y) & 0xF8F8F8, image.get_pixel(x, y) & 0xF8F8F8);
    }
    // An unknown extension still writes a BMP: 54 head bytes plus 4 rows of 5 x 3 = 15 bytes
    // padded to 16.
    write_image_file(image, path("x.xyz").c_str());
    const bytes other = get("x.xyz");
    ASSERT_EQ(other.size(), 54u + 4 * 16);
    EXPECT_EQ(other[0], 'B');
    EXPECT_EQ(other[1], 'M');
}

TEST(zolveimage_format, a_32_bit_image_with_depths_has_tags_4_5_1_3_and_a_40_byte_block)
{
    offscreen_class image(2, 1, 32);
    image.allocate_depth_buffer();
    image.set_depth(1, 0, 2.5f);
    memory_stream_class stream;
    zolveimage_exporter_class(image, stream).write();
    stream.seek(0);
    chunk_reader reader(&stream);
    // The file head comes first, then the header of the single record, which must open with tag
    // 131.
    reader.read_file_head();
    reader.read_header();
    EXPECT_EQ(reader.kind, chunk_begin);
    EXPECT_EQ(reader.tag, 131);
    std::vector<int32_t> int_tags;
    int32_t block_size = -1;
    // Each chunk inside record 131 is visited in order: the block chunk is read in full and every
    // other chunk is skipped.
    while (!reader.next_in_record(131)) {
        if (reader.kind == chunk_block) {
            block_size = reader.size;
            bytes block(size_t(reader.size));
            reader.read_bytes(reader.size, block.data());
            float last_depth;
            // The last 4 bytes of the 40-byte block, at offset 36, must hold the 2.5 depth set at
            // (1, 0).
            std::memcpy(&last_depth, &block[36], 4);
            EXPECT_EQ(last_depth, 2.5f);
            continue;
        }
        int_tags.push_back(reader.tag);
        reader.skip();
    }
    EXPECT_EQ(int_tags, (std::vector<int32_t>{4, 5, 1, 3}));
    EXPECT_EQ(block_size, 40);
    // Reaching the end of the stream shows nothing follows the record.
    EXPECT_EQ(stream.tell(), stream.length());
}

namespace {

class path_recorder final : public image_save_recorder {
public:
    // Keeps only the last path it was told about.
    void image_saved(const char* path) override { saved = path; }
    std::string saved;
};

}  // namespace

TEST_F(image_files, save_as_writes_by_the_chosen_name_and_tells_the_recorder)
{
    offscreen_class image(2, 1, 32);
    path_recorder recorder;
    // The scripted answer stands in for the person choosing this name in the save dialog.
    script_file_dialog_answer(path("saved.zolveimage").c_str());
    save_image_as(image, true, &recorder, "image");
    EXPECT_EQ(recorder.saved, path("saved.zolveimage"));
    const bytes written = get("saved.zolveimage");
    ASSERT_GT(written.size(), 12u);

    script_file_dialog_answer(path("saved.gif").c_str());
    try {
        save_image_as(image, true, &recorder, "image");
        ADD_FAILURE();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 962);
    }
    // A refused .gif name must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(path("saved.gif")));

    script_file_dialog_cancel();
    // A cancelled dialog ends the save with abort_error, and the call passes no recorder.
    EXPECT_THROW(save_image_as(image, false, nullptr, "image"), abort_error);
}
