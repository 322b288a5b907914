#pragma once
// What script_ask reads back after its dialog, and the windows it left shown.

#include <cstdint>

struct script_ask_values {
    bool answer = false;
    int32_t frames = -1;
    int32_t mode = -1;
    float colour[3] = {0, 0, 0};
    bool camera_shown = false, surface_shown = false, motion_shown = false, tool_box_shown = true;
};

// The entry point's type, found by name in the loaded module: shows the
// camera, surface and motion windows, hides the tool box, asks and reads back.
using script_ask_run_function = void (*)(class zolve_interface* root, script_ask_values* out);
