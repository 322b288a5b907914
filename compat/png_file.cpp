/*
 * Writes a pixel buffer to a file as an 8-bit RGB PNG with no alpha. libpng is fed one row at a
 * time, and each packed pixel is converted into three bytes.
 */
#include <png.h>

#include <cstdio>
#include <vector>

#include "compat/automation.h"

bool save_png(const char* path, const pixel_buffer& pixels)
{
    FILE* file = path ? std::fopen(path, "wb") : nullptr;
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, which then answers nonzero. Every
    // later libpng failure lands in this branch, which frees both structures, closes the file and
    // answers false.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width()),
                 static_cast<png_uint_32>(pixels.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(pixels.width()) * 3);
    for (int32_t y = 0; y < pixels.height(); ++y) {
        for (int32_t x = 0; x < pixels.width(); ++x) {
            uint32_t p = pixels.at(x, y);
            // The packed pixel holds blue in its low byte, then green, then red, while a PNG row
            // wants red first. So 0x00112233 becomes the bytes 0x11, 0x22, 0x33, and the fourth
            // byte is dropped.
            row[x * 3] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The result of fclose counts too, because buffered rows may only reach the file at that
    // point.
    return std::fclose(file) == 0;
}
