/*
 * Defines the global OpenGL lock with constinit, so it is initialised before any dynamic
 * initialisation runs.
 */
#include "foundation/opengl_lock.h"

constinit lock_class opengl_lock(true);
