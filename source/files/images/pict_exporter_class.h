#pragma once
// Writes a PICT file: 512 zero bytes, then the picture.

#include "files/images/image_exporter_class.h"

class pict_exporter_class final : public image_exporter_class {
public:
    using image_exporter_class::image_exporter_class;
    void write() override;
};
