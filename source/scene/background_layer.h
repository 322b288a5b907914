#pragma once
// One of the five layers of a background hemisphere.

#include <cstdint>

#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/shared_pointer_template.h"
#include "platform/offscreen_class.h"

struct background_layer {
    int32_t texture = 0;  // 0 none, 1 cloud, 2 ocean, 3 marble, 4 spotted, 5 check, 6 haze, 7 picture
    rgb color{1.0f, 1.0f, 1.0f};
    shared_pointer_template<offscreen_class> image;  // kept only for kind 7
    rectangle area{0, 0, -1, -1};
    int32_t flags = 0;  // bit 0 horizontal flip, bit 1 vertical flip, bit 2 swap axis
    float mapping = 1.0f;
    float density = 1.0f;
    float size_x = 1.0f;
    float size_Z = 1.0f;
    float phase = 0.0f;

    // A kind other than 7 (picture) drops the layer's picture.
    void set_texture(int32_t kind)
    {
        texture = kind;
        if (kind != 7)
            image.release();
    }

    // Picture released, words and factors back to their defaults.
    void reset() { *this = background_layer(); }
};
