/*
 * Default values for the figure's animation record: 300 frames at 30 frames per second, a step of
 * 1 frame, and start and end frames of -1.
 */
#pragma once
// The figure's animation settings (document record "sequence").

#include <cstdint>

struct animation_settings_record {
    int32_t sequence = 0;
    int32_t leading_frames = 0;
    int32_t total_frames = 300;
    int32_t trailing_frames = 0;
    float step_frames = 1.0f;
    int32_t start_frame = -1;
    int32_t end_frame = -1;
    int32_t frame_rate = 30;
    int32_t interlace = 0;
    uint8_t object_movie = 0;
    uint32_t rows = 5;
    uint8_t drop_frame = 0;
    uint8_t auto_scaling = 1;
    uint8_t reserved = 1;
};
