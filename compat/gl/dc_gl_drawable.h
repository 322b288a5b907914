#pragma once
// What OpenGL draws on behind a device context: the window of a window
// context, the 32-bit DIB section selected into a memory context. Made on
// first use and kept with the window or bitmap. Internal to compat/gl.

#include "compat/win_types.h"

class gl_drawable;

// Null for other contexts (metafiles, the screen, other bitmaps).
gl_drawable* gl_drawable_of_dc(HDC dc);
