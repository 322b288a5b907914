#pragma once
// The Light dialog's spot preview: a small grey picture of a light's
// distribution seen from the side, the light at the top centre. What does not
// change with the light's values (the angle of each texel from the axis and
// the two attenuations) is worked out once, in the texel table; a render is
// then a lookup per pixel.

#include <cstdint>

#include "foundation/block_table.h"
#include "platform/ktoffscreen_class.h"
#include "platform/ktwindow_class.h"

// Entry i stands for a full cone angle of i x 180 / 255 degrees: 255 inside
// the cone (angle degrees), falling linearly to 0 over the softness width
// (a fraction of what lies between the cone and 180 degrees) outside it.
void light_falloff_table(float angle, float width, uint8_t out[256]);

class local_light_preview_class : public ktoffscreen_class {
public:
    // A child of the parent window that shows the picture at its top left.
    class preview_window_class : public ktwindow_class {
    public:
        preview_window_class(local_light_preview_class* owner, ktwindow_class* parent);
        // It may go first, with its parent's window: the owner forgets it.
        ~preview_window_class() override;
        void draw(ktgraphic_context_class* context, const rectangle& clip) override;

        local_light_preview_class* owner;
    };

    local_light_preview_class(int32_t width, int32_t height, ktwindow_class* parent);
    ~local_light_preview_class() override;

    // angle: the full cone angle in degrees (360 for a point light).
    void render(float angle, float edge_softness, bool quadratic);

    // Texel (row, column): angle from the axis in 90/255 degree, linear and
    // quadratic attenuation.
    const uint8_t* texel(int32_t row, int32_t column) const
    {
        return static_cast<const uint8_t*>(texels.block) + (static_cast<int64_t>(row) * texels.columns + column) * 3;
    }

    int32_t half = 0;
    block_table texels;
    preview_window_class* window = nullptr;  // null once it is gone

private:
    void build_texels();
};
