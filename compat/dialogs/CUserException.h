#pragma once
// The exception that stops an action the user has already been told about
// (a refused value in a dialog): nothing more is shown.

#include "compat/CException.h"

class CUserException : public CException {
public:
    BOOL GetErrorMessage(char* buffer, UINT room, UINT* help_id = nullptr) override;
};

[[noreturn]] void AfxThrowUserException();
