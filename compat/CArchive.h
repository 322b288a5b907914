#pragma once
// An archive over an open file, storing or loading a document.

#include "compat/win_types.h"

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    CArchive(CFile* file, UINT mode) : m_pFile(file), m_nMode(mode) {}

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }
    CFile* GetFile() const { return m_pFile; }

    CFile* m_pFile;
    UINT m_nMode;
    CDocument* m_pDocument = nullptr;
};

// Thrown (by pointer) to stop a load or save whose error was already reported.
class CUserException;
[[noreturn]] void AfxThrowUserException();
