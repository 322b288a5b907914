#pragma once
// Shared glyphs of the modelling window's OpenGL drawing: point markers in
// the handle colours, the unit circles, a unit cube, the horizon and bitmap
// text. All follow the vertex emission rule (measuring mode).

#include <cstdint>

#include "foundation/rgb.h"

struct vec3;
struct vec4;
class ktwindow_class;

// Handles of selected points use the active colour; large markers are 5
// pixels instead of 3. Set around each group of handles.
inline uint8_t marker_active = 0;
inline uint8_t marker_large = 0;

// "Active Control Points", "Inactive Control Points" and "Background"; the
// views set them from the preferences.
struct marker_color_set {
    rgb active{0.0f, 0.0f, 0.0f};
    rgb inactive{1.0f, 0.25f, 0.25f};
    rgb background{1.0f, 1.0f, 1.0f};
};
inline marker_color_set marker_colors;

void draw_point_marker(const vec3& p, bool highlight);
void draw_point_marker4(const vec4& p, bool highlight);
void draw_unit_cube();
void draw_horizon();
// At the current raster position in the window's current font.
void draw_gl_char(ktwindow_class& window, char character);
// The window's own context keeps each glyph's list for the next paint.
void draw_gl_text(ktwindow_class& window, const char* text);
// The glyph lists kept for a context that is about to go.
void forget_gl_glyphs(struct gl_context* context);

// Sixteen points on the unit circle at i x pi/8: circle 0 in the yz plane
// (0, sin, cos), 1 in the xz plane (sin, 0, cos), 2 in the xy plane (sin, cos, 0).
const vec3* unit_circle(int32_t plane);
