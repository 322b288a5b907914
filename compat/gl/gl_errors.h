#pragma once
// Last-error codes that the OpenGL calls of the platform set.

#include "compat/last_error.h"

constexpr DWORD ERROR_BUSY = 170;                   // the context is current on another thread
constexpr DWORD ERROR_INVALID_PIXEL_FORMAT = 2000;  // no format, or not the context's
