/*
 * A user exception has no message text and no help id. AfxThrowUserException throws it by pointer,
 * to be caught and Deleted.
 */
#include "compat/dialogs/CUserException.h"

BOOL CUserException::GetErrorMessage(char* buffer, UINT room, UINT* help_id)
{
    if (buffer && room > 0)
        buffer[0] = '\0';
    if (help_id)
        *help_id = 0;
    return FALSE;
}

void AfxThrowUserException()
{
    throw new CUserException;
}
