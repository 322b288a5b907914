#pragma once
// The points of an outline contour as a plug-in gives them (quadratic, with
// on- and off-curve points as in font outlines), kept alternating by the
// scene interface until the contour ends as a closed line.

#include <cstdint>

#include "foundation/list_template.h"

class line_class;

struct contour_point {
    float x = 0.0f, y = 0.0f, z = 0.0f;  // millimetres
    uint8_t on_curve = 0;  // false: a quadratic control point
    uint8_t implied = 0;   // an on-curve point put halfway between two off-curve ones
};

class contour_builder {
public:
    explicit contour_builder(line_class* contour_line) : line(contour_line) {}

    list_template<contour_point> points;
    line_class* line;  // the line the contour becomes; the figure's session owns it
};
