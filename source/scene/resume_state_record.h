#pragma once
// What a stopped rendering keeps beside its tile list, so that it can resume.

#include <cstdint>

struct resume_state_record {
    int32_t further[2] = {0, 0};  // kept for the tile master, not interpreted here
    int32_t pass = 0;
    int32_t origin_x = 0;
    int32_t origin_y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool render_all = false;
};
