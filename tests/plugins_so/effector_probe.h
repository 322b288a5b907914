#pragma once
// What the effector probe saw of the rendering it was handed, as the test
// reads it back from the module.

#include <cstdint>

struct effector_probe_report {
    int32_t begun = 0, processed = 0, ended = 0;
    int32_t width = 0, height = 0;
    int32_t light_count = 0;
    int32_t distant = 0, point = 0, spot = 0;  // lights of each kind
    float distant_w = -1.0f;                   // w of the distant light's position
    bool had_settings = false;
    bool aborted = false;  // abort_error surfaced from tick
};
