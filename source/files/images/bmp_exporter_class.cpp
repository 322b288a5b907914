/*
 * Writes the image as a BMP with a 54-byte head (a 14-byte file head and a 40-byte info header)
 * and 24-bit rows. Images that are not 32-bit are first converted into copy, which lives until
 * write returns.
 */
#include "files/images/bmp_exporter_class.h"

#include <memory>
#include <vector>

#include "files/images/image_as_32_bits.h"
#include "files/images/little_endian.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

void bmp_exporter_class::write()
{
    if (!image->has_pixel_memory())
        return;
    std::unique_ptr<offscreen_class> copy;
    const offscreen_class* source = &image_as_32_bits(*image, copy);
    const int32_t width = source->width, height = source->height;
    // Each row is padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to
    // 16.
    const uint32_t row_length = (uint32_t(width) * 3 + 3) & ~3u;
    const uint32_t image_size = uint32_t(height) * row_length;

    uint8_t head[54] = {'B', 'M'};
    put_le32(head + 2, image_size + 54);
    put_le32(head + 10, 54);
    put_le32(head + 14, 40);
    put_le32(head + 18, uint32_t(width));
    put_le32(head + 22, uint32_t(height));
    put_le16(head + 26, 1);
    put_le16(head + 28, 24);
    put_le32(head + 34, image_size);
    // Offsets 38 and 42 hold the horizontal and vertical resolution in pixels per metre.
    put_le32(head + 38, 3779);
    put_le32(head + 42, 3779);
    stream->write(54, head);

    std::vector<uint8_t> row(row_length);
    // Writing the last image row first makes the file bottom-up, as its positive height declares.
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* pixels = source->row_address(source->origin_y + y);
        for (int32_t x = 0; x < width; ++x) {
            // The first three bytes of each 32-bit pixel are kept in memory order, and the fourth
            // is dropped.
            row[size_t(x) * 3] = pixels[x * 4];
            row[size_t(x) * 3 + 1] = pixels[x * 4 + 1];
            row[size_t(x) * 3 + 2] = pixels[x * 4 + 2];
        }
        stream->write(int32_t(row_length), row.data());
    }
}
