#pragma once
// Writes the image as a Targa file of 16, 24 or 32 bits a pixel, run-length
// coded or not, as the program's Targa options say.

#include "files/images/image_exporter_class.h"

class targa_exporter_class final : public image_exporter_class {
public:
    using image_exporter_class::image_exporter_class;
    // The Targa Options dialog with the current options; OK keeps the
    // choice for the rest of the run, Cancel is abort_error.
    void options(window_handle* owner) override;
    void write() override;
};
