#pragma once
// The figure's modelling settings (document record 61): units, local frame,
// grid and snap flags, the pane divider, the current frame and default radii.

#include <cstdint>

#include "foundation/mat4.h"
#include "foundation/point.h"
#include "foundation/undefined_value.h"
#include "foundation/vec3.h"
#include "scene/unit_record.h"

class figure_class;
class part_class;

// The divider's relative point runs from 0 to this on each axis.
inline constexpr int32_t divider_range = 0x7fff;
inline constexpr int32_t divider_middle = 0x3fff;

struct figure_settings_record {
    figure_class* figure = nullptr;
    part_class* local_part = nullptr;  // "local_part": the part whose frame is the local frame
    mat4 local_transformation;         // "local_transformation"
    unit_record units[2];              // 0: the figure's unit; 1: saved while in a local frame
    int32_t scale_divisor = 1;
    vec3 spos;    // "spos"
    vec3 center;  // "center"
    uint8_t snap = 1;
    uint8_t ruler = 1;
    uint8_t grid = 0;
    uint8_t flag_after_grid = 0;
    uint8_t show_template = 1;  // "template"
    uint8_t flags_after_template[2] = {0, 0};
    point divider{divider_middle, divider_middle};
    uint8_t byte_after_divider = 0;
    float float_after_divider = undefined_float;
    int32_t frame_scale = 1;            // "frame_scale"
    float current_frame = 0.0f;         // "current_frame"
    uint8_t current_frame_is_good = 0;  // "current_frame_is_good": the animation mode
    uint8_t byte_after_frame = 1;
    uint8_t auto_keying = 0;
    int32_t elapsed_time = 0;  // "elapsed_time", milliseconds
    float default_disk_radius = 200.0f;
    float default_sphere_radius = 200.0f;
    float default_light_radius = 200.0f;
    float default_bevel_radius = 200.0f;
    float marker_size = 1.0f;
    // Four switches of the modelling window that the scene information keeps
    // as its bits 0x80000, 0x100000, 0x200000 and 0x400000, a set bit being a
    // switch that is on (0x200000 is stored inverted), and a further value it
    // reads; both restored unchanged, their use is the window's.
    uint32_t modelling_window_switches = 0;
    float further_scene_value = 0.0f;

    figure_settings_record() { units[1].scale1000 = 1000; }
};
