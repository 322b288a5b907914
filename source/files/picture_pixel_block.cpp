/*
 * Decodes the run-length coded pixel block of a stored picture into a new offscreen image.
 * decode_picture_pixels first checks the rect against the block's size. It then picks one of three
 * targets from the colour table: an 8-bit grey image, an indexed image widened to 32 bits, or a
 * direct 32-bit image. It runs the run-length decoder over that target and skips whatever the
 * decoder left unread, so the stream ends at the block's end. read_picture_pixels feeds it the
 * current chunk.
 */
#include "files/picture_pixel_block.h"

#include <memory>

#include "files/chunk_reader.h"
#include "files/rld_class.h"
#include "files/rld_ct_class.h"
#include "files/run_length_decoder_template.h"
#include "foundation/errors.h"
#include "foundation/rectangle.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

// True only for a table of 1024 to 1027 bytes whose 256 entries each have alpha 255 and red, green
// and blue all equal to the entry's index. Index i is then grey level i, and the 8-bit image needs
// no palette conversion.
bool is_grey_ramp(const uint8_t* table, int32_t size)
{
    if (size < 1024 || size > 1027)
        return false;
    for (int32_t i = 0; i < 256; ++i) {
        const uint8_t* e = table + 4 * i;
        if (e[0] != 255 || e[1] != i || e[2] != i || e[3] != i)
            return false;
    }
    return true;
}

// Runs the decoder with one- or four-byte values over the target, sized by the image, and answers
// the bytes it consumed from the stream.
template <int value_bytes, typename row_target>
int64_t decode_rows(stream_class& stream, int64_t block_bytes, row_target& target, const offscreen_class& image)
{
    run_length_decoder_template_<value_bytes, row_target> decoder(target, image.width, image.height);
    return decoder.decode(stream, block_bytes);
}

}  // namespace

offscreen_class* decode_picture_pixels(stream_class& stream, int32_t block_bytes, const rectangle& rect,
                                       const uint8_t* color_table, int32_t color_table_size, bool check_size,
                                       const char* error_file)
{
    const int64_t w = int64_t(rect.right) - rect.left, h = int64_t(rect.bottom) - rect.top;
    // Every packet codes at most 128 values in 2 bytes (one-byte values) or
    // 5 bytes (four-byte values): a larger claim is no picture of this block,
    // and would have us allocate for nothing.
    const int64_t packet_bytes = color_table ? 2 : 5;
    // For example, a 100 by 100 indexed picture needs 10000 * 2 = 20000 <= block_bytes * 128. A
    // block of 156 bytes (19968) is refused and one of 157 passes.
    if (w < 1 || h < 1 || w * h * packet_bytes > int64_t(block_bytes) * 128)
        throw zolve_error(417, error_file, __LINE__);
    const point size{int32_t(w), int32_t(h)};
    std::unique_ptr<offscreen_class> image;
    int64_t used = 0;
    if (color_table && is_grey_ramp(color_table, color_table_size)) {
        image.reset(new offscreen_class(size.x, size.y, 8));
        rld_ct_class rows(*image);
        used = decode_rows<1>(stream, block_bytes, rows, *image);
    } else if (color_table) {
        // Other tables decode indices into an 8-bit image carrying the table as its palette, and
        // copy_from then writes that into the 32-bit image. The size check applies only to the
        // 32-bit image.
        image.reset(new offscreen_class(size.x, size.y, 32, nullptr, check_size ? check_image_size(size) : 0));
        palette_entry entries[256];
        for (int32_t i = 0; i < 256; ++i)
            entries[i] = {color_table[4 * i], color_table[4 * i + 1], color_table[4 * i + 2], color_table[4 * i + 3]};
        std::unique_ptr<offscreen_class> indices(new offscreen_class(size.x, size.y, 8, entries));
        rld_ct_class rows(*indices);
        used = decode_rows<1>(stream, block_bytes, rows, *indices);
        image->copy_from(*indices);
    } else {
        image.reset(new offscreen_class(size.x, size.y, 32, nullptr, check_size ? check_image_size(size) : 0));
        rld_class rows(*image);
        used = decode_rows<4>(stream, block_bytes, rows, *image);
    }
    // The padding, or whatever the block holds beyond the last pixel.
    if (block_bytes > used)
        stream.skip(static_cast<int32_t>(block_bytes - used));
    // The unique_ptr frees the image if decoding throws; the caller takes ownership only here.
    return image.release();
}

offscreen_class* read_picture_pixels(chunk_reader& reader, const rectangle& rect, const uint8_t* color_table,
                                     int32_t color_table_size, bool check_size)
{
    return decode_picture_pixels(*reader.stream, reader.size, rect, color_table, color_table_size, check_size,
                                 chunk_read_location);
}
