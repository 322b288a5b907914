/*
 * Decodes a PICT picture's bitmap and pixel-map opcodes into a 4-byte-per-pixel blue, green, red,
 * alpha buffer. The constructor reads the head, taking the frame rectangle and the version from
 * the first non-zero word, and refuses the picture on overrun. draw walks the opcodes: it skips
 * those it need not draw, stops with a status on the others, and sends bitmaps through
 * read_bitmap_head, read_row, unpack_bits and put_row. Every read goes through need, which throws
 * overrun past length_; draw turns that into -1, and read_row narrows length_ to a packed row's
 * count.
 */
#include "files/images/pict_decoder_class.h"

#include <algorithm>
#include <cstring>

namespace {

// Inclusive at both ends.
bool in(int32_t op, int32_t first, int32_t last)
{
    return op >= first && op <= last;
}

// Drawing opcodes that end the drawing with status 2 in both versions.
bool is_drawing(int32_t op)
{
    // Besides 0x20-0x21 and 0x28-0x2B, groups of five opcodes start every 8 from 0x30 to 0x88,
    // with the 0x68 group left to act's per-version tests.
    if (in(op, 0x20, 0x21) || in(op, 0x28, 0x2B))
        return true;
    for (int32_t base = 0x30; base <= 0x88; base += 8) {
        if (base == 0x68)
            continue;
        if (in(op, base, base + 4))
            return true;
    }
    return false;
}

// Opcodes of the version-1 table.
bool in_version_1_table(int32_t op)
{
    // A version-1 opcode outside this list stops drawing with status 7.
    if (in(op, 0x00, 0x11) || in(op, 0x20, 0x23) || in(op, 0x28, 0x2B) || op == 0x90 || op == 0x91 ||
        op == 0x98 || op == 0x99 || op == 0xA0 || op == 0xA1 || op == 0xFF)
        return true;
    for (int32_t base = 0x30; base <= 0x88; base += 8)
        if (in(op, base, base + 4))
            return true;
    return false;
}

}  // namespace

// A null picture gives length 0, and a negative length is taken as 0.
pict_decoder_class::pict_decoder_class(const uint8_t* picture, int32_t length)
    : picture_(picture), length_(picture ? std::max(length, 0) : 0)
{
    if (!picture_)
        return;
    try {
        read_head();
    } catch (const overrun&) {
        version = refused_version;
    }
    // A refused head zeroes the frame, so nothing is sized from it.
    if (version == refused_version)
        frame_width_ = frame_height_ = 0;
}

void pict_decoder_class::need(int64_t n) const
{
    // Written as n > length_ - position_ so a huge n cannot overflow the sum; a negative n, as
    // from a length word below 2, is refused too.
    if (n < 0 || n > length_ - position_)
        throw overrun();
}
uint8_t pict_decoder_class::byte()
{
    need(1);
    return picture_[position_++];
}
int32_t pict_decoder_class::word()
{
    need(2);
    // Big-endian and sign-extended: bytes FF FE give -2.
    const int32_t v = int16_t(uint16_t(picture_[position_] << 8 | picture_[position_ + 1]));
    position_ += 2;
    return v;
}
int64_t pict_decoder_class::long_word()
{
    // Two unsigned big-endian words, high first: 00 01 00 02 gives 0x10002.
    const int64_t high = word_unsigned();
    return high << 16 | word_unsigned();
}
void pict_decoder_class::skip(int64_t n)
{
    need(n);
    position_ += n;
}

void pict_decoder_class::read_head()
{
    // After the first word, the frame is read as top, left, bottom, right and kept as top, left,
    // height and width.
    skip(2);
    frame_top_ = word();
    frame_left_ = word();
    frame_height_ = word() - frame_top_;
    frame_width_ = word() - frame_left_;
    int32_t first;
    // Zero words before the version opcode are passed over.
    do
        first = int32_t(word_unsigned());
    while (first == 0);
    // Word 0x1101 gives version 1 and 0x1100 version 0; both then read opcodes a byte at a time.
    if (first == 0x1101 || first == 0x1100) {
        version = first == 0x1101 ? 1 : 0;
        return;
    }
    // Otherwise only 0x0011 followed by the long 0x02FF0C00 starts a header; anything else returns
    // with version unchanged.
    if (first != 0x0011 || long_word() != 0x02FF0C00)
        return;
    const int32_t header_version = word();
    skip(2);
    // -2 carries an integer rectangle that replaces the frame only when both sides are non-zero.
    if (header_version == -2) {
        skip(8);
        const int32_t top = word(), left = word(), bottom = word(), right = word();
        if (bottom - top != 0 && right - left != 0) {
            frame_top_ = top;
            frame_left_ = left;
            frame_height_ = bottom - top;
            frame_width_ = right - left;
        }
    } else if (header_version == -1) {
        int64_t fixed[4];
        for (int64_t& f : fixed)
            f = int32_t(uint32_t(long_word()));
        if (fixed[2] - fixed[0] > 0xffff && fixed[3] - fixed[1] > 0xffff) {
            frame_left_ = int32_t(fixed[0] >> 16);
            frame_top_ = int32_t(fixed[1] >> 16);
            frame_width_ = int32_t((fixed[2] - fixed[0]) >> 16);
            frame_height_ = int32_t((fixed[3] - fixed[1]) >> 16);
        }
    } else {
        return;
    }
    skip(4);
    // The version is set only after the whole header was read; an overrun before this is refused
    // by the constructor's catch.
    version = header_version;
}

int32_t pict_decoder_class::draw(uint8_t* destination, int32_t row_length)
{
    // -2 for no picture or no buffer, -1 for a version outside -2 to 1.
    if (!picture_ || !destination)
        return -2;
    if (version < -2 || version > 1)
        return -1;
    row_length_ = row_length;
    // At most 16 frames' worth of pixels plus 2^20 may be drawn, which bounds repeated bitmaps:
    // 100×100 allows 160000 + 1048576.
    pixel_budget_ = 16 * int64_t(frame_width_) * frame_height_ + (int64_t(1) << 20);
    // destination is taken as the start of the frame's last row: height 3 and row_length 400 put
    // row 0 at destination - 800 and row 2 at destination.
    top_row_ = destination - int64_t(frame_height_ - 1) * row_length;
    try {
        while (position_ < length_) {
            const int32_t opcode = next_opcode();
            if (opcode == 0xFF)
                return 0;
            const int32_t status = act(opcode);
            if (status != 0)
                return status;
            // Version-2 opcodes are word-aligned, so position rounds up to even after each (13 to
            // 14) without passing the end.
            if (version < 0)
                position_ = std::min(length_, (position_ + 1) & ~int64_t(1));
        }
    } catch (const overrun&) {
        // A picture whose data run past its end draws nothing sound.
        return -1;
    }
    return 0;
}

int32_t pict_decoder_class::next_opcode()
{
    // Version-2 opcodes are words, the others bytes.
    return version < 0 ? int32_t(word_unsigned()) : byte();
}

int32_t pict_decoder_class::act(int32_t op)
{
    const bool two = version < 0;
    // Bitmap opcodes draw; the returns of 3, 2, 1 and 7 below stop draw with that status, and 0
    // from skipping lets it go on.
    if (op == 0x90 || op == 0x98 || (two && op == 0x9A))
        return draw_bitmap(op);
    if (op == 0x91 || op == 0x99 || op == 0x9B || (two && in(op, 0x12, 0x14)))
        return 3;
    if (is_drawing(op))
        return 2;
    if (two && (in(op, 0x75, 0x77) || in(op, 0x85, 0x87) || in(op, 0x8D, 0x8F)))
        return 2;
    if (!two && in(op, 0x68, 0x6C))
        return 2;
    if (op == 0x8200 || op == 0x8201)
        return 1;
    // In version 2, 0x8202 to 0xFFFE stop with 7; in version 1, any opcode missing from its table
    // does.
    if ((two && in(op, 0x8202, 0xFFFE)) || (!two && !in_version_1_table(op)))
        return 7;
    return skip_opcode_data(op);
}

int32_t pict_decoder_class::skip_opcode_data(int32_t op)
{
    // Data sizes of opcodes below 0x30: -1 subtracts 2 because the region's size word counts
    // itself, and -2 skips exactly the word's value.
    static const int8_t fixed[0x30] = {
        0, -1, 8, 2, 1,  2,  4,  4,  2, 8, 8, 4, 4,  2,  4,  4,   // 0x00-0x0F (-1: region)
        8, 2,  0, 0, 0,  2,  2,  0,  0, 0, 6, 6, 0,  6,  0,  6,   // 0x10-0x1F
        8, 4,  6, 2, -2, -2, -2, -2, 0, 0, 0, 0, -2, -2, -2, -2,  // 0x20-0x2F (-2: length word)
    };
    // In version 1, 0x11 carries a single byte.
    if (op == 0x11 && version >= 0)
        skip(1);
    else if (op < 0x30)
        fixed[op] == -1   ? skip(word_unsigned() - 2)
        : fixed[op] == -2 ? skip(word_unsigned())
                          : skip(fixed[op]);
    else if (op < 0x60)
        skip((op & 0x0F) < 8 ? 8 : 0);
    else if (op < 0x70)
        skip((op & 0x0F) < 8 ? 12 : 4);
    else if (op < 0x90)
        skip((op & 0x0F) < 8 ? word_unsigned() - 2 : 0);  // polygons and regions
    else if (in(op, 0x92, 0x97) || in(op, 0x9C, 0x9F) || in(op, 0xA2, 0xAF))
        skip(word_unsigned());
    else if (op == 0xA0)
        skip(2);
    else if (op == 0xA1) {
        skip(2);
        skip(word_unsigned());
    } else if (in(op, 0xB0, 0xCF) || in(op, 0x8000, 0x80FF))
        ;
    else if (in(op, 0xD0, 0xFE) || in(op, 0x8100, 0x81FF) || op == 0xFFFF)
        skip(long_word());
    else if (op == 0x0C00)
        skip(24);
    else if (in(op, 0x100, 0x7FFF))
        skip(2 * (op >> 8));
    return 0;
}

int32_t pict_decoder_class::read_bitmap_head(int32_t op, bitmap& map)
{
    // 0x9A has four more bytes before the row-bytes word.
    if (op == 0x9A)
        skip(4);
    map.row_bytes = int32_t(word_unsigned());
    // The high bit of row bytes marks a pixel map and is then cleared: 0x8050 gives a pixel map
    // with 80 row bytes.
    map.pixel_map = op == 0x9A || (map.row_bytes & 0x8000) != 0;
    map.row_bytes &= 0x7FFF;
    map.top = word();
    map.left = word();
    map.rows = word() - map.top;
    map.width = word() - map.left;
    if (map.pixel_map) {
        skip(2);
        map.pack_type = word();
        skip(4 + 8 + 2);
        map.pixel_size = word();
        map.component_count = word();
        map.component_size = word();
        skip(12);
        if (op != 0x9A) {
            skip(6);
            // The count word holds entries minus one; need checks that every 8-byte entry is
            // present before resizing, so a large count cannot allocate past the data.
            const int32_t entries = int32_t(word_unsigned()) + 1;
            need(int64_t(entries) * 8);
            map.table.resize(size_t(entries));
            for (colour_entry& e : map.table)
                e = {uint16_t(word()), uint16_t(word()), uint16_t(word()), uint16_t(word())};
        }
    }
    skip(8);
    map.destination_top = word();
    map.destination_left = word();
    map.destination_height = word() - map.destination_top;
    map.destination_width = word() - map.destination_left;
    skip(2);
    return 0;
}

int32_t pict_decoder_class::draw_bitmap(int32_t op)
{
    bitmap map;
    read_bitmap_head(op, map);
    if (map.rows <= 0 || map.width <= 0 || map.row_bytes == 0)
        return 0;
    bool packed;
    int32_t pack_type = map.pack_type;
    if (!map.pixel_map) {
        // Plain bitmaps are packed only under 0x98 with at least 8 row bytes.
        packed = op == 0x98 && map.row_bytes >= 8;
    } else {
        // Pack type 0 defaults by depth: 16 bits to 3, 32 bits to 4, and others to 0, which still
        // unpacks as byte runs when rows have 8 bytes or more.
        if (pack_type == 0)
            pack_type = map.pixel_size == 16 ? 3 : map.pixel_size == 32 ? 4 : 0;
        // Types 2 and above 4 return 8; an indexed map whose component size is not 1, 2, 4 or 8
        // returns 9.
        if (pack_type == 2 || pack_type > 4)
            return 8;
        if (map.pixel_size <= 8 && map.component_size != 1 && map.component_size != 2 &&
            map.component_size != 4 && map.component_size != 8)
            return 9;
        packed = map.row_bytes >= 8 && pack_type != 1;
    }
    // Each index's entry found once: a search per pixel through a table of
    // 65536 entries would take hours over a large picture.
    const size_t indices = std::min<size_t>(map.table.size(), 256);
    map.entry_of.resize(indices);
    std::vector<bool> found(indices);
    for (size_t i = 0; i < indices; ++i) {
        map.entry_of[i] = &map.table[i];
        found[i] = map.table[i].value == i;
    }
    for (const colour_entry& other : map.table)
        if (other.value < indices && !found[other.value]) {
            map.entry_of[other.value] = &other;
            found[other.value] = true;
        }
    std::vector<uint8_t> row;
    for (int32_t r = 0; r < map.rows; ++r) {
        // Row within the frame: destination_top 20, frame_top_ 10 and r 3 give row 13.
        const int32_t image_row = map.destination_top - frame_top_ + r;
        if (r >= map.destination_height || image_row < 0 || image_row >= frame_height_) {
            // Rows that draw nothing are passed over, not unpacked.
            skip(packed ? (map.row_bytes > 250 ? word_unsigned() : byte()) : map.row_bytes);
            continue;
        }
        // Each drawn row charges its width, capped at the frame width, to the budget; going below
        // 0 ends drawing with -1.
        pixel_budget_ -= std::min(map.width, frame_width_);
        if (pixel_budget_ < 0)
            return -1;
        read_row(map, packed, pack_type, row);
        put_row(map, r, row);
    }
    return 0;
}

void pict_decoder_class::read_row(const bitmap& map, bool packed, int32_t pack_type,
                                  std::vector<uint8_t>& row)
{
    // Room for the widest reading of the row; what the data leave out is 0.
    const int64_t widest = std::max<int64_t>(map.row_bytes, int64_t(map.width) * 4);
    row.assign(size_t(widest), 0);
    if (!packed) {
        need(map.row_bytes);
        std::memcpy(row.data(), picture_ + position_, size_t(map.row_bytes));
        position_ += map.row_bytes;
        return;
    }
    // Packed rows start with their byte count: a word when rows exceed 250 bytes, else a byte.
    const int32_t count = map.row_bytes > 250 ? int32_t(word_unsigned()) : byte();
    need(count);
    const int64_t end = position_ + count;
    const int64_t saved_length = length_;
    length_ = end;  // the runs may not read past their count
    try {
        // Pack type 3 repeats 2-byte values; every other type works on single bytes.
        unpack_bits(count, pack_type == 3 ? 2 : 1, row);
    } catch (...) {
        // The full length is restored before rethrowing, so draw's catch sees the real picture
        // length.
        length_ = saved_length;
        throw;
    }
    length_ = saved_length;
    // position_ moves to the count's end, whatever the runs consumed.
    position_ = end;
}

void pict_decoder_class::unpack_bits(int32_t, int32_t value_bytes, std::vector<uint8_t>& row)
{
    // Values past the row's length are dropped.
    const size_t limit = size_t(std::min<int64_t>(int64_t(row.size()), 0x7FFFFFFF));
    size_t out = 0;
    while (position_ < length_) {
        // A flag c of 0 or more copies c+1 values; a negative c repeats the next value 1 - c
        // times, so 0xFE repeats it 3 times. A -128 flag is passed over and the next byte read as
        // the flag.
        int32_t c = int8_t(byte());
        if (c == -128)
            c = int8_t(byte());
        if (c >= 0) {
            const int64_t n = int64_t(c + 1) * value_bytes;
            need(n);
            for (int64_t i = 0; i < n; ++i, ++out)
                if (out < limit)
                    row[out] = picture_[position_ + i];
            position_ += n;
        } else {
            need(value_bytes);
            for (int32_t k = 0; k < 1 - c; ++k)
                for (int32_t i = 0; i < value_bytes; ++i, ++out)
                    if (out < limit)
                        row[out] = picture_[position_ + i];
            position_ += value_bytes;
        }
    }
}

uint8_t* pict_decoder_class::pixel(int32_t image_row, int32_t column) const
{
    // Null outside the frame, so put drops pixels that fall off it.
    if (image_row < 0 || image_row >= frame_height_ || column < 0 || column >= frame_width_)
        return nullptr;
    return top_row_ + int64_t(image_row) * row_length_ + int64_t(column) * 4;
}

void pict_decoder_class::put_row(const bitmap& map, int32_t r, const std::vector<uint8_t>& row)
{
    if (r >= map.destination_height)
        return;
    const int32_t image_row = map.destination_top - frame_top_ + r;
    const int32_t first_column = map.destination_left - frame_left_;
    // Columns are bounded by the source width, the destination width and the frame's room right of
    // first_column; each loop starts at -first_column to skip columns left of the frame.
    const int32_t columns = std::min({map.width, map.destination_width, frame_width_ - first_column});
    auto put = [&](int32_t c, uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha) {
        if (uint8_t* p = pixel(image_row, first_column + c)) {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
            p[3] = alpha;
        }
    };
    if (!map.pixel_map) {
        for (int32_t c = std::max(0, -first_column); c < columns && c / 8 < int32_t(row.size()); ++c) {
            // One bit per pixel, most significant first; a set bit is black and a clear one white,
            // alpha 0.
            const uint8_t v = (row[size_t(c / 8)] >> (7 - c % 8) & 1) ? 0 : 255;
            put(c, v, v, v, 0);
        }
        return;
    }
    if (map.pixel_size <= 8) {
        const int32_t bits = map.component_size;
        const int32_t last = int32_t(map.table.size()) - 1;
        for (int32_t c = std::max(0, -first_column); c < columns; ++c) {
            const int64_t bit = int64_t(c) * bits;
            // Index of pixel c at `bits` bits each, most significant first: bits 4 and c 3 give
            // bit 12, byte 1, shift 0, the low nibble.
            int32_t index = row[size_t(bit / 8)] >> (8 - bits - bit % 8) & ((1 << bits) - 1);
            // An empty table draws black.
            if (last < 0) {
                put(c, 0, 0, 0, 0);
                continue;
            }
            // Indices past the table take its last entry, and each 16-bit channel keeps its high
            // byte.
            const colour_entry* e = map.entry_of[size_t(std::min(index, last))];
            put(c, uint8_t(e->blue >> 8), uint8_t(e->green >> 8), uint8_t(e->red >> 8), 0);
        }
    } else if (map.pixel_size == 16) {
        // 5-bit channels widen to 8 bits by repeating their top bits: 31 gives 248 + 7 = 255, 16
        // gives 132.
        auto widen = [](uint32_t c) { return uint8_t(c * 8 + c / 4); };
        for (int32_t c = std::max(0, -first_column); c < columns; ++c) {
            const uint32_t v = uint32_t(row[size_t(c) * 2] << 8 | row[size_t(c) * 2 + 1]);
            // Big-endian 16-bit pixels: blue in bits 0 to 4, green 5 to 9, red 10 to 14, and bit
            // 15 sets alpha to 255.
            put(c, widen(v & 0x1F), widen(v >> 5 & 0x1F), widen(v >> 10 & 0x1F), (v & 0x8000) ? 255 : 0);
        }
    } else {
        // Direct pixels arrive as planes of width bytes each: with four components alpha comes
        // first, then red, green and blue; with three, only red, green and blue, and alpha is 0.
        const bool alpha_plane = map.component_count == 4;
        const size_t w = size_t(map.width);
        const size_t red_plane = alpha_plane ? w : 0;
        for (int32_t c = std::max(0, -first_column); c < columns; ++c) {
            const size_t x = size_t(c);
            put(c, row[red_plane + 2 * w + x], row[red_plane + w + x], row[red_plane + x],
                alpha_plane ? row[x] : 0);
        }
    }
}
