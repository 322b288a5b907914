#pragma once
// Point operations of a line object: ironing pulls points towards their
// neighbours, smoothing gives them automatic linked handles, unsmoothing takes
// the handles away. Each works on the undeformed points of a skinned line.

#include <cstdint>

struct mat4;
class line_class;
class part_class;

// Which points take part: with selected_only, the selected ones; else, with a
// count of 0 or more, the indices among the first count entries of the list;
// with a negative count, every point.
struct line_point_filter {
    bool selected_only = false;
    int32_t count = -1;
    const int32_t* indices = nullptr;

    bool passes(const line_class& line, int32_t index) const;
};

void iron_line(line_class& line, const line_point_filter& filter);
void smooth_line(line_class& line, const line_point_filter& filter);
void unsmooth_line(line_class& line, const line_point_filter& filter);
// The same for every line of a surface part, in ring order.
void iron_surface_part(part_class& part, const line_point_filter& filter);
void smooth_surface_part(part_class& part, const line_point_filter& filter);
void unsmooth_surface_part(part_class& part, const line_point_filter& filter);

// Automatic handles of one point, worked out in world space.
void smooth_control_point(line_class& line, int32_t index, const mat4& world, const mat4& inverse_world);
