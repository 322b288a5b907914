#include "render/scanline/scanline_sweep.h"

#include "render/scanline/scanline_converter_class.h"

void sweep_scanline_rows(scanline_converter_class&) {}
