/*
 * Default message reporting for the framework's exceptions: ReportError asks the virtual
 * GetErrorMessage for text and shows it in a box, with a fixed fallback when none is given, and
 * AfxThrowMemoryException throws a heap object for the catcher to free with Delete.
 */
#include "compat/CException.h"

#include <cstdio>

#include "compat/message_box.h"

int CException::ReportError(UINT type, UINT help_id)
{
    char message[512];
    if (!GetErrorMessage(message, sizeof message, nullptr))
        std::snprintf(message, sizeof message, "%s", "No error message is available.");
    return AfxMessageBox(message, type, help_id);
}

// The base class has no text of its own, so it empties the buffer when there is room and answers
// FALSE, which sends ReportError to its fallback.
BOOL CException::GetErrorMessage(char* buffer, UINT room, UINT* help_id)
{
    if (help_id)
        *help_id = 0;
    if (buffer && room > 0)
        buffer[0] = '\0';
    return FALSE;
}

void CException::Delete()
{
    // Valid only for an object made with new; the destructor is protected, so callers free
    // exceptions here rather than with delete.
    delete this;
}

BOOL CMemoryException::GetErrorMessage(char* buffer, UINT room, UINT* help_id)
{
    if (help_id)
        *help_id = 0;
    if (!buffer || room == 0)
        return FALSE;
    std::snprintf(buffer, room, "%s", "Out of memory.");
    return TRUE;
}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}
