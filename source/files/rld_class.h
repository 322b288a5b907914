#pragma once
// Row target of the four-byte decoder: each finished row turned from alpha,
// red, green, blue into the image's blue, green, red, alpha and stored.

#include <cstdint>
#include <vector>

#include "platform/offscreen_class.h"

class rld_class {
public:
    explicit rld_class(offscreen_class& image) : image_(image), row_(size_t(image.width) * 4) {}

    uint8_t* row_buffer() { return row_.data(); }
    void row_done()
    {
        uint8_t* target = image_.row_address(image_.origin_y + y_++);
        const uint8_t* p = row_.data();
        for (int32_t x = 0; x < image_.width; ++x, p += 4, target += 4) {
            target[0] = p[3];
            target[1] = p[2];
            target[2] = p[1];
            target[3] = p[0];
        }
    }

private:
    offscreen_class& image_;
    std::vector<uint8_t> row_;
    int32_t y_ = 0;
};
