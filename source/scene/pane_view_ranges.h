#pragma once
// The pane fields of the figure that the modelling window writes.

#include <cstdint>

#include "foundation/point.h"
#include "foundation/rectangle.h"

struct pane_view_ranges {
    struct orthographic_pane {
        rectangle pixels{0, 0, 0, 0};
        float range[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // model range left, top, right, bottom
        float scale[2] = {0.0f, 0.0f};
        float offset[2] = {0.0f, 0.0f};
    };

    orthographic_pane panes[3];
    rectangle perspective_pixels{0, 0, 0, 0};
    point divider{0, 0};  // the divider in window pixels
    uint8_t view_offset_on = 0;
    int32_t view_offset[3] = {0, 0, 0};
};
