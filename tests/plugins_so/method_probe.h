#pragma once
// What the rendering-method probe saw of the renderings it ran, as a test
// reads it back from the module.

#include <cstdint>

struct method_probe_report {
    int32_t made = 0;  // components its module made
    int32_t begun = 0, rendered = 0, ended = 0;
    int32_t width = 0, height = 0;              // the context's rendering size
    int32_t image_width = 0, image_height = 0;  // of the image it was handed
    int32_t light_count = -1;
    int32_t tint = -1;            // the first value of its settings; -1 without
    float eye[3] = {0, 0, 0};     // the camera interface's eye
    bool same_context = false;    // render was handed the context begin_rendering had
    bool had_scene = false;
};
