#pragma once
// The reference-counted image buffer: 4 bytes a pixel (blue, green, red,
// alpha). Only its size is here so far.

#include <cstdint>

#include "foundation/shared_object_class.h"

class offscreen_class : public shared_object_class {
public:
    int32_t width = 0;
    int32_t height = 0;

    offscreen_class() = default;
    offscreen_class(int32_t w, int32_t h) : width(w), height(h) {}
};
