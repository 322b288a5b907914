#pragma once
// The figure's cached projection matrices of the four panes: a deep set and a
// flat set (depth squashed to 0), each matrix with its valid byte.

#include <cstdint>

#include "foundation/mat4.h"

struct pane_projection_cache {
    mat4 matrices[2][4];  // [flat][pane]
    uint8_t valid[2][4] = {};

    void clear()
    {
        for (auto& set : valid)
            for (uint8_t& v : set)
                v = 0;
    }
};
