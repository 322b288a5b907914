#pragma once
// A rectangle in OpenGL window coordinates: x, y of the bottom-left pixel.

struct gl_rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
