/*
 * Maps animation time to pixel positions for the motion window's panes and steps the zoom between
 * its allowed values. A positive zoom z draws z pixels per frame and a negative zoom -m packs m
 * frames into one pixel, so the values -1 and 0 are skipped by every step. `of` snapshots one
 * figure's settings, `px`, `pos` and `time_at` convert between frames and pixels,
 * `motion_zoom_step` picks the next zoom, and `format_motion_zoom` labels it.
 */
#include "toolwindows/motion/motion_time_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/keys.h"
#include "scene/figure_class.h"

motion_time_axis motion_time_axis::of(const figure_class* figure)
{
    motion_time_axis axis;
    if (!figure)
        return axis;
    axis.zoom = figure->settings.frame_scale;
    // A damaged document may hold the two values the axis never takes.
    if (axis.zoom == 0 || axis.zoom == -1)
        axis.zoom = 1;
    axis.leading = figure->animation_settings.leading_frames;
    axis.total = figure->animation_settings.total_frames;
    axis.trailing = figure->animation_settings.trailing_frames;
    axis.snap = figure->settings.byte_after_frame != 0;
    return axis;
}

int32_t motion_time_axis::px(int32_t k) const
{
    // Integer frames: zoom 4 makes 3 frames 12 pixels, and zoom -3 makes 7 frames 2 pixels because
    // the division truncates.
    return zoom > 0 ? k * zoom : k / -zoom;
}

int32_t motion_time_axis::pos(double t) const
{
    double x = zoom > 0 ? t * zoom : t / -zoom;
    return static_cast<int32_t>(std::round(x));
}

double motion_time_axis::time_at(int32_t d) const
{
    // The inverse of `pos`: at zoom -3 a 5-pixel offset is 15 frames, and at zoom 4 it is 1.25
    // frames, or 1 while snapping.
    double t = zoom > 0 ? static_cast<double>(d) / zoom : static_cast<double>(d) * -zoom;
    return snap ? std::round(t) : t;
}

int32_t motion_zoom_step(int32_t z, bool zoom_in, uint32_t modifiers)
{
    int32_t next;
    if (modifiers & modifier_shift) {
        next = 1;
    } else if (modifiers & (modifier_z | modifier_ctrl)) {
        if (zoom_in) {
            if (z > 0) {
                next = z * 2;
            } else {
                next = z / 2;
                if (next > -2)
                    next = 1;
            }
        } else {
            // Halving down from 2 or 3 reaches 1, and 1 jumps to -2 (two frames per pixel). From
            // -2 it doubles to -4.
            next = z >= 2 ? z / 2 : z == 1 ? -2 : z * 2;
        }
    } else if (zoom_in) {
        // Single steps cross from -2 directly to 1, so the invalid zooms -1 and 0 are never
        // produced.
        next = z == -2 ? 1 : z + 1;
    } else {
        next = z == 1 ? -2 : z - 1;
    }
    return std::clamp(next, -motion_zoom_limit, motion_zoom_limit);
}

void format_motion_zoom(char* buffer, int32_t size, int32_t z)
{
    if (z > 0)
        std::snprintf(buffer, static_cast<size_t>(size), "X %d", z);
    else
        std::snprintf(buffer, static_cast<size_t>(size), "1/%d", -z);
}
