#pragma once
// Re-entrant lock of one process: the thread that holds it may enter it again.

#include <pthread.h>

struct CRITICAL_SECTION {
    // Ready to use without InitializeCriticalSection, so that locks made at
    // static initialisation are usable from any other static constructor.
    pthread_mutex_t mutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
// Enters when no other thread holds it (or this one does); never waits.
bool TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
