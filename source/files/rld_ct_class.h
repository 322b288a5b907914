#pragma once
// Row target of the one-byte decoder: colour-table indices straight into the
// rows of an 8-bit image.

#include <cstdint>

#include "platform/offscreen_class.h"

class rld_ct_class {
public:
    explicit rld_ct_class(offscreen_class& image) : image_(image) {}

    uint8_t* row_buffer() { return image_.row_address(image_.origin_y + row_); }
    void row_done() { ++row_; }

private:
    offscreen_class& image_;
    int32_t row_ = 0;
};
