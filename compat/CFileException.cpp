/*
 * Builds file exceptions from POSIX errors and turns them into text. cause_from_errno folds errno
 * values into the framework's cause codes, throw_errno throws a new heap exception carrying both
 * the cause and the raw errno, and GetErrorMessage picks the sentence for the cause and appends
 * the file name.
 */
#include "compat/CFileException.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

CFileException::CFileException(int cause, int os_error, const char* file_name)
    : m_cause(cause), m_lOsError(os_error), m_strFileName(file_name ? file_name : "")
{}

int CFileException::cause_from_errno(int error)
{
    // Several errno values share one cause, for example EISDIR and EROFS both give accessDenied;
    // any value not listed gives genericException.
    switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case EINVAL:
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
    }
}

void CFileException::throw_errno(int error, const char* file_name)
{
    // The object is made with new; whoever catches it must free it with Delete.
    throw new CFileException(cause_from_errno(error), error, file_name);
}

BOOL CFileException::GetErrorMessage(char* text, UINT size, UINT* help_context)
{
    if (help_context)
        *help_context = 0;
    if (!text || size == 0)
        return FALSE;
    // Indexed by cause_code, so the order must follow the enum from none to endOfFile.
    static const char* const causes[] = {"No error occurred",
                                         "An unspecified error occurred",
                                         "The file could not be found",
                                         "The path is not valid",
                                         "Too many files are open",
                                         "Access to the file was denied",
                                         "The file handle is not valid",
                                         "The current folder cannot be removed",
                                         "The folder is full",
                                         "The position could not be set",
                                         "A hardware error occurred",
                                         "The file is in use",
                                         "The file is locked",
                                         "The disk is full",
                                         "The end of the file was reached"};
    // A cause outside 0 to endOfFile, such as 20, reads as the unspecified error.
    const char* what = m_cause >= 0 && m_cause <= endOfFile ? causes[m_cause] : causes[1];
    // snprintf cuts the text to size; cause 2 with "a.txt" gives "The file could not be found:
    // a.txt", and with no name "The file could not be found.".
    if (m_strFileName.empty())
        std::snprintf(text, size, "%s.", what);
    else
        std::snprintf(text, size, "%s: %s", what, m_strFileName.c_str());
    return TRUE;
}
