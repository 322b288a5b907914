#pragma once
// Draws the bitmap opcodes of version 1 and 2 pictures (PICT, big-endian)
// into 32-bit pixels and refuses everything it cannot draw, by status:
// 0 drawn; 1 QuickTime data; 2 a drawing opcode that is no bitmap; 3 a
// pattern or a masked bitmap; 7 an opcode outside the table; 8 a pack type
// it does not know; 9 a component size it does not know; -1 a head refused
// or a picture that ends inside its data; -2 no picture or no destination.
// Every read is bounded by the picture's length.

#include <cstdint>
#include <vector>

class pict_decoder_class {
public:
    static constexpr int32_t refused_version = 0x7fff;

    // Keeps the picture (not owned) and parses its head.
    pict_decoder_class(const uint8_t* picture, int32_t length);

    void size(int32_t& width, int32_t& height) const
    {
        width = frame_width_;
        height = frame_height_;
    }
    // `destination` is the frame's bottom-left pixel; `row_length` the bytes
    // from one row to the next lower one (negative for rows stored bottom-up).
    int32_t draw(uint8_t* destination, int32_t row_length);

    int32_t version = refused_version;

private:
    struct colour_entry {
        uint16_t value, red, green, blue;
    };
    struct bitmap {
        int32_t row_bytes = 0;
        bool pixel_map = false;
        int32_t top = 0, left = 0, rows = 0, width = 0;
        int32_t pack_type = 0, pixel_size = 1, component_count = 1, component_size = 1;
        std::vector<colour_entry> table;
        std::vector<const colour_entry*> entry_of;  // by index, at most 256
        int32_t destination_top = 0, destination_left = 0, destination_height = 0, destination_width = 0;
    };

    void read_head();
    int32_t next_opcode();
    int32_t act(int32_t opcode);
    int32_t skip_opcode_data(int32_t opcode);
    int32_t draw_bitmap(int32_t opcode);
    int32_t read_bitmap_head(int32_t opcode, bitmap& map);
    // One source row unpacked into `row` (row bytes long, zero-filled).
    void read_row(const bitmap& map, bool packed, int32_t pack_type, std::vector<uint8_t>& row);
    void unpack_bits(int32_t count, int32_t value_bytes, std::vector<uint8_t>& row);
    void put_row(const bitmap& map, int32_t source_row, const std::vector<uint8_t>& row);
    uint8_t* pixel(int32_t image_row, int32_t column) const;

    // Bounded reads: past the picture's end they throw `overrun`.
    struct overrun {};
    void need(int64_t n) const;
    uint8_t byte();
    int32_t word();  // signed 16 bits
    uint32_t word_unsigned() { return uint32_t(word()) & 0xFFFF; }
    int64_t long_word();
    void skip(int64_t n);

    const uint8_t* picture_;
    int64_t length_;
    int64_t position_ = 0;
    int32_t frame_top_ = 0, frame_left_ = 0, frame_width_ = 0, frame_height_ = 0;
    // Pixels the bitmaps may still draw: rows of one byte can each cover the
    // whole frame, and bitmaps repeat, so a small file could keep the reader busy for minutes.
    int64_t pixel_budget_ = 0;
    uint8_t* top_row_ = nullptr;
    int32_t row_length_ = 0;
};
