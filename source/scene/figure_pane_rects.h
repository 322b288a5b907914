#pragma once
// The figure window's drawing rectangles as the model reads them: panes 0-3
// (3 the perspective pane) and 4 the whole drawing area, and the first view
// rectangle of the pane layout. The figure window keeps them up to date.

#include <cstdint>

#include "foundation/rectangle.h"

struct figure_pane_rects {
    static constexpr int32_t perspective_pane = 3;

    rectangle panes[5];
    rectangle first_view;

    // Outside 0-4: an absent rectangle.
    rectangle pane_rect(int32_t pane) const
    {
        if (pane < 0 || pane > 4) {
            rectangle none;
            none.set_absent();
            return none;
        }
        return panes[pane];
    }
};
