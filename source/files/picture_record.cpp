/*
 * Writes and reads the picture record of a document. Writing first runs the run-length encoder
 * into a counting stream to learn the pixel block's size, and refuses the image before any byte is
 * written if its size or a block would not fit. It then emits the colour table, rect, area, pixels
 * padded to a multiple of four, optional depth and real-colour buffers, movie sources, scale and
 * end, followed by a PICT copy under the extended option. Reading walks the record's chunks,
 * decodes the pixels from the rect and colour table seen before them, and attaches the buffers,
 * sources and scale to the image it made.
 */
#include "files/picture_record.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/counter_stream_class.h"
#include "files/images/pict_file.h"
#include "files/picture_pixel_block.h"
#include "files/rld_class.h"
#include "files/rld_ct_class.h"
#include "files/run_length_decoder_template.h"
#include "files/run_length_encoder.h"
#include "foundation/byte_swap.h"
#include "foundation/errors.h"
#include "foundation/file_reference_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

// Tags of the blocks inside the picture record. rect_tag and area_tag tag rectangle chunks, and
// scale_tag an int chunk.
constexpr int16_t block_color_table = 1;
constexpr int16_t block_buffer = 2;
constexpr int16_t block_pixels = 3;
constexpr int16_t block_depths = 4;
constexpr int16_t block_real_colors = 5;
constexpr int16_t rect_tag = 1;
constexpr int16_t area_tag = 2;
constexpr int16_t scale_tag = 3;
// 256 entries of four bytes each, in the order alpha, red, green, blue.
constexpr int32_t color_table_bytes = 1024;

// Fits the stored int16 coordinates.
bool fits_int16(int64_t value)
{
    return value >= INT16_MIN && value <= INT16_MAX;
}

// A movie source is its own begin/end record holding block 2, the path with its terminating NUL.
// An empty path gives an empty record.
void write_movie_source(stream_class& stream, int16_t tag, const file_reference_class& source, int32_t options)
{
    write_begin_record(stream, tag, options);
    const char* name = source.path.c_str();
    if (name && *name)
        write_block_chunk(stream, chunk_block, 2, static_cast<int32_t>(std::strlen(name) + 1), name, options);
    write_end_record(stream, tag, options);
}

file_reference_class* read_movie_source(chunk_reader& reader, int16_t tag)
{
    std::unique_ptr<file_reference_class> source(new file_reference_class());
    // Reads to the source record's end; if several path blocks are present, the last one wins.
    while (!reader.next_in_record(tag)) {
        if (reader.kind == chunk_block && reader.tag == 2) {
            std::unique_ptr<void, void (*)(void*)> name(reader.read_block(), block_free);
            // Copying exactly reader.size bytes into a string gives a terminated copy even when
            // the block holds no NUL.
            std::string text(static_cast<const char*>(name.get()), static_cast<size_t>(reader.size));
            source->path.set(text.c_str());  // up to the first NUL
        } else {
            // Block 1, the reference's own data, has no place in our references.
            reader.skip();
        }
    }
    return source.release();
}

// A payload of n bytes straight into memory, swapping 4-byte values when the
// stream was written in the other order.
void read_floats(chunk_reader& reader, void* target, int32_t n)
{
    // n is a whole number of 4-byte values here (4 bytes per pixel for depths, 12 for real
    // colours). With swap, each of the n / 4 words is reversed in place; for example, one real
    // colour of 12 bytes is 3 words.
    reader.read_bytes(n, target);
    if (reader.swap) {
        auto* words = static_cast<uint32_t*>(target);
        for (int32_t i = 0; i < n / 4; ++i)
            words[i] = byte_swap32(words[i]);
    }
}

}  // namespace

void write_picture_record(stream_class& stream, const offscreen_class& image, int16_t pict_tag, int32_t options)
{
    const int32_t w = image.width, h = image.height;
    const int64_t pixels = int64_t(w) * h;
    // Both checks before the first byte: a refused picture leaves no half record.
    if (!fits_int16(w) || !fits_int16(h))
        throw zolve_error(943, chunk_write_location, __LINE__, 0, "Image is too large.");
    // First pass: the counter only counts the bytes the encoder would produce, which sizes the
    // pixel block before its header is written.
    counter_stream_class counter;
    rle_encode_image(counter, image);
    // Rounded up to a multiple of 4; for example, 1001 coded bytes give 1004, and the difference
    // is written as zero padding.
    const int64_t coded = (int64_t(counter.count) + 3) / 4 * 4;
    // A buffer is stored only when it spans the image's width, covers at least its height and
    // holds 4 bytes (depths) or 12 bytes (real colours) per pixel. Otherwise it is left out of the
    // record.
    const bool depths = image.depth_buffer && image.buffer_width == w && image.buffer_height >= h &&
                        block_size(image.depth_buffer) >= pixels * 4;
    const bool colours = image.color_buffer && image.buffer_width == w && image.buffer_height >= h &&
                         block_size(image.color_buffer) >= pixels * 12;
    if (coded > INT32_MAX || (depths && pixels * 4 > INT32_MAX) || (colours && pixels * 12 > INT32_MAX))
        throw zolve_error(943, chunk_write_location, __LINE__, 0, "Image is too large.");

    write_begin_record(stream, record_picture, options);
    // Only 8-bit images carry a table, written in alpha, red, green, blue order, the order
    // decode_picture_pixels reads it back in.
    if (image.bits_per_pixel() == 8) {
        uint8_t table[color_table_bytes];
        const std::vector<palette_entry> entries = image.palette();
        for (int32_t i = 0; i < 256; ++i) {
            const palette_entry& e = entries[size_t(i)];
            table[4 * i] = e.alpha;
            table[4 * i + 1] = e.red;
            table[4 * i + 2] = e.green;
            table[4 * i + 3] = e.blue;
        }
        write_block_chunk(stream, chunk_block, block_color_table, color_table_bytes, table, options);
    }
    const rectangle rect = rectangle_from_size(w, h);
    write_rect_chunk(stream, rect_tag, rect, options);
    // The area is written as the same rect; the reader skips it.
    write_rect_chunk(stream, area_tag, rect, options);
    if (options & write_text_mode) {
        // The text form writes a block from its bytes at once.
        memory_stream_class packets;
        rle_encode_image(packets, image);
        const int32_t zeros[1] = {0};
        packets.write(static_cast<int32_t>(coded) - counter.count, zeros);
        write_block_chunk(stream, chunk_block, block_pixels, static_cast<int32_t>(coded), packets.buffer, options);
    } else {
        // Binary form: the header announces coded bytes, then the encoder writes straight into the
        // stream. This second pass must yield the same counter.count bytes, with the zeros making
        // up the rest.
        write_chunk_header(stream, chunk_block, block_pixels, static_cast<int32_t>(coded), options);
        rle_encode_image(stream, image);
        const uint8_t zeros[4] = {0, 0, 0, 0};
        if (coded > counter.count)
            stream.write(static_cast<int32_t>(coded - counter.count), zeros);
    }
    if (depths)
        write_block_chunk(stream, chunk_block, block_depths, static_cast<int32_t>(pixels * 4), image.depth_buffer,
                          options);
    if (colours)
        write_block_chunk(stream, chunk_block, block_real_colors, static_cast<int32_t>(pixels * 12),
                          image.color_buffer, options);
    // Each source becomes a nested record, which read_picture_record recognises by its begin tag.
    if (image.quicktime_source)
        write_movie_source(stream, record_quicktime_source, *image.quicktime_source, options);
    if (image.avi_source)
        write_movie_source(stream, record_avi_source, *image.avi_source, options);
    write_int_chunk(stream, scale_tag, image.scale, options);
    write_end_record(stream, record_picture, options);
    // The PICT copy follows the picture's end record, outside it.
    if ((options & write_extended) && !(options & write_no_layer_picture))
        write_pict_chunk(stream, image, pict_tag, options);
}

offscreen_class* read_picture_record(chunk_reader& reader, bool check_size)
{
    std::unique_ptr<offscreen_class> image;
    std::unique_ptr<file_reference_class> quicktime, avi;
    std::vector<uint8_t> color_table;  // empty: none
    int32_t color_table_size = 0;      // the block's, 1024 or more
    rectangle rect;
    int32_t scale = 0;
    bool pixels_read = false;
    bool buffer_read = false;

    // Reads chunks until the end of record 74 or 47. The colour table and rect are used only when
    // the pixel block arrives, so they must come before it in the file; one that comes later has
    // no effect on the image.
    while (!reader.next_in_record(record_picture, record_old_picture)) {
        switch (reader.kind) {
        case chunk_begin:
            if (reader.tag == record_quicktime_source)
                quicktime.reset(read_movie_source(reader, record_quicktime_source));
            else if (reader.tag == record_avi_source)
                avi.reset(read_movie_source(reader, record_avi_source));
            else
                reader.skip();
            break;
        case chunk_int:
            if (reader.tag == scale_tag)
                scale = reader.read_int();
            else
                reader.skip();
            break;
        case chunk_rectangle:
            if (reader.tag == rect_tag)
                rect = reader.read_rectangle();
            else
                reader.skip();  // the area is read and not applied
            break;
        case chunk_block:
            if (reader.tag == block_color_table) {
                // Fewer than 256 entries would be read past.
                if (reader.size < color_table_bytes)
                    throw zolve_error(417, chunk_read_location, __LINE__);
                color_table.resize(color_table_bytes);
                // The full size is kept so that is_grey_ramp can require 1024 to 1027 bytes; bytes
                // past the 256 entries are skipped.
                color_table_size = reader.size;
                reader.read_bytes(color_table_bytes, color_table.data());
                reader.stream->skip(reader.size - color_table_bytes);
            } else if (reader.tag == block_buffer && !buffer_read) {
                buffer_read = true;
                reader.skip();
            } else if (reader.tag == block_pixels && !pixels_read) {
                // Only the first pixel block is decoded; later ones fall through to the skip
                // below.
                pixels_read = true;
                image.reset(read_picture_pixels(reader, rect, color_table.empty() ? nullptr : color_table.data(),
                                                color_table_size, check_size));
            } else if (reader.tag == block_depths || reader.tag == block_real_colors) {
                // Depths and real colours need the image first and must be exactly width * height
                // * 4 or 12 bytes. For example, depths for 640 by 480 are 1228800 bytes; any other
                // size is 414.
                const int32_t value_bytes = reader.tag == block_depths ? 4 : 12;
                if (!image)
                    throw zolve_error(414, chunk_read_location, __LINE__);
                if (int64_t(reader.size) != int64_t(image->width) * image->height * value_bytes)
                    throw zolve_error(414, chunk_read_location, __LINE__);
                if (value_bytes == 4) {
                    image->allocate_depth_buffer();
                    read_floats(reader, image->depth_buffer, reader.size);
                } else {
                    image->allocate_color_buffer();
                    read_floats(reader, image->color_buffer, reader.size);
                }
            } else {
                reader.skip();
            }
            break;
        default: reader.skip(); break;  // the background colour (rgb 1) included
        }
    }
    // With no pixels, the sources already read are freed by their unique_ptrs and null is
    // answered.
    if (!image)
        return nullptr;
    if (quicktime)
        image->quicktime_source = std::move(quicktime);
    if (avi)
        image->avi_source = std::move(avi);
    // A missing or non-positive scale leaves the image's own scale in place.
    if (scale > 0)
        image->scale = scale;
    return image.release();
}
