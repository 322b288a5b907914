#pragma once
// The setters of the active shape's surface values and colours, used by the
// surface window and the interfaces. Each does nothing without a current
// surface, refuses a value or colour that is not finite (it would reach the
// renderer), stores it as it is otherwise (no range is forced) and flags
// the surface window.

#include "foundation/rgb.h"

void set_surface_highlight(float value);
void set_surface_highlight_2(float value);
void set_surface_highlight_size(float value);
void set_surface_highlight_size_2(float value);
void set_surface_reflection(float value);
void set_surface_roughness(float value);
void set_surface_transparency(float value);
void set_surface_refraction(float value);
void set_surface_metallic(float value);
void set_surface_glow(float value);
void set_surface_soft_glow(float value);
// Stored without flagging the window.
void set_surface_back_light(float value);

void set_surface_specular_color(const rgb& color);
void set_surface_specular_color_2(const rgb& color);
void set_surface_reflection_color(const rgb& color);
void set_surface_transparency_color(const rgb& color);
void set_surface_metallic_color(const rgb& color);
void set_surface_glow_color(const rgb& color);
void set_surface_back_light_color(const rgb& color);
