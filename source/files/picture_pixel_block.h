#pragma once
// Decoding the pixel block of a stored picture into a new image, the stream
// left at the block's end.

#include <cstdint>

class chunk_reader;
class offscreen_class;
class stream_class;
struct rectangle;

// The rect sizes the image. An empty rect, or one claiming more pixels than
// the block's bytes can code, is 417 (error_file) before anything is made.
// With a colour table (256 entries alpha, red, green, blue) the values are
// indices: a grey ramp gives an 8-bit image, any other table a 32-bit one.
offscreen_class* decode_picture_pixels(stream_class& stream, int32_t block_bytes, const rectangle& rect,
                                       const uint8_t* color_table, int32_t color_table_size, bool check_size,
                                       const char* error_file);

// The current chunk is the pixel block.
offscreen_class* read_picture_pixels(chunk_reader& reader, const rectangle& rect, const uint8_t* color_table,
                                     int32_t color_table_size, bool check_size);
