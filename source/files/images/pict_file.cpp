/*
 * Writes version-2 PICT pictures and reads them back into 32-bit images. For writing,
 * write_pict_header emits the picture's head into a big_endian_writer, then write_indexed (8-bit
 * images) or write_direct (everything else, via a 32-bit copy) adds bitmap opcodes, and a final
 * word closes the picture. The writer is flushed after the head and after every row, so at most
 * one row's bytes wait in memory. For reading, read_pict copies the picture's bytes into a buffer,
 * lets pict_decoder_class parse its frame, checks the size, and has the decoder draw into a new
 * image. write_pict_chunk runs write_pict_header twice, once to count bytes and once for real.
 */
#include "files/images/pict_file.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_writer.h"
#include "files/counter_stream_class.h"
#include "files/images/image_as_32_bits.h"
#include "files/images/image_file_size.h"
#include "files/images/pict_decoder_class.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

constexpr const char* pict_file = "source/pict";

// Buffers big-endian bytes until flush hands them to a stream; word keeps only the low 16 bits, so
// -2 goes out as 0xFF 0xFE.
class big_endian_writer {
public:
    void word(int32_t v)
    {
        bytes.push_back(uint8_t(v >> 8));
        bytes.push_back(uint8_t(v));
    }
    void long_word(uint32_t v)
    {
        // High half first: 0x00480000 becomes the words 0x0048 and 0x0000.
        word(int32_t(v >> 16));
        word(int32_t(v & 0xFFFF));
    }
    void rect(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        word(top);
        word(left);
        word(bottom);
        word(right);
    }
    void zeros(int32_t n) { bytes.insert(bytes.end(), size_t(n), 0); }
    void flush(stream_class& stream)
    {
        // Only non-empty buffers are written, so callers may flush after every row without
        // producing empty writes.
        if (!bytes.empty())
            stream.write(int32_t(bytes.size()), bytes.data());
        bytes.clear();
    }
    std::vector<uint8_t> bytes;
};

// The pixel-map fields after the pack type, the same for both kinds.
void pixel_map_fields(big_endian_writer& out, int32_t pixel_type, int32_t pixel_size, int32_t components,
                      int32_t component_size)
{
    out.long_word(0);           // pack size
    out.long_word(0x00480000);  // 72 dpi
    out.long_word(0x00480000);
    out.word(pixel_type);
    out.word(pixel_size);
    out.word(components);
    out.word(component_size);
    out.zeros(12);  // plane bytes, table, reserved
}

}  // namespace

// PackBits of a row of at least 8 bytes.
std::vector<uint8_t> pack_bits(const std::vector<uint8_t>& row)
{
    std::vector<uint8_t> out;
    const size_t n = row.size();
    size_t i = 0;
    std::vector<uint8_t> literal;
    auto end_literal = [&] {
        if (literal.empty())
            return;
        out.push_back(uint8_t(literal.size() - 1));
        out.insert(out.end(), literal.begin(), literal.end());
        literal.clear();
    };
    while (i < n) {
        // A run stops at 128 equal bytes, the most one repeat packet holds; e.g. the row 5 5 5 7
        // gives a run of 3, written as 0xFE 0x05, and then the lone 7 as the literal 0x00 0x07.
        size_t run = 1;
        while (i + run < n && row[i + run] == row[i] && run < 128)
            ++run;
        // Even two equal bytes become a repeat packet; any pending literal goes out first so the
        // bytes keep their order.
        if (run >= 2) {
            end_literal();
            out.push_back(uint8_t(1 - int32_t(run)));
            out.push_back(row[i]);
            i += run;
        } else {
            literal.push_back(row[i++]);
            // A literal packet holds at most 128 bytes, so its count byte (size minus one) stays
            // at 127 or below.
            if (literal.size() == 128)
                end_literal();
        }
    }
    end_literal();
    // Example: 1 1 2 3 4 4 5 6 packs to 2 + 3 + 2 + 3 = 10 bytes, more than 8, so the whole row
    // becomes one literal of 9 bytes instead.
    if (out.size() > n && n <= 128) {
        out.assign(1, uint8_t(n - 1));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

namespace {

// Row data: packed with its byte count from 8 bytes on, else as it is.
int64_t write_row(big_endian_writer& out, const std::vector<uint8_t>& row, int32_t row_bytes)
{
    // Rows under 8 bytes go unpacked with no byte count; the callers pick their opcode or pack
    // type by the same 8-byte threshold.
    if (row_bytes < 8) {
        out.bytes.insert(out.bytes.end(), row.begin(), row.end());
        return int64_t(row.size());
    }
    const std::vector<uint8_t> packed = pack_bits(row);
    // The packed length is a word when row bytes exceed 250 and one byte otherwise; the return
    // value includes that count so callers can pad their total to even.
    if (row_bytes > 250)
        out.word(int32_t(packed.size()));
    else
        out.bytes.push_back(uint8_t(packed.size()));
    out.bytes.insert(out.bytes.end(), packed.begin(), packed.end());
    return int64_t(packed.size()) + (row_bytes > 250 ? 2 : 1);
}

bool is_grey_ramp(const std::vector<palette_entry>& table)
{
    // Reads entries 0 to 255, so the palette must hold at least 256; true only when every entry i
    // has red, green and blue equal to i.
    for (size_t i = 0; i < 256; ++i)
        if (table[i].red != i || table[i].green != i || table[i].blue != i)
            return false;
    return true;
}

void write_indexed(const offscreen_class& image, big_endian_writer& out, stream_class& stream)
{
    const int32_t w = image.width, h = image.height;
    // Row bytes are the width rounded up to a multiple of 4: width 5 gives 8, width 3 gives 4
    // (which then is written unpacked).
    const int32_t row_bytes = (w + 3) & ~3;
    // A grey image goes with the inverted grey table; any other keeps its own
    // (the grey table alone would turn a coloured picture grey).
    const std::vector<palette_entry> table = image.palette();
    const bool grey = is_grey_ramp(table);
    out.word(row_bytes >= 8 ? 0x98 : 0x90);
    out.word(row_bytes | 0x8000);
    out.rect(0, 0, h, w);
    out.word(0);  // version
    out.word(0);  // pack type
    pixel_map_fields(out, 0, 8, 1, 8);
    out.long_word(0x28);
    out.word(0);
    out.word(255);
    // Each entry is its index word and three colour words, scaled by 257 so 255 becomes 0xFFFF;
    // the grey table is inverted (index 0 is white) and pixels are inverted below to match: pixel
    // v is stored as 255 - v, whose entry holds 255 - (255 - v) = v.
    for (int32_t i = 0; i < 256; ++i) {
        out.word(i);
        if (grey) {
            for (int k = 0; k < 3; ++k)
                out.word((255 - i) * 257);
        } else {
            const palette_entry& entry = table[size_t(i)];
            out.word(entry.red * 257);
            out.word(entry.green * 257);
            out.word(entry.blue * 257);
        }
    }
    out.rect(0, 0, h, w);
    out.rect(0, 0, h, w);
    out.word(0);
    // The head is flushed here so the row loop starts with an empty buffer and counts only row
    // data in `data`.
    out.flush(stream);
    int64_t data = 0;
    // Columns past the width are never overwritten, so each row's padding keeps 0xFF for a grey
    // image and 0 otherwise.
    std::vector<uint8_t> row(size_t(row_bytes), grey ? 0xFF : 0);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* pixels = image.row_address(image.origin_y + y);
        for (int32_t x = 0; x < w; ++x)
            row[size_t(x)] = grey ? uint8_t(255 - pixels[x]) : pixels[x];
        data += write_row(out, row, row_bytes);
        out.flush(stream);
    }
    // The row data is padded to an even length; the pad byte stays in the buffer and goes out with
    // whatever write_pict_header adds next.
    if (data & 1)
        out.bytes.push_back(0);
}

void write_direct(const offscreen_class& image, big_endian_writer& out, stream_class& stream)
{
    const int32_t w = image.width, h = image.height;
    // Strips of at most 4000 pixels keep row bytes at 16000 or less, clear of the 0x8000 bit or'ed
    // into the same word; a width of 9000 gives strips of 4000, 4000 and 1000, each its own opcode
    // with its own columns.
    for (int32_t s = 0; s < w; s += 4000) {
        const int32_t n = std::min(4000, w - s);
        const int32_t row_bytes = 4 * n;
        out.word(0x9A);
        out.long_word(0xFF);
        out.word(row_bytes | 0x8000);
        out.rect(0, s, h, s + n);
        out.word(0);
        // The pack type follows the same 8-byte threshold as write_row, so a strip one pixel wide
        // (4 row bytes) goes unpacked.
        out.word(row_bytes >= 8 ? 4 : 1);
        pixel_map_fields(out, 16, 32, 4, 8);
        out.rect(0, s, h, s + n);
        out.rect(0, s, h, s + n);
        out.word(0);
        out.flush(stream);
        int64_t data = 0;
        std::vector<uint8_t> row(static_cast<size_t>(row_bytes));
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* pixels = image.row_address(image.origin_y + y) + int64_t(s) * 4;
            // Each row is split into four planes of n bytes: byte 3 of every pixel, then bytes 2,
            // 1 and 0; for two pixels p and q the row is p3 q3 p2 q2 p1 q1 p0 q0.
            for (int32_t x = 0; x < n; ++x) {
                const uint8_t* p = pixels + int64_t(x) * 4;
                row[size_t(x)] = p[3];
                row[size_t(n + x)] = p[2];
                row[size_t(2 * n + x)] = p[1];
                row[size_t(3 * n + x)] = p[0];
            }
            data += write_row(out, row, row_bytes);
            out.flush(stream);
        }
        // Each strip's data is padded to even on its own, before the next strip's opcode.
        if (data & 1)
            out.bytes.push_back(0);
    }
}

}  // namespace

offscreen_class* read_pict(stream_class& stream, int32_t length, bool check_size)
{
    if (length <= 0)
        return nullptr;
    const int32_t stream_length = stream.length();
    // A negative stream length means it is unknown; then the read itself reports a short stream.
    if (stream_length >= 0 && length > stream_length - stream.tell())
        throw eof_error();
    std::vector<uint8_t> picture(static_cast<size_t>(length));
    stream.read(length, picture.data());
    pict_decoder_class decoder(picture.data(), length);
    int32_t width, height;
    decoder.size(width, height);
    // A frame without area gives null before any size check or allocation.
    if (width <= 0 || height <= 0)
        return nullptr;
    check_file_image_size(width, height, pict_file, __LINE__);
    // Before the image is made: a few bytes may state a picture of a gigabyte.
    if (check_size)
        check_image_size(point{width, height});
    // The densest row the decoder takes (a packed 1-bit row of 32767 pixels)
    // costs 4 bytes: a frame far larger than the picture's bytes could ever
    // draw would only have us allocate and scale an empty image.
    if (int64_t(width) * height > int64_t(length) * 8192 + (int64_t(1) << 20))
        return nullptr;
    std::unique_ptr<offscreen_class> image(new offscreen_class(width, height, 32));
    // The decoder starts at the bottom row and steps by minus the row bytes, moving up the image.
    uint8_t* bottom_left = image->row_address(image->origin_y + height - 1);
    // Any non-zero status from the decoder gives null, and the unique_ptr frees the image.
    if (decoder.draw(bottom_left, -image->row_bytes()) != 0)
        return nullptr;
    return image.release();
}

void write_pict_header(const offscreen_class& image, stream_class& stream)
{
    // Without pixel memory nothing is written, not even the closing word.
    if (!image.has_pixel_memory())
        return;
    const int32_t w = image.width, h = image.height;
    // The picture keeps its sizes in 16 bits.
    if (w > 32767 || h > 32767)
        throw zolve_error(943, pict_file, __LINE__);
    // 16 and 24 bits are written as 32 rather than as an empty picture.
    std::unique_ptr<offscreen_class> copy;
    // `copy` owns any 32-bit copy and keeps it alive until the function returns.
    const offscreen_class* source = image.bits_per_pixel() == 8 ? &image : &image_as_32_bits(image, copy);
    big_endian_writer out;
    // Every rect here holds h and w as 16-bit words, which is why sizes above 32767 are refused
    // first.
    out.word(0);
    out.rect(0, 0, h, w);
    out.word(0x0011);
    out.word(0x02FF);
    out.word(0x0C00);
    out.word(-2);
    out.word(0);
    out.long_word(0x00480000);
    out.long_word(0x00480000);
    out.rect(0, 0, h, w);
    out.zeros(4);
    out.word(0x0001);
    out.word(10);
    out.rect(0, 0, h, w);
    if (source->bits_per_pixel() == 8)
        write_indexed(*source, out, stream);
    else
        write_direct(*source, out, stream);
    // The closing word follows any pad byte the bitmap writer left unflushed.
    out.word(0x00FF);
    out.flush(stream);
}

void write_pict_chunk(stream_class& stream, const offscreen_class& image, int16_t tag, int32_t options)
{
    std::unique_ptr<offscreen_class> copy;
    // Every image goes through image_as_32_bits here, so even an 8-bit image is written as 32
    // bits.
    const offscreen_class& picture = image_as_32_bits(image, copy);
    if (options & write_text_mode) {
        // The text form writes a block from its bytes at once.
        memory_stream_class bytes;
        write_pict_header(picture, bytes);
        write_block_chunk(stream, chunk_picture, tag, bytes.length(), bytes.buffer, options);
        return;
    }
    counter_stream_class counter;
    // The counting pass must yield the same byte count as the real write below; both depend only
    // on the image.
    write_pict_header(picture, counter);
    write_chunk_header(stream, chunk_picture, tag, counter.count, options);
    write_pict_header(picture, stream);
}
