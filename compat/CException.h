#pragma once
// The framework's exception objects, thrown by pointer and freed with Delete.

#include "compat/win_types.h"

class CException {
public:
    // Shows the exception's message in a box; returns the box's result.
    virtual int ReportError(UINT type = 0, UINT help_id = 0);
    // Copies the message into the buffer (cut to its room); false when there is none.
    virtual BOOL GetErrorMessage(char* buffer, UINT room, UINT* help_id = nullptr);
    // Frees an exception made on the heap.
    void Delete();

protected:
    virtual ~CException() = default;
};

class CMemoryException : public CException {
public:
    BOOL GetErrorMessage(char* buffer, UINT room, UINT* help_id = nullptr) override;
};

[[noreturn]] void AfxThrowMemoryException();
