#pragma once
// The failure of a file operation, thrown as a pointer the way the
// application framework does; the catch ladder reports it and deletes it.

#include "compat/CException.h"

#include <string>

class CFileException : public CException {
public:
    enum cause_code {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException(int cause = none, int os_error = 0, const char* file_name = nullptr);
    CFileException(const CFileException&) = default;

    // The cause that matches a POSIX errno value.
    static int cause_from_errno(int error);
    // Throws a new exception (a pointer) for errno `error` on `file_name`.
    [[noreturn]] static void throw_errno(int error, const char* file_name);

    // Text of the failure: "<what went wrong>: <file name>".
    BOOL GetErrorMessage(char* text, UINT size, UINT* help_context = nullptr) override;

    ~CFileException() override = default;

    int m_cause;
    int m_lOsError;
    std::string m_strFileName;
};
