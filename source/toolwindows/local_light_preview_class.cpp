/*
 * Builds and draws the spot preview of the Light dialog. light_falloff_table turns a cone angle
 * and an edge softness into a 256-entry brightness table indexed by full cone angle. The
 * constructor fills the texel table once for the right half of the picture, with the light at row
 * 0, column 0. render then looks up each texel's angle in that table, scales it by one of the two
 * attenuations and mirrors the result into both halves of the offscreen. The preview window and
 * the offscreen each clear the other's pointer when destroyed, so either one may go first.
 */
#include "toolwindows/local_light_preview_class.h"

#include <algorithm>
#include <cmath>

#include "foundation/scalar_functions.h"
#include "foundation/vec3.h"
#include "platform/ktgraphic_context_class.h"

void light_falloff_table(float angle, float width, uint8_t out[256])
{
    const double a = angle;
    const double b = width;
    for (int i = 0; i < 256; ++i) {
        // t is entry i's full cone angle in degrees, from 0 at i = 0 up to 180 at i = 255. So a
        // cone of 180 degrees or more (360 for a point light) leaves every entry at 255, and the
        // division below never runs with a zero divisor.
        const double t = i * 0.7058823529411764;
        if (t <= a) {
            out[i] = 255;
            continue;
        }
        const double u = (t - a) / (180.0 - a);
        // Example: angle 60 and width 0.5. Entry 128 has t ≈ 90.35 and u ≈ 0.253, so it gets (1 −
        // 0.506) × 255 ≈ 126. Entry 170 has t = 120 and u = 0.5, which reaches the width and gives
        // 0. A width of 0 gives a hard edge.
        out[i] = b <= u ? 0 : static_cast<uint8_t>(round_half_away((1.0 - u / b) * 255.0));
    }
}

local_light_preview_class::preview_window_class::preview_window_class(local_light_preview_class* picture,
                                                                      ktwindow_class* parent)
    : ktwindow_class(0, parent), owner(picture)
{
}

// The owner's pointer is cleared so that its destructor and later code do not touch a window that
// is gone.
local_light_preview_class::preview_window_class::~preview_window_class()
{
    if (owner)
        owner->window = nullptr;
}

void local_light_preview_class::preview_window_class::draw(ktgraphic_context_class* context, const rectangle&)
{
    if (owner)
        context->draw_offscreen_at(*owner, 0, 0);
}

// half must be set before build_texels, which sizes the table as height × half; the window is made
// only when a parent is given.
local_light_preview_class::local_light_preview_class(int32_t width, int32_t height, ktwindow_class* parent)
    : ktoffscreen_class(width, height, 32, nullptr), half(width / 2)
{
    if (parent)
        window = new preview_window_class(this, parent);
    build_texels();
}

local_light_preview_class::~local_light_preview_class()
{
    if (window)
        window->owner = nullptr;
    free_block_field(texels);
}

namespace {

uint8_t byte_of(double v)
{
    return static_cast<uint8_t>(round_half_away(v));
}

}  // namespace

void local_light_preview_class::build_texels()
{
    texels.rows = height;
    texels.columns = half;
    texels.count = height * half;
    texels.capacity = texels.count;
    // The table holds three bytes per texel in row-major order, and the destructor frees it.
    texels.block = block_alloc(static_cast<size_t>(texels.count) * 3);
    auto* out = static_cast<uint8_t*>(texels.block);
    // A picture one pixel high or two wide has no second row or column to
    // divide by: its single row or column sits at the light.
    const double rows = std::max(height - 1, 1);
    const double columns = std::max(half - 1, 1);
    constexpr double quarter_turn = 1.5707963267948966;
    for (int32_t d = 0; d < height; ++d) {
        // e is the depth below the light and f the distance out from the axis, each scaled to
        // 0..1.
        const double e = d / rows;
        for (int32_t j = 0; j < half; ++j, out += 3) {
            if (d == 0 && j == 0) {
                // At the light itself both attenuations are at their cap.
                out[0] = 0;
                out[1] = 255;
                out[2] = 255;
                continue;
            }
            const double f = j / columns;
            const double l = safe_sqrt(static_cast<float>(e * e + f * f));
            // The angle is taken from the vertical axis, so row 0 lies at a quarter turn (255) and
            // column 0 lies on the axis (0).
            out[0] = j == 0 ? 0 : byte_of(std::acos(e / l) / quarter_turn * 255.0);
            const double g = 0.5 / l;
            // Both attenuations fall with 0.5 / l. For example, at l = 1 (the bottom row on the
            // axis) the linear byte is 0.0625 × 255 → 16 and the quadratic byte is 0.03125 × 255 →
            // 8. The linear byte saturates for l ≤ 1/16.
            out[1] = byte_of(std::min(g * 0.125, 1.0) * 255.0);
            out[2] = byte_of(std::min(g * g * 0.125, 1.0) * 255.0);
        }
    }
}

void local_light_preview_class::render(float angle, float edge_softness, bool quadratic)
{
    uint8_t falloff[256];
    // The texel angle is measured from the axis, so a cone of full angle 2α just reaches a texel
    // at angle α. That is why 90/255-degree texel units can index a table of 180/255-degree
    // entries directly.
    light_falloff_table(angle, 2.0f * edge_softness, falloff);
    const int attenuation = quadratic ? 2 : 1;
    for (int32_t i = 0; i < height; ++i) {
        for (int32_t j = 0; j < half; ++j) {
            const uint8_t* t = texel(i, j);
            // The shift lets an attenuation of 64 or more pass full brightness. For example, 255 ×
            // 16 >> 6 = 63 for the bottom-centre texel under linear attenuation, or 31 under
            // quadratic.
            const uint32_t v = std::min<uint32_t>((uint32_t{falloff[t[0]]} * t[attenuation]) >> 6, 255);
            // Column j goes to half − 1 ± j, mirroring the half-table about the centre column; for
            // j = 0 both targets are the same column. A null pixel address is skipped.
            for (int32_t x : {half + j - 1, half - j - 1}) {
                if (uint8_t* p = pixel_address(x + origin_x, i + origin_y)) {
                    p[0] = p[1] = p[2] = static_cast<uint8_t>(v);
                    p[3] = 0;
                }
            }
        }
    }
}
