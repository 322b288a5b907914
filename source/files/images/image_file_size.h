#pragma once
// The one check every image made from file data passes before its memory is
// asked for: sizes from a file are not to be trusted.

#include <cstdint>

// Width and height 1-32767 and at most 2^28 pixels, in 64 bits: 417 at the
// location for a size below 1, 943 "Image is too large." above.
void check_file_image_size(int64_t width, int64_t height, const char* error_file, int32_t line);
