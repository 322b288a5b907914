/*
 * Wraps a POSIX file descriptor behind the framework's file object. Open turns mode flags into
 * open(2) flags, accepts only regular files and reports failure through an optional
 * CFileException. The throwing constructor, Read, Write, Seek and the other operations turn each
 * errno into a heap CFileException through fail. The descriptor lives in m_hFile, which is
 * hFileNull while closed, and the destructor closes it without throwing.
 */
#include "compat/CFile.h"

#include "compat/CFileException.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile() = default;

CFile::CFile(const char* path, unsigned flags)
{
    CFileException error;
    if (!Open(path, flags, &error))
        throw new CFileException(error);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull)
        ::close(m_hFile);
}

bool CFile::Open(const char* path, unsigned flags, CFileException* error)
{
    // Reopening an open object closes the old descriptor first; that Close can itself throw.
    if (m_hFile != hFileNull)
        Close();
    m_path = path ? path : "";
    m_flags = flags;
    int os_flags = O_CLOEXEC;
    // The low two bits pick the access: 0 is read, 1 is write, and 2 (or the unused 3) is read and
    // write.
    switch (flags & 3) {
    case modeRead: os_flags |= O_RDONLY; break;
    case modeWrite: os_flags |= O_WRONLY; break;
    default: os_flags |= O_RDWR; break;
    }
    // Create truncates unless modeNoTruncate is also set; without modeCreate a missing file fails
    // with ENOENT.
    if (flags & modeCreate) {
        os_flags |= O_CREAT;
        if (!(flags & modeNoTruncate))
            os_flags |= O_TRUNC;
    }
    // Without O_NONBLOCK a FIFO (or a device) would block here forever;
    // anything but a regular file is refused once open.
    int fd = m_path.empty() ? -1 : ::open(m_path.c_str(), os_flags | O_NONBLOCK, 0666);
    // errno is taken at once, before fstat or close can overwrite it; an empty path reports ENOENT
    // without calling open.
    int os_error = m_path.empty() ? ENOENT : errno;
    // A regular file is switched back to blocking mode, so later reads and writes wait as usual.
    if (fd >= 0) {
        struct stat info;
        const bool known = ::fstat(fd, &info) == 0;
        if (!known || !S_ISREG(info.st_mode)) {
            // A directory reports EISDIR; any other non-regular file, or one fstat cannot examine,
            // reports EACCES, which cause_from_errno maps to accessDenied.
            os_error = known && S_ISDIR(info.st_mode) ? EISDIR : EACCES;
            ::close(fd);
            fd = -1;
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
    }
    if (fd < 0) {
        if (error) {
            error->m_cause = CFileException::cause_from_errno(os_error);
            error->m_lOsError = os_error;
            error->m_strFileName = m_path;
        }
        return false;
    }
    m_hFile = fd;
    return true;
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    int fd = m_hFile;
    // The handle is cleared before close, so even a throwing Close leaves the object closed and
    // the destructor won't close it again.
    m_hFile = hFileNull;
    if (::close(fd) != 0)
        fail(errno);
}

void CFile::fail(int error) const
{
    CFileException::throw_errno(error, m_path.c_str());
}

unsigned CFile::Read(void* buffer, unsigned count)
{
    unsigned done = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    // read may return fewer bytes than asked, so it loops: EINTR retries and 0 stops early, so the
    // total is short of count only at the end of the file.
    while (done < count) {
        ssize_t got = ::read(m_hFile, bytes + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (got == 0)
            break;
        done += static_cast<unsigned>(got);
    }
    return done;
}

void CFile::Write(const void* buffer, unsigned count)
{
    unsigned done = 0;
    auto* bytes = static_cast<const unsigned char*>(buffer);
    // write may take only part of the buffer; the loop goes on until all count bytes are written
    // or an error throws.
    while (done < count) {
        ssize_t put = ::write(m_hFile, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += static_cast<unsigned>(put);
    }
}

uint64_t CFile::Seek(int64_t offset, unsigned from)
{
    // Any value of from other than current or end is treated as begin.
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t at = ::lseek(m_hFile, static_cast<off_t>(offset), whence);
    if (at < 0)
        fail(errno);
    return static_cast<uint64_t>(at);
}

uint64_t CFile::GetPosition() const
{
    off_t at = ::lseek(m_hFile, 0, SEEK_CUR);
    if (at < 0)
        fail(errno);
    return static_cast<uint64_t>(at);
}

uint64_t CFile::GetLength() const
{
    struct stat info;
    if (::fstat(m_hFile, &info) != 0)
        fail(errno);
    return static_cast<uint64_t>(info.st_size);
}

void CFile::SetLength(uint64_t length)
{
    if (::ftruncate(m_hFile, static_cast<off_t>(length)) != 0)
        fail(errno);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // EINVAL and EROFS mean the file cannot be synced, which is not treated as a failure.
    if (::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        fail(errno);
}

std::string CFile::GetFileName() const
{
    // Either slash ends the folder part: "a/b\c.txt" gives "c.txt".
    size_t cut = m_path.find_last_of("/\\");
    return cut == std::string::npos ? m_path : m_path.substr(cut + 1);
}

void CFile::Remove(const char* path)
{
    // A null path throws with ENOENT, so it reports fileNotFound.
    if (!path || ::unlink(path) != 0)
        CFileException::throw_errno(path ? errno : ENOENT, path);
}

void CFile::Rename(const char* from, const char* to)
{
    if (!from || !to || ::rename(from, to) != 0)
        CFileException::throw_errno(from && to ? errno : ENOENT, from);
}
