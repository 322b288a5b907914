#pragma once
// Writers that take 32-bit pixels: other images go through a 32-bit copy.

#include <memory>

#include "platform/offscreen_class.h"

inline const offscreen_class& image_as_32_bits(const offscreen_class& image, std::unique_ptr<offscreen_class>& copy)
{
    if (image.bits_per_pixel() == 32)
        return image;
    copy.reset(new offscreen_class(image.width, image.height, 32));
    copy->draw_from(image);
    return *copy;
}
