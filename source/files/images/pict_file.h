#pragma once
// PICT pictures as files and inside documents (the bare picture, big-endian).

#include <cstdint>
#include <vector>

class offscreen_class;
class stream_class;

// A picture of `length` bytes from the stream: a new 32-bit image, or null
// when the decoder refuses it (there is no other decoder to hand it to) or
// its frame holds far more pixels than its bytes could draw.
// With check_size the picture's stated size goes through check_image_size
// (943 when too large) before anything is allocated for it.
offscreen_class* read_pict(stream_class& stream, int32_t length, bool check_size = false);

// The bare version-2 picture of an 8- or 32-bit image; 16- and 24-bit images
// go as a 32-bit copy. 943 before a byte is written when the picture cannot
// hold the size.
void write_pict_header(const offscreen_class& image, stream_class& stream);

// PackBits of a row of at least 8 bytes (one literal run when packing would
// make a row of at most 128 bytes longer).
std::vector<uint8_t> pack_bits(const std::vector<uint8_t>& row);

// The picture's second copy in a chunk of kind 11 with the tag, for other
// readers (an 8-bit image goes as 32 bits).
void write_pict_chunk(stream_class& stream, const offscreen_class& image, int16_t tag, int32_t options);
