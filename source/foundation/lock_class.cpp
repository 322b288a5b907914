/*
 * Removes the critical section when the lock is destroyed.
 */
#include "foundation/lock_class.h"

lock_class::~lock_class()
{
    DeleteCriticalSection(&section);
}
