#pragma once
// The packets of stored pictures: a header byte h, then one value standing for
// (h & 0x7f) + 1 equal pixels when the high bit is set, else h + 1 values.
// A value is a colour-table index (8-bit images) or four bytes alpha, red,
// green, blue (32-bit images); the pixels run from the top row down, each
// row left to right, and packets run across row ends.

class offscreen_class;
class stream_class;

// Writes the packets of an 8-bit or 32-bit image; other images write none.
// Writers run it into a counter stream first to learn the size.
void rle_encode_image(stream_class& target, const offscreen_class& image);
