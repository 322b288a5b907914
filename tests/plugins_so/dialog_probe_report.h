#pragma once
// What dialog_probe reads back from its dialog after asking.

#include <cstdint>

struct dialog_probe_values {
    uint8_t check = 0;
    float colour[3] = {0, 0, 0};
    int32_t choice = -1;
    char text[64] = {};
};

// The entry point's type, found by name in the loaded module.
using dialog_probe_ask_function = bool (*)(class zolve_interface* root, int32_t id, dialog_probe_values* out);
