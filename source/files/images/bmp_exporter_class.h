#pragma once
// Writes the image as a 24-bit, bottom-up BMP file.

#include "files/images/image_exporter_class.h"

class bmp_exporter_class final : public image_exporter_class {
public:
    using image_exporter_class::image_exporter_class;
    void write() override;
};
