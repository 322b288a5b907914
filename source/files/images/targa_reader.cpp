/*
 * Reads Targa files of types 1, 2 and 3 (raw rows) and 9, 10 and 11 (packets) into a new 32-bit
 * image. read_targa parses the 18-byte head, skips the id, reads any colour map, checks the size
 * and that the bytes left could hold the pixels, and only then allocates. Rows go into targa_rows
 * either directly or through run_length_decoder_template_; each finished row is turned into 32-bit
 * pixels and placed from the top or from the bottom as the descriptor says.
 */
#include "files/images/targa_reader.h"

#include <cstring>
#include <memory>
#include <vector>

#include "files/images/image_file_size.h"
#include "files/images/little_endian.h"
#include "files/run_length_decoder_template.h"
#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "platform/offscreen_class.h"

namespace {

constexpr const char* targa_file = "source/targa";

uint32_t pixel_of_16(uint32_t v)
{
    // Five bits widen to eight by repeating their top bits: 31 gives 248 + 7 = 255, 16 gives 132,
    // 0 stays 0; bit 15 gives alpha 0xFF, else 0.
    auto widen = [](uint32_t c) { return c * 8 + c / 4; };
    return widen(v & 0x1F) | widen(v >> 5 & 0x1F) << 8 | widen(v >> 10 & 0x1F) << 16 | ((v & 0x8000) ? 0xFFu << 24 : 0);
}

// Row target of the decoder: file rows of value_bytes values turned into
// 32-bit image rows, in the file's row order.
class targa_rows {
public:
    targa_rows(offscreen_class& image, int32_t value_bytes, bool top_first, const std::vector<uint32_t>& map)
        : image_(image), value_bytes_(value_bytes), top_first_(top_first), map_(map),
          row_(size_t(image.width) * size_t(value_bytes))
    {}

    uint8_t* row_buffer() { return row_.data(); }
    void row_done()
    {
        // With rows stored bottom first and height 3, the first file row goes to image row 2, then
        // 1, then 0.
        const int32_t y = top_first_ ? rows_ : image_.height - 1 - rows_;
        ++rows_;
        uint32_t* out = reinterpret_cast<uint32_t*>(image_.row_address(image_.origin_y + y));
        const uint8_t* in = row_.data();
        for (int32_t x = 0; x < image_.width; ++x, in += value_bytes_)
            out[x] = pixel(in);
    }
    int32_t rows() const { return rows_; }

private:
    uint32_t pixel(const uint8_t* in) const
    {
        switch (value_bytes_) {
        case 1:
            // Without a map, one byte is grey with full alpha: 0x40 gives 0xFF404040.
            if (map_.empty())
                return in[0] * 0x010101u | 0xFF000000u;
            // An index past the map's end throws 417.
            if (in[0] >= map_.size())
                throw zolve_error(417, targa_file, __LINE__);
            return map_[in[0]];
        case 2:
            return pixel_of_16(le16(in));
        case 3:
            // Three bytes, lowest first, become 0xFFRRGGBB with full alpha.
            return in[0] | in[1] << 8 | in[2] << 16 | 0xFF000000u;
        default:
            return le32(in);
        }
    }

    offscreen_class& image_;
    const int32_t value_bytes_;
    const bool top_first_;
    // The map is held by reference, so the vector must outlive this object.
    const std::vector<uint32_t>& map_;
    std::vector<uint8_t> row_;
    int32_t rows_ = 0;
};

// The colour map belongs to this one reading.
std::vector<uint32_t> read_colour_map(stream_class& stream, int32_t length, int32_t entry_bits)
{
    std::vector<uint32_t> map;
    if (entry_bits != 15 && entry_bits != 16 && entry_bits != 24 && entry_bits != 32)
        throw zolve_error(417, targa_file, __LINE__);
    // Entry bytes: 15 and 16 bits take 2, 24 take 3, 32 take 4.
    const int32_t entry_bytes = (entry_bits + 1) / 8;
    // When the stream's length is known, the map's bytes are checked against what remains before
    // any memory is reserved.
    if (stream.length() >= 0 && int64_t(length) * entry_bytes > int64_t(stream.length()) - stream.tell())
        throw zolve_error(417, targa_file, __LINE__);
    map.reserve(size_t(length));
    for (int32_t i = 0; i < length; ++i) {
        uint8_t e[4];
        stream.read(entry_bytes, e);
        if (entry_bytes == 2)
            map.push_back(pixel_of_16(le16(e)));
        else if (entry_bytes == 3)
            map.push_back(e[0] | e[1] << 8 | e[2] << 16 | 0xFF000000u);
        else
            map.push_back(le32(e));
    }
    return map;
}

template <int value_bytes>
void decode_packets(stream_class& stream, targa_rows& rows, int32_t width, int32_t height, int64_t byte_limit)
{
    // The decoder reads at most byte_limit bytes and hands finished rows to `rows`.
    run_length_decoder_template_<value_bytes, targa_rows> decoder(rows, width, height);
    decoder.decode(stream, byte_limit);
}

}  // namespace

offscreen_class* read_targa(stream_class& stream)
{
    uint8_t head[18];
    stream.read(18, head);
    // The map length, width and height are little-endian 16-bit fields, so each is at most 65535.
    const int32_t id_length = head[0], map_type = head[1], image_type = head[2];
    const int32_t map_length = le16(head + 5), map_entry_bits = head[7];
    const int32_t width = le16(head + 12), height = le16(head + 14);
    const int32_t pixel_bits = head[16], descriptor = head[17];
    stream.skip(id_length);

    if (map_type != 0 && map_type != 1)
        throw zolve_error(417, targa_file, __LINE__);
    // Types 9 to 11 are the packet forms; types 1 to 3 store raw rows.
    const bool packets = image_type >= 9;
    if (image_type != 1 && image_type != 2 && image_type != 3 && image_type != 9 && image_type != 10 &&
        image_type != 11)
        throw zolve_error(417, targa_file, __LINE__);
    std::vector<uint32_t> map;
    // A map is read whenever the map type is 1, but only one-byte pixels look it up.
    if (map_type == 1)
        map = read_colour_map(stream, map_length, map_entry_bits);
    if (pixel_bits != 8 && pixel_bits != 15 && pixel_bits != 16 && pixel_bits != 24 && pixel_bits != 32)
        throw zolve_error(417, targa_file, __LINE__);
    check_file_image_size(width, height, targa_file, __LINE__);

    // Refused before the image is made when the bytes cannot hold its pixels
    // (a packet of 1 + value bytes stands for at most 128 pixels).
    const int32_t value_bytes = (pixel_bits + 1) / 8;
    const int64_t pixels = int64_t(width) * height;
    const int32_t file_length = stream.length();
    const int64_t left = file_length >= 0 ? int64_t(file_length) - stream.tell() : INT64_MAX;
    // Example: a packed 1000 x 1000 image of 3-byte values needs at least 7813 packets of 4 bytes,
    // 31252 bytes, while raw rows need 3000000; with an unknown stream length nothing is refused
    // here.
    if (packets ? (pixels + 127) / 128 * (1 + value_bytes) > left : pixels * value_bytes > left)
        throw zolve_error(417, targa_file, __LINE__);

    std::unique_ptr<offscreen_class> image(new offscreen_class(width, height, 32));
    targa_rows rows(*image, value_bytes, (descriptor & 0x20) != 0, map);
    if (packets) {
        // Packets stop at the last pixel: what follows is not the image's.
        switch (value_bytes) {
        case 1: decode_packets<1>(stream, rows, width, height, left); break;
        case 2: decode_packets<2>(stream, rows, width, height, left); break;
        case 3: decode_packets<3>(stream, rows, width, height, left); break;
        default: decode_packets<4>(stream, rows, width, height, left); break;
        }
        // A decoder that stops before the last row means the file ended early.
        if (rows.rows() < height)
            throw eof_error();
    } else {
        for (int32_t r = 0; r < height; ++r) {
            // A row is at most 65535 * 4 bytes, so its length fits in 32 bits.
            stream.read(width * value_bytes, rows.row_buffer());
            rows.row_done();
        }
    }
    return image.release();
}
