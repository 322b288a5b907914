#pragma once
// What lights_probe reads back through the background, distant-light and
// fog interfaces, for the test that loads it to compare.

#include <cstdint>

struct lights_probe_values {
    float upper_color[3] = {};
    float lower_color[3] = {};
    int32_t texture = 0;  // upper hemisphere, layer 2
    float density = 0.0f;
    float size_x = 0.0f;
    int32_t horizontal_flip = 0;
    int32_t swap_axis = 0;
    int32_t light_count = 0;
    float intensity[10] = {};
    float direction[3] = {};  // light 3
    float bias = 0.0f;        // light 3, in percent
    float sky_light = 0.0f;
    float fog = 0.0f;
    float fog_color[3] = {};

    bool operator==(const lights_probe_values&) const = default;
};

// Function types of the module's entries.
class file_path_class;
class plugin_exporter_interface;
class scene_interface;
class zolve_interface;
using lights_probe_round_trip_function = int32_t (*)(scene_interface*, const file_path_class*, const file_path_class*);
using lights_probe_load_function = void (*)(scene_interface*, const file_path_class*, const file_path_class*);
using lights_probe_read_function = void (*)(scene_interface*, lights_probe_values*);
using lights_probe_write_data_function = void (*)(scene_interface*, int32_t light, int32_t key, const uint8_t*, int32_t);
using lights_probe_read_data_function = int32_t (*)(scene_interface*, int32_t light, int32_t key, uint8_t*, int32_t);
using lights_probe_progress_function = int32_t (*)(zolve_interface*, int32_t steps, void (*between)(int32_t));
using lights_probe_export_function = int32_t (*)(plugin_exporter_interface*);
