/*
 * Closes and waits on handles that point to kernel_object instances. A null handle fails with
 * ERROR_INVALID_HANDLE, closing deletes the object, and a wait is passed to the object's wait_for.
 */
#include "compat/kernel_object.h"

#include "compat/last_error.h"

BOOL CloseHandle(HANDLE handle)
{
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete handle;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeout_ms)
{
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return handle->wait_for(timeout_ms);
}
