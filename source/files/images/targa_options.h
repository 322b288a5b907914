#pragma once
// The two program-wide Targa settings: they hold from the options dialog's
// OK to the end of the run (plug-ins read and set them too).

#include <cstdint>

struct targa_options {
    int32_t resolution = 0;  // 0: 16 bits a pixel, 1: 24, 2: 32
    bool compression = true;
};

targa_options& current_targa_options();
