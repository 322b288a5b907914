#pragma once
// Drawing one line of text of a context's font: the ink in the text colour,
// through the context's binary raster operation.

#include "compat/gdi/gdi_types.h"

class glyph_strike;
class painter;
struct device_context;

// The strike of the context's font, or null.
const glyph_strike* context_strike(device_context& dc);
// Draws the text with its first pen position at x (device coordinates) on the
// baseline; advances, when given, replace the glyphs' own. `underline` is
// the index of one character to underline, or -1. Returns the width.
int draw_glyphs(painter& p, device_context& dc, const glyph_strike& strike, const char* text, int length,
                int x, int baseline, const int* advances, int underline);
