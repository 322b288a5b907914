#pragma once
// A logical palette: its list of colours.

#include "compat/gdi/gdi_object.h"

#include <vector>

struct gdi_palette : gdi_object {
    static constexpr gdi_kind object_kind = gdi_kind::palette;
    gdi_palette() : gdi_object(object_kind) {}
    std::vector<PALETTEENTRY> entries;
};
