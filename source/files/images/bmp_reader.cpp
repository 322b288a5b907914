// The BMP reader: version 3, 4 and 5 headers, 1, 4, 8, 16, 24 and 32 bits a
// pixel, rows bottom-up or top-down, 8- and 4-bit run-length coding and the
// standard bit-field masks. Up to 8 bits the image is 8-bit with the file's
// table (1- and 4-bit indices widened to bytes); 16 bits become 32.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "files/images/image_file_size.h"
#include "files/images/little_endian.h"
#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

constexpr const char* bmp_file = "source/bmp";

struct bmp_head {
    int64_t width = 0;
    int64_t height = 0;  // made positive
    bool top_down = false;
    int32_t bits = 0;
    uint32_t compression = 0;
    uint32_t colours_used = 0;
    uint32_t masks[4] = {};  // red, green, blue, alpha for compression 3
    int64_t consumed = 0;    // bytes of file head, header and masks
    int64_t pixel_offset = 0;
};

bool masks_are(const bmp_head& head, uint32_t red, uint32_t green, uint32_t blue)
{
    return head.masks[0] == red && head.masks[1] == green && head.masks[2] == blue;
}

bmp_head read_head(stream_class& stream)
{
    uint8_t file_head[14];
    stream.read(14, file_head);
    if (le16(file_head) != 19778)
        throw zolve_error(414, bmp_file, __LINE__);
    bmp_head head;
    head.pixel_offset = le32(file_head + 10);

    uint8_t info[124] = {};
    stream.read(4, info);
    const uint32_t info_size = le32(info);
    // Other header sizes would leave the reader inside the header or beyond it.
    if (info_size != 40 && info_size != 108 && info_size != 124)
        throw zolve_error(417, bmp_file, __LINE__);
    stream.read(int32_t(info_size - 4), info + 4);
    head.width = int32_t(le32(info + 4));
    const int64_t height = int32_t(le32(info + 8));
    head.top_down = height < 0;
    head.height = height < 0 ? -height : height;
    head.bits = le16(info + 14);
    head.compression = le32(info + 16);
    head.colours_used = le32(info + 32);
    head.consumed = 14 + int64_t(info_size);
    if (head.compression == 3) {
        uint8_t* masks = info + 40;
        if (info_size == 40) {
            stream.read(12, masks);
            head.consumed += 12;
        }
        for (int i = 0; i < 4; ++i)
            head.masks[i] = le32(masks + 4 * i);
    }

    switch (head.bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        throw zolve_error(417, bmp_file, __LINE__);
    }
    const bool coding_fits = head.compression == 0 || (head.compression == 1 && head.bits == 8) ||
                             (head.compression == 2 && head.bits == 4) ||
                             (head.compression == 3 && head.bits == 16 &&
                              (masks_are(head, 0x7C00, 0x3E0, 0x1F) || masks_are(head, 0xF800, 0x7E0, 0x1F))) ||
                             (head.compression == 3 && head.bits == 32 && masks_are(head, 0xFF0000, 0xFF00, 0xFF));
    // Run-length files are bottom-up by definition.
    if (!coding_fits || (head.top_down && head.compression != 0 && head.compression != 3))
        throw zolve_error(417, bmp_file, __LINE__);
    check_file_image_size(head.width, head.height, bmp_file, __LINE__);
    return head;
}

// The table: at most 2^bits entries, however many the header claims.
std::vector<palette_entry> read_colour_table(stream_class& stream, bmp_head& head)
{
    std::vector<palette_entry> table(256);
    if (head.bits > 8)
        return table;
    const uint32_t most = 1u << head.bits;
    const uint32_t count = head.colours_used == 0 ? most : std::min(head.colours_used, most);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t quad[4];
        stream.read(4, quad);
        table[i] = {quad[3], quad[2], quad[1], quad[0]};
    }
    head.consumed += 4 * int64_t(count);
    return table;
}

// The pixels start at the header's offset, which may leave a gap.
void go_to_pixels(stream_class& stream, const bmp_head& head)
{
    if (head.pixel_offset < head.consumed)
        throw zolve_error(417, bmp_file, __LINE__);
    const int64_t gap = head.pixel_offset - head.consumed;
    const int32_t length = stream.length();
    if (length >= 0 && int64_t(stream.tell()) + gap > length)
        throw zolve_error(417, bmp_file, __LINE__);
    if (gap > 0)
        stream.skip(int32_t(gap));
}

int32_t image_bits(int32_t file_bits)
{
    return file_bits <= 8 ? 8 : file_bits == 24 ? 24 : 32;
}

// A field of n bits to 8, its top bits repeated below (c x 8 + c / 4 for 5
// bits), as the 16-bit Targa rule and other readers of these files do:
// c x 255 / 31 cut short left most pixels one level low.
uint8_t widen(uint32_t value, uint32_t mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    const uint32_t top = mask >> shift;
    int bits = 0;
    while (top >> bits)
        ++bits;
    const uint32_t field = (value & mask) >> shift;
    if (bits >= 8)
        return uint8_t(field >> (bits - 8));
    uint32_t repeated = 0;
    int filled = 0;
    for (; filled < 8; filled += bits)
        repeated = repeated << bits | field;
    return uint8_t(repeated >> (filled - 8));
}

// One file row into one image row.
void convert_row(const bmp_head& head, const uint8_t* in, uint8_t* out)
{
    const int64_t width = head.width;
    switch (head.bits) {
    case 1:
        for (int64_t x = 0; x < width; ++x)
            out[x] = in[x >> 3] >> (7 - (x & 7)) & 1;
        break;
    case 4:
        for (int64_t x = 0; x < width; ++x)
            out[x] = (x & 1) ? in[x >> 1] & 0xF : in[x >> 1] >> 4;
        break;
    case 8:
    case 24:
        std::memcpy(out, in, size_t(width * head.bits / 8));
        break;
    case 16: {
        const bool bit_fields = head.compression == 3;
        const uint32_t red = bit_fields ? head.masks[0] : 0x7C00, green = bit_fields ? head.masks[1] : 0x3E0;
        for (int64_t x = 0; x < width; ++x, out += 4) {
            const uint32_t v = le16(in + 2 * x);
            out[0] = widen(v, 0x1F);
            out[1] = widen(v, green);
            out[2] = widen(v, red);
            out[3] = 255;
        }
        break;
    }
    case 32:
        std::memcpy(out, in, size_t(width * 4));
        break;
    }
}

void read_plain_rows(stream_class& stream, const bmp_head& head, offscreen_class& image)
{
    const int64_t row_length = (head.width * head.bits + 31) / 32 * 4;
    std::vector<uint8_t> row(static_cast<size_t>(row_length));
    for (int64_t r = 0; r < head.height; ++r) {
        stream.read(int32_t(row_length), row.data());
        const int64_t y = head.top_down ? r : head.height - 1 - r;
        convert_row(head, row.data(), image.row_address(image.origin_y + int32_t(y)));
    }
}

// Run-length coded indices written at (file row, column), every write clipped
// to the image; decoding ends at the end of the picture or past the last row.
class rle_decoder {
public:
    rle_decoder(stream_class& stream, const bmp_head& head, offscreen_class& image)
        : stream_(stream), head_(head), image_(image)
    {}

    void decode()
    {
        const bool nibbles = head_.bits == 4;
        while (row_ < head_.height) {
            uint8_t pair[2];
            stream_.read(2, pair);
            if (pair[0] != 0) {
                for (int32_t i = 0; i < pair[0]; ++i)
                    put(nibbles ? ((i & 1) ? pair[1] & 0xF : pair[1] >> 4) : pair[1]);
                continue;
            }
            switch (pair[1]) {
            case 0:
                ++row_;
                column_ = 0;
                break;
            case 1:
                return;
            case 2: {
                uint8_t delta[2];
                stream_.read(2, delta);
                column_ += delta[0];
                row_ += delta[1];
                break;
            }
            default:
                literal(pair[1], nibbles);
                break;
            }
        }
    }

private:
    void literal(int32_t count, bool nibbles)
    {
        const int32_t bytes = nibbles ? (count + 1) / 2 : count;
        uint8_t values[256];
        stream_.read(bytes + (bytes & 1), values);
        for (int32_t i = 0; i < count; ++i)
            put(nibbles ? ((i & 1) ? values[i / 2] & 0xF : values[i / 2] >> 4) : values[i]);
    }
    void put(uint8_t value)
    {
        if (row_ < head_.height && column_ < head_.width)
            image_.row_address(image_.origin_y + int32_t(head_.height - 1 - row_))[column_] = value;
        ++column_;
    }

    stream_class& stream_;
    const bmp_head& head_;
    offscreen_class& image_;
    int64_t row_ = 0;
    int64_t column_ = 0;
};

}  // namespace

offscreen_class* offscreen_class::construct_from_stream(stream_class& stream)
{
    bmp_head head = read_head(stream);
    const std::vector<palette_entry> table = read_colour_table(stream, head);
    go_to_pixels(stream, head);
    if (head.compression == 0 || head.compression == 3) {
        // Refused before the image is made when the file cannot hold its rows.
        const int64_t needed = (head.width * head.bits + 31) / 32 * 4 * head.height;
        const int32_t length = stream.length();
        if (length >= 0 && needed > int64_t(length) - stream.tell())
            throw zolve_error(417, bmp_file, __LINE__);
    }
    std::unique_ptr<offscreen_class> image(new offscreen_class(int32_t(head.width), int32_t(head.height),
                                                               image_bits(head.bits), table.data()));
    if (head.compression == 1 || head.compression == 2) {
        rle_decoder decoder(stream, head, *image);
        if (head.compression == 1) {
            decoder.decode();
        } else {
            // A 4-bit picture that ends early keeps what was decoded.
            try {
                decoder.decode();
            } catch (const eof_error&) {
            }
        }
    } else {
        read_plain_rows(stream, head, *image);
    }
    return image.release();
}
