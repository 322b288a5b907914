/*
 * Writes an image as one record 131 holding its width and height, one chunk per channel present
 * and a single block of native-order 32-bit floats, row by row. Three flags decide which channels
 * are present. The colour channel needs a 32-bit image. The real-colour and depth channels need
 * buffers that cover the image. The same flags choose both the announcing chunks and each pixel's
 * layout, so the block size reckoned before any output matches the bytes written.
 */
#include "files/images/zolveimage_exporter_class.h"

#include <cstring>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_writer.h"
#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

// Copies the float's bytes as they lie in memory, so the file takes the machine's byte order.
void put_float(std::vector<uint8_t>& out, float value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

}  // namespace

void zolveimage_exporter_class::write()
{
    const bool colour = image->bits_per_pixel() == 32;
    // Buffers only count when they cover the image: one read from a file has none.
    const bool covered = image->buffer_width >= image->width && image->buffer_height >= image->height;
    const bool real_colours = image->has_color_buffer() && covered;
    const bool depths = image->has_depth_buffer() && covered;
    // Bytes per pixel: four floats for colour, three for real colour, one for depth. For example,
    // colour and depth on a 640 by 480 image give 20 bytes a pixel and a block of 6,144,000 bytes.
    const int64_t per_pixel = (colour ? 16 : 0) + (real_colours ? 12 : 0) + (depths ? 4 : 0);
    const int64_t block = per_pixel * image->width * image->height;
    // The block's size is a 32-bit chunk field.
    if (block > 0x7FFFFFFF)
        throw zolve_error(943, "source/zolveimage", __LINE__);

    write_file_head(*stream);
    write_begin_record(*stream, 131, 0);
    write_int_chunk(*stream, 4, image->width, 0);
    write_int_chunk(*stream, 5, image->height, 0);
    if (colour)
        write_int_chunk(*stream, 1, 8, 0);
    if (real_colours)
        write_int_chunk(*stream, 2, 32, 0);
    if (depths)
        write_int_chunk(*stream, 3, 32, 0);
    // The announced size must equal the sum of the rows written below, since both come from the
    // same three flags.
    write_chunk_header(*stream, chunk_block, 1, int32_t(block), 0);
    std::vector<uint8_t> row;
    for (int32_t y = 0; y < image->height; ++y) {
        row.clear();
        for (int32_t x = 0; x < image->width; ++x) {
            if (colour) {
                // Colour is read through the image's origin offsets, while real colour and depth
                // use x and y as they stand.
                const uint8_t* p = image->pixel_address(image->origin_x + x, image->origin_y + y);
                // Byte 2, then 1, then 0, then 3, each scaled so 255 becomes 1.0.
                for (int c : {2, 1, 0, 3})
                    put_float(row, p[c] * (1.0f / 255));
            }
            if (real_colours) {
                const rgb c = image->get_real_color(x, y);
                put_float(row, c.x);
                put_float(row, c.y);
                put_float(row, c.z);
            }
            if (depths)
                put_float(row, image->get_depth(x, y));
        }
        // With no channel present a row stays empty and nothing is written, which matches a block
        // size of zero.
        if (!row.empty())
            stream_write(*stream, int32_t(row.size()), row.data());
    }
    write_end_record(*stream, 131, 0);
}
