#pragma once
// The figure's 3-D cursor: a world point that follows the pointer while the
// editing tools work, with its relative origin and its drawer.

#include <cstdint>

#include "foundation/vec3.h"
#include "scene/cursor_drawer.h"

class figure_class;

class cursor_class {
public:
    figure_class* figure;
    vec3 position;
    vec3 relative_origin;
    vec3 previous_relative_origin;
    vec3 last_shown_position;
    uint8_t tracking = 0;
    uint8_t origin_keys_at_last_report = 0;
    uint8_t large_cursor = 0;
    uint8_t relative = 0;
    cursor_drawer drawer;

    explicit cursor_class(figure_class* owner) : figure(owner) { drawer.figure = owner; }
    cursor_class(const cursor_class&) = delete;
    cursor_class& operator=(const cursor_class&) = delete;
};
