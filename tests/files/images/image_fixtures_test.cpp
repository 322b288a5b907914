// Files written by other tools (scripts/make-image-fixtures) read equal to
// the tools' own decoding, kept beside each file as a PPM of the same name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/images/image_files.h"
#include "files/images/targa_options.h"
#include "foundation/errors.h"
#include "platform/offscreen_class.h"

namespace {

struct ppm {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

// Binary PPM with a maxval of 255; no comments.
ppm read_ppm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int32_t maxval = 0;
    ppm image;
    in >> magic >> image.width >> image.height >> maxval;
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(maxval, 255);
    image.rgb.resize(size_t(image.width) * size_t(image.height) * 3);
    in.read(reinterpret_cast<char*>(image.rgb.data()), long(image.rgb.size()));
    return image;
}

std::filesystem::path fixtures()
{
    const char* data = std::getenv("ZOLVE_TEST_DATA");
    return std::filesystem::path(data ? data : "../data") / "images";
}

}  // namespace

TEST(image_fixtures, every_fixture_reads_equal_to_its_reference)
{
    int32_t compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures())) {
        const std::filesystem::path file = entry.path();
        if (file.extension() == ".ppm")
            continue;
        std::filesystem::path reference = file;
        reference.replace_extension(".ppm");
        if (!std::filesystem::exists(reference))
            continue;
        SCOPED_TRACE(file.filename().string());
        const ppm expected = read_ppm(reference);
        std::unique_ptr<offscreen_class> image;
        try {
            image.reset(load_image_file(file.c_str()));
        } catch (const zolve_error& error) {
            ADD_FAILURE() << "error " << error.code << " " << error.location;
            continue;
        }
        ASSERT_EQ(image->width, expected.width);
        ASSERT_EQ(image->height, expected.height);
        int32_t wrong = 0;
        for (int32_t y = 0; y < expected.height; ++y)
            for (int32_t x = 0; x < expected.width; ++x) {
                const uint8_t* e = &expected.rgb[(size_t(y) * size_t(expected.width) + size_t(x)) * 3];
                const uint32_t want = uint32_t(e[0]) << 16 | uint32_t(e[1]) << 8 | e[2];
                if ((image->get_pixel(x, y) & 0xFFFFFF) != want && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << image->get_pixel(x, y)
                                  << " for " << want;
            }
        EXPECT_EQ(wrong, 0);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// With ZOLVE_IMAGE_SAMPLES set to a folder, writes our files there for the
// fixture script to check with the other tools; otherwise nothing.
TEST(image_fixtures, write_samples_for_other_tools)
{
    const char* folder = std::getenv("ZOLVE_IMAGE_SAMPLES");
    if (!folder)
        GTEST_SKIP() << "ZOLVE_IMAGE_SAMPLES is not set";
    std::unique_ptr<offscreen_class> source(load_image_file((fixtures() / "source.bmp").c_str()));
    // Targa at 24 bits, so the other tools see the same colours.
    current_targa_options() = {1, true};
    for (const char* name : {"ours.bmp", "ours.pct", "ours.tga"})
        write_image_file(*source, (std::filesystem::path(folder) / name).c_str());
    current_targa_options() = {};
}
