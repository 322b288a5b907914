/*
 * Builds the standard palette once, on first use, in a function-local static table, and maps a
 * colour to its nearest entry after converting the colour to HSV.
 */
#include "platform/standard_palette.h"

#include <cmath>

namespace {

uint8_t palette_byte(float value)
{
    // Zero, negatives and NaN give 0, values above 1 clamp, and 0.5 rounds to 128.
    if (!(value > 0.0f))
        return 0;
    if (value > 1.0f)
        value = 1.0f;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

palette_entry hue_entry(float hue, float value)
{
    rgb c;
    c.set_rgb_from_hsv(hue, 1.0f, value);
    return {255, palette_byte(c.x), palette_byte(c.y), palette_byte(c.z)};
}

struct palette_table {
    palette_entry entries[256];
    palette_table()
    {
        // Greys 0, 17 and so on up to 238 fill indices 0 to 14, and index 255 is white.
        for (int i = 0; i < 15; ++i) {
            const auto grey = static_cast<uint8_t>(i * 17);
            entries[i] = {255, grey, grey, grey};
        }
        for (int j = 0; j < 120; ++j) {
            entries[15 + j] = hue_entry(static_cast<float>(j) * 0.008f, 0.5f);
            entries[135 + j] = hue_entry(static_cast<float>(j) * 0.008f, 1.0f);
        }
        entries[255] = {255, 255, 255, 255};
    }
};

}  // namespace

const palette_entry* standard_palette()
{
    static const palette_table table;
    return table.entries;
}

int32_t nearest_palette_index(const rgb& colour)
{
    rgb hsv;
    hsv.set_hsv_from_rgb(colour.x, colour.y, colour.z);
    const float hue = hsv.x, saturation = hsv.y, value = hsv.z;
    if (saturation >= 0.3f && value >= 0.3f) {
        // Hues just below 1 round up to 120: they stay in the last band.
        int32_t k = hue >= 0.0f && hue < 1.0f ? static_cast<int32_t>(hue * 120.0f + 0.5f) : 0;
        if (k > 119)
            k = 119;
        return value < 0.7f ? k + 15 : k + 135;
    }
    // Value 0.5 gives 8, grey 136. Value 1 gives 15, which is the index of the first hue, so it
    // becomes white at 255.
    const int32_t k = value > 0.0f ? static_cast<int32_t>(std::fmin(value, 1.0f) * 15.0f + 0.5f) : 0;
    return k == 15 ? 255 : k;
}
