#pragma once
// The seven system colours the control toolkit paints with, as float triples
// (each channel the byte value / 255).

#include "foundation/rgb.h"

extern rgb highlight_color;
extern rgb face_color;
extern rgb shadow_color;
extern rgb text_color;
extern rgb gray_text_color;
extern rgb selection_color;
extern rgb selection_text_color;

// Reads them again from the system colours (at start-up and when they change).
void read_system_colors();
