/*
 * Built at compile time by constinit, so it exists before any static constructor runs.
 */
#include "foundation/gdi_lock.h"

constinit lock_class gdi_lock(true);
