#pragma once
// The stock pens, brushes, fonts, palette and the one-pixel monochrome bitmap
// every memory context starts with. They live for the whole run.

#include "compat/gdi/gdi_types.h"

struct gdi_bitmap;

gdi_bitmap* stock_bitmap();
