#pragma once
// The global OpenGL lock: held while drawing with OpenGL on a window or an
// image, from making the context current until it stops being current.

#include "foundation/lock_class.h"

extern constinit lock_class opengl_lock;
