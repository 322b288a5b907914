#pragma once
// The shadow maps of the scan-line method. Nothing turns the set on, so it
// stays disabled: recording and building return at once, and every light is
// fully visible.

#include <cstdint>

#include "foundation/vec3.h"

class meshes_class;
class renderer_class;
struct rendering_settings_record;

class shadow_map_set {
public:
    explicit shadow_map_set(const rendering_settings_record* setting = nullptr) : setting(setting) {}

    bool is_enabled() const { return enabled; }
    void begin_recording() {}
    void record_polygon(int32_t, const vec3*) {}
    void record_meshes(const meshes_class&) {}
    void end_recording() {}
    void build_maps(renderer_class&) {}
    // The share of the light that reaches the point: 1 for a light without a map.
    float visibility(int32_t, const vec3&) const { return 1.0f; }

    const rendering_settings_record* setting;
    bool enabled = false;
};
