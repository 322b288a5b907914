#pragma once
// The program's bitmaps (resources/pictures.txt) as GDI bitmaps.

#include "compat/gdi/gdi_types.h"

// A new bitmap of the program's bitmap id (as MAKEINTRESOURCE): a one-bit DIB
// section with a two-entry colour table for a picture of two colours, else 24
// bits; rows bottom-up as bitmap resources keep them. Null for an unknown id.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
