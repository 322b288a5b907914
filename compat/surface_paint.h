#pragma once
// The few fills the platform draws itself (frames, scroll bars), clipped to the surface.

#include "compat/pixel_surface.h"
#include "compat/win_rect.h"

void fill_surface_rect(const pixel_surface& surface, const RECT& rect, uint32_t colour);
// A raised (or sunken) button face with one-pixel light and dark edges.
void draw_surface_button(const pixel_surface& surface, const RECT& rect, bool sunken);
// A small filled triangle pointing up (0), down (1), left (2) or right (3), centred in rect.
void draw_surface_arrow(const pixel_surface& surface, const RECT& rect, int direction, uint32_t colour);

constexpr uint32_t face_colour_pixel = 0x00C0C0C0;
constexpr uint32_t light_colour_pixel = 0x00FFFFFF;
constexpr uint32_t shadow_colour_pixel = 0x00808080;
constexpr uint32_t dark_colour_pixel = 0x00000000;
constexpr uint32_t track_colour_pixel = 0x00E0E0E0;
constexpr uint32_t caption_colour_pixel = 0x00000080;
constexpr uint32_t inactive_caption_colour_pixel = 0x00808080;
