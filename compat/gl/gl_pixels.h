#pragma once
// 32-bit blue-green-red-x pixels owned by someone else, as OpenGL sees a
// window's surface or a bitmap.

#include <cstdint>

struct gl_pixels {
    uint8_t* pixels = nullptr;  // the top row
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next below it (negative: bottom-up)
};

// A rectangle in OpenGL window coordinates: x, y of the bottom-left pixel.
struct gl_rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
