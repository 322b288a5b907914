#pragma once
// Counting semaphores of one process.

#include "compat/kernel_object.h"

// name must be null: named semaphores are not needed.
HANDLE CreateSemaphoreA(void* security, int initial_count, int maximum_count, LPCSTR name);
// Adds count; fails (and adds nothing) when that would pass the maximum.
BOOL ReleaseSemaphore(HANDLE semaphore, int count, int* previous_count);
