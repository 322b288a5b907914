#pragma once
// Writes the own image format: the file head, then one record 131 of the
// image's size, announced channels and one block of float pixels.

#include "files/images/image_exporter_class.h"

class zolveimage_exporter_class final : public image_exporter_class {
public:
    using image_exporter_class::image_exporter_class;
    void write() override;
};
