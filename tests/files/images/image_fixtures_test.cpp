// Files written by other tools (scripts/make-image-fixtures) read equal to
// the tools' own decoding, kept beside each file as a PPM of the same name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "compat/CFileDialog.h"
#include "compat/automation.h"
#include "files/images/image_files.h"
#include "files/images/movie_files.h"
#include "foundation/file_reference_class.h"
#include "files/images/targa_options.h"
#include "foundation/errors.h"
#include "platform/offscreen_class.h"
#include "support/test_data.h"

namespace {

// Decoded reference image: the width and height from the header, then three bytes (red, green,
// blue) per pixel, row by row from the top row, as PPM stores them.
struct ppm {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Binary PPM with a maxval of 255; no comments.
ppm read_ppm(const std::filesystem::path& path)
{
    // Opened in binary so the pixel bytes reach the vector untouched; a missing file leaves magic
    // empty and the sizes 0, so the EXPECTs below fail and an empty image comes back.
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int32_t maxval = 0;
    ppm image;
    in >> magic >> image.width >> image.height >> maxval;
    // Eats the single whitespace byte after maxval that ends the header; without it every pixel
    // byte would be read one place early.
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(maxval, 255);
    // Sized in size_t so large frames do not overflow int32 (a 4 x 4 frame needs 48 bytes); resize
    // zero-fills, so a short file leaves black pixels at the end rather than garbage.
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), long(image.rgb.size()));
    return image;
}

// Pixels whose colour is not the reference's (the first few reported).
int32_t wrong_pixels(const offscreen_class& image, const ppm& expected)
{
    // On a size mismatch -1 is returned before any indexing, so rgb is never read past its end and
    // the caller's comparison with 0 still fails.
    EXPECT_EQ(image.width, expected.width);
    EXPECT_EQ(image.height, expected.height);
    if (image.width != expected.width || image.height != expected.height)
        return -1;
    int32_t wrong = 0;
    for (int32_t y = 0; y < expected.height; ++y)
        for (int32_t x = 0; x < expected.width; ++x) {
            // Offset of pixel (x, y) is (y * width + x) * 3; for width 4, pixel (2, 1) starts at
            // byte 18.
            const uint8_t* e = &expected.rgb[(size_t(y) * size_t(expected.width) + size_t(x)) * 3];
            // Packs the reference colour as 0xRRGGBB so it compares with get_pixel masked to its
            // low 24 bits; the top byte of get_pixel is never compared.
            const uint32_t want = uint32_t(e[0]) << 16 | uint32_t(e[1]) << 8 | e[2];
            // Every mismatch is counted, but the post-increment reports only while wrong is 0, 1
            // or 2, so a wholly wrong image gives three messages, not thousands; wrong++ runs only
            // when the colours differ.
            if ((image.get_pixel(x, y) & 0xFFFFFF) != want && wrong++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << image.get_pixel(x, y) << " for "
                              << want;
        }
    return wrong;
}

std::filesystem::path fixtures()
{
    // Both test groups below read their inputs and references from this folder.
    return std::filesystem::path(test_data_folder()) / "images";
}

}  // namespace

// Every file in the folder that has a .ppm of the same name is loaded with load_image_file and
// must match it pixel for pixel.
TEST(image_fixtures, every_fixture_reads_equal_to_its_reference)
{
    int32_t compared = 0;
    // Directory order is unspecified; each file is checked on its own, so the order does not
    // matter.
    for (const auto& entry : std::filesystem::directory_iterator(fixtures())) {
        const std::filesystem::path file = entry.path();
        if (file.extension() == ".ppm")
            continue;
        std::filesystem::path reference = file;
        reference.replace_extension(".ppm");
        // A file with no reference is skipped, not failed.
        if (!std::filesystem::exists(reference))
            continue;
        // Names the file in every failure raised while this loop pass runs.
        SCOPED_TRACE(file.filename().string());
        const ppm expected = read_ppm(reference);
        std::unique_ptr<offscreen_class> image;
        try {
            image.reset(load_image_file(file.c_str()));
        } catch (const zolve_error& error) {
            // A load error is recorded and the loop moves on, so one bad fixture does not hide the
            // results for the rest.
            ADD_FAILURE() << "error " << error.code << " " << error.location;
            continue;
        }
        EXPECT_EQ(wrong_pixels(*image, expected), 0);
        ++compared;
    }
    // At least one pair must have been compared, so an empty or misplaced fixture folder cannot
    // pass by comparing nothing.
    EXPECT_GT(compared, 0);
}

// With ZOLVE_IMAGE_SAMPLES set to a folder, writes our files there for the
// fixture script to check with the other tools; otherwise nothing.
TEST(image_fixtures, write_samples_for_other_tools)
{
    const char* folder = std::getenv("ZOLVE_IMAGE_SAMPLES");
    if (!folder)
        GTEST_SKIP() << "ZOLVE_IMAGE_SAMPLES is not set";
    // The written samples all come from the same decoded source picture.
    std::unique_ptr<offscreen_class> source(load_image_file((fixtures() / "source.bmp").c_str()));
    // Targa at 24 bits, so the other tools see the same colours.
    current_targa_options() = {1, true};
    for (const char* name : {"ours.bmp", "ours.pct", "ours.tga"})
        write_image_file(*source, (std::filesystem::path(folder) / name).c_str());
    // Puts the Targa options back to their defaults so tests that run later in the same process
    // see no 24-bit setting.
    current_targa_options() = {};
}

// Frame 25 is asked for and the picture must equal the reference saved as frame 9, which the test
// name calls the last frame.
TEST(movie_frames, a_frame_beyond_the_end_shows_the_last_and_equals_ffmpegs)
{
    for (const char* name : {"movie_bgr24", "movie_pal8", "movie_mjpeg"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path movie = fixtures() / (std::string(name) + ".avi");
        std::unique_ptr<offscreen_class> image(open_avi_movie(file_reference_class(movie.c_str())));
        // ASSERT stops this test here if the file did not open as a movie, before load_movie_frame
        // is called.
        ASSERT_TRUE(image->is_movie());
        image->load_movie_frame(25);
        EXPECT_EQ(wrong_pixels(*image, read_ppm(fixtures() / (std::string(name) + "-frame9.ppm"))), 0);
    }
}

TEST(movie_frames, a_missing_movie_is_a_file_reference_error_and_a_broken_one_414)
{
    // A path that cannot exist must throw filereference_error; the file below exists but its
    // content is wrong and must give code 414 instead.
    EXPECT_THROW(open_avi_movie(file_reference_class("/nonexistent/movie.avi")), filereference_error);
    // The process id in the name keeps test runs in parallel processes from sharing the file.
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / ("zolve_broken_movie_" + std::to_string(::getpid()) + ".avi");
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the file is opened; they start with RIFF but hold no AVI structure.
    std::ofstream(broken, std::ios::binary) << "RIFF this is no movie at all";
    try {
        std::unique_ptr<offscreen_class> image(open_avi_movie(file_reference_class(broken.c_str())));
        // Reached only if a picture was made from the broken file.
        ADD_FAILURE();
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 414);
    }
    std::filesystem::remove(broken);
}

// An uncompressed AVI of one frame whose headers name width x height, with
// the pixels of a 4 x 4 frame (blue, green, red) as its data.
std::string small_avi(uint32_t width, uint32_t height)
{
    // Little-endian byte writers: u32(0x10) gives the bytes 10 00 00 00 and u16 keeps the low two
    // bytes.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint32_t v) { return std::string{char(v), char(v >> 8)}; };
    auto chunk = [&](const char* fcc, const std::string& data) {
        // A RIFF chunk: four-character code, little-endian data size, the data, then one zero pad
        // byte when the size is odd; the size field leaves the pad out.
        return std::string(fcc, 4) + u32(uint32_t(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
    };
    // A LIST chunk, whose data begins with the four-character list kind.
    auto list = [&](const char* kind, const std::string& data) { return chunk("LIST", std::string(kind, 4) + data); };
    std::string frame;
    // Sixteen pixels of bytes 0, 0, 0xFF, which in blue-green-red order are pure red; 48 bytes in
    // all.
    for (int i = 0; i < 16; ++i)
        frame += std::string{'\0', '\0', char(0xFF)};
    const uint32_t size = uint32_t(frame.size());
    // Main AVI header: 40000 microseconds per frame, flags 0x10, one frame, one stream, a buffer
    // of the frame size, then the width and height under test and 16 reserved bytes.
    std::string avih = u32(40000) + u32(0) + u32(0) + u32(0x10) + u32(1) + u32(0) + u32(1) + u32(size) + u32(width) +
                       u32(height) + std::string(16, '\0');
    // Video stream header with rate 25 over scale 1 and length 1; the frame rectangle is stored in
    // 16 bits, so the width and height are capped at 32767 there.
    std::string strh = std::string("vids") + std::string(4, '\0') + u32(0) + u16(0) + u16(0) + u32(0) + u32(1) +
                       u32(25) + u32(0) + u32(1) + u32(size) + u32(0xFFFFFFFF) + u32(0) + u16(0) + u16(0) +
                       u16(width > 32767 ? 32767 : width) + u16(height > 32767 ? 32767 : height);
    // Bitmap header: 40 bytes, positive height (rows bottom-up), one plane, 24 bits, no
    // compression, an image size of width * height * 3, and 16 zero bytes; only the 4 x 4 case
    // matches the 48 bytes of pixel data.
    std::string strf = u32(40) + u32(width) + u32(height) + u16(1) + u16(24) + u32(0) + u32(width * height * 3) +
                       std::string(16, '\0');
    const std::string body =
        "AVI " + list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
        list("movi", chunk("00db", frame)) + chunk("idx1", std::string("00db") + u32(0x10) + u32(4) + u32(size));
    // The RIFF size counts everything after the size field, from the AVI kind on.
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

// A header whose picture the data cannot fill is a format error, found
// before any picture is made (16384 x 12288 would be 805 MB); the same file
// with its true size reads (tests/data/corpus/avi_frames keeps the large one).
TEST(movie_frames, a_header_larger_than_its_data_is_a_format_error_before_a_picture_is_made)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zolve_crafted_movie_" + std::to_string(::getpid()) + ".avi");
    // The header and the data agree here, so the file must read as a 4 x 4 picture.
    std::ofstream(path, std::ios::binary) << small_avi(4, 4);
    std::unique_ptr<offscreen_class> image(open_avi_movie(file_reference_class(path.c_str())));
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 4);
    // Pixel (3, 3) is one of the red pixels, so its colour is 0xFF0000.
    EXPECT_EQ(image->get_pixel(3, 3) & 0xFFFFFF, 0xFF0000u);

    // Each size needs more data than the 48 bytes held: 16384 x 12288 x 3 is 603979776 bytes, 8 x
    // 8 x 3 is 192 and 4 x 400 x 3 is 4800; all three must give code 417.
    for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{16384, 12288}, {8, 8}, {4, 400}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // Opening with ofstream truncates, so each case overwrites the same file.
        std::ofstream(path, std::ios::binary) << small_avi(width, height);
        try {
            std::unique_ptr<offscreen_class> made(open_avi_movie(file_reference_class(path.c_str())));
            // Reached only if a picture was made from a file whose data cannot fill it.
            ADD_FAILURE() << "a picture of " << made->width << " x " << made->height;
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, 417);
        }
    }
    std::filesystem::remove(path);
}

TEST(movie_frames, browsing_points_the_source_to_the_chosen_file)
{
    const std::filesystem::path first = fixtures() / "movie_bgr24.avi", second = fixtures() / "movie_pal8.avi";
    std::unique_ptr<offscreen_class> image(open_avi_movie(file_reference_class(first.c_str())));
    // The dialog answer is scripted before the call, since browse_for_movie asks for a file while
    // it runs.
    script_file_dialog_answer(second.c_str());
    image->browse_for_movie();
    EXPECT_TRUE(image->avi_source->same_path(second.c_str()));
    // After a cancel browse_for_movie throws abort_error and the source must still point at the
    // second file.
    script_file_dialog_cancel();
    EXPECT_THROW(image->browse_for_movie(), abort_error);
    EXPECT_TRUE(image->avi_source->same_path(second.c_str()));
    // Clears the scripted dialog answers so they cannot reach tests that run later.
    reset_automation();
}
