#pragma once
// The program's 256-colour palette: 15 greys, 120 hues at value 0.5, the
// same hues at value 1, white.

#include <cstdint>

#include "foundation/rgb.h"
#include "platform/palette_entry.h"

// 256 entries, each with alpha 255.
const palette_entry* standard_palette();
// The entry nearest the colour: by hue band when saturation and value are
// both at least 0.3, else by grey level.
int32_t nearest_palette_index(const rgb& colour);
