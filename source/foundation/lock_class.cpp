#include "foundation/lock_class.h"

lock_class::lock_class(bool enabled) : enabled(enabled) { InitializeCriticalSection(&section); }

lock_class::~lock_class() { DeleteCriticalSection(&section); }
