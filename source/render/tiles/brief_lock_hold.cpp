#include "render/tiles/brief_lock_hold.h"

#include <cstdint>

#include "foundation/lock_class.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace {

// Tries before sleeping, each after a short pause: a few tens of
// microseconds in all, long past a normal hold.
constexpr int32_t tries = 32;
constexpr int32_t pauses_per_try = 16;

void pause_briefly()
{
    for (int32_t i = 0; i < pauses_per_try; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
}

}  // namespace

brief_lock_hold::brief_lock_hold(lock_class* lock) : lock_(lock && lock->enabled ? lock : nullptr)
{
    if (!lock_)
        return;
    for (int32_t i = 0; i < tries; ++i) {
        if (TryEnterCriticalSection(&lock_->section))
            return;
        pause_briefly();
    }
    EnterCriticalSection(&lock_->section);
}

brief_lock_hold::~brief_lock_hold()
{
    if (lock_)
        LeaveCriticalSection(&lock_->section);
}
