#pragma once
// The global drawing lock: every graphics context holds it for its lifetime.

#include "foundation/lock_class.h"

extern constinit lock_class gdi_lock;
