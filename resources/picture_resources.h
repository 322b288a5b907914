#pragma once
// The program's cursors and bitmaps, compiled from resources/pictures.txt.

#include <cstddef>
#include <cstdint>

// Pixels are characters of `rows` (width × height, top row first), each the
// index of its colour in `palette_keys`. A cursor's colours are fixed: '.'
// clear, '#' black, 'o' white.
struct picture_resource {
    enum kind_type : uint8_t { kind_cursor, kind_bitmap };

    uint8_t kind;
    uint16_t id;
    uint16_t width;
    uint16_t height;
    int16_t hot_x;  // cursors only
    int16_t hot_y;
    const char* palette_keys;
    const uint32_t* palette;  // 0xRRGGBB per key
    const char* rows;
};

// Sorted by kind, then id.
extern const picture_resource program_picture_resources[];
extern const std::size_t program_picture_resource_count;

// The picture of a kind and id, null when there is none.
const picture_resource* find_picture_resource(uint8_t kind, uint16_t id);
