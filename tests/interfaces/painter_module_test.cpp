// A painting plug-in built apart (tests/plugins_so/painter) paints a new
// image from the root through the image and drawing-context interfaces and
// OpenGL; the picture is saved as PNG to be looked at, and as Targa through
// the image interface for ImageMagick to read.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "compat/automation.h"
#include "compat/pixel_buffer.h"
#include "interfaces/image_interface.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/zolve_interface.h"
#include "platform/offscreen_class.h"

namespace {

struct painter_module_test : ::testing::Test {
    void* module = dlopen(PAINTER_MODULE, RTLD_NOW | RTLD_LOCAL);
    zolve_interface* root = new zolve_interface;
    interface_pointer_template<image_interface> picture;

    painter_module_test()
    {
        root->AddRef();
        if (!module)
            return;
        using paint_entry = image_interface* (*)(zolve_interface*);
        auto paint = reinterpret_cast<paint_entry>(dlsym(module, "paint"));
        if (paint)
            picture.assign(paint(root));
    }
    ~painter_module_test() override
    {
        picture.release();
        root->Release();
        if (module)
            dlclose(module);
    }
    uint32_t at(int32_t x, int32_t y) const { return picture->image()->get_pixel(x, y) & 0xFFFFFF; }
    int32_t red(int32_t x, int32_t y) const { return int32_t(at(x, y) >> 16); }
    int32_t green(int32_t x, int32_t y) const { return int32_t(at(x, y) >> 8 & 0xFF); }
    // Pixels of the row near the triangle that are its green.
    int32_t triangle_width(int32_t y) const
    {
        int32_t n = 0;
        for (int32_t x = 150; x < 240; ++x)
            n += green(x, y) > 200 && red(x, y) < 60 ? 1 : 0;
        return n;
    }
};

TEST_F(painter_module_test, the_module_paints_a_picture_that_reads_top_down)
{
    ASSERT_NE(module, nullptr) << dlerror();
    ASSERT_TRUE(picture);
    int32_t size[2];
    picture->get_size(size);
    EXPECT_EQ(size[0], 256);
    EXPECT_EQ(size[1], 256);

    // The gradient: red grows to the right, blue downwards.
    EXPECT_EQ(at(0, 255), 0x0028FFu);
    EXPECT_EQ(at(255, 0), 0xFF2800u);
    // The plain spot adds its full colour at the centre and nothing past its edge.
    EXPECT_EQ(green(64, 64), 40 + 204);
    EXPECT_EQ(green(64, 64 + 37), 40);
    // The flat antialiased spot: full inside, its edge pixel between inside and out.
    EXPECT_EQ(green(192, 64), 40 + 153);
    const int32_t edge = green(192 + 40, 64);
    EXPECT_GT(edge, 40 + 30);
    EXPECT_LT(edge, 40 + 120);
    // The frame is white, and the centred text lies inside it.
    EXPECT_EQ(at(88, 112), 0xFFFFFFu);
    EXPECT_EQ(at(167, 143), 0xFFFFFFu);
    int32_t left = 256, right = -1;
    for (int32_t y = 114; y < 142; ++y)
        for (int32_t x = 90; x < 166; ++x)
            if (at(x, y) == 0xFFFFFFu) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(left, right);
    EXPECT_LE(std::abs((left - 88) - (167 - right)), 3);
    // The triangle's apex is up: narrow near the top, wide near the bottom.
    EXPECT_GT(triangle_width(226), 50);
    EXPECT_LT(triangle_width(160), 20);
    EXPECT_GT(triangle_width(160), 0);
}

TEST_F(painter_module_test, the_picture_is_saved_as_png_and_as_targa_that_imagemagick_reads)
{
    ASSERT_TRUE(picture);
    const std::string png = ::testing::TempDir() + "painter.png";
    const offscreen_class& image = *picture->image();
    pixel_buffer pixels(image.width, image.height);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            pixels.surface().pixels[size_t(y) * size_t(image.width) + size_t(x)] = image.get_pixel(x, y);
    ASSERT_TRUE(save_png(png.c_str(), pixels));
    std::printf("painter picture: %s\n", png.c_str());

    const std::string targa = ::testing::TempDir() + "painter.tga";
    const char* name = targa.c_str();
    picture->save_as(name);
    const std::string command = "identify -format '%w %h' '" + targa + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(out, nullptr);
    char answer[128] = {};
    const size_t got = std::fread(answer, 1, sizeof answer - 1, out.get());
    EXPECT_EQ(std::string(answer, got), "256 256");
    std::remove(targa.c_str());
}

}  // namespace
