/*
 * Each thread keeps its own last error code, which starts at ERROR_SUCCESS.
 */
#include "compat/last_error.h"

static thread_local DWORD last_error = ERROR_SUCCESS;

DWORD GetLastError()
{
    return last_error;
}

void SetLastError(DWORD code)
{
    last_error = code;
}
