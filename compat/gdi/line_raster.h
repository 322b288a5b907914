#pragma once
// Lines in device coordinates with the pen of a context: one-pixel lines step
// from the start pixel and leave out the end pixel; wider pens draw the
// round-ended band around the line.

#include "compat/gdi/gdi_types.h"

class painter;
struct device_context;

void draw_pen_line(painter& p, device_context& dc, POINT from, POINT to);
// Whether the selected pen draws anything.
bool pen_draws(const device_context& dc);
