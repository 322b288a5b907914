/*
 * Builds temporary paths in the platform's style over POSIX. GetTempPathA reports the folder from
 * TMPDIR, or /tmp. GetTempFileNameA either formats a name from the caller's number or creates a
 * fresh empty file through mkstemps.
 */
#include "compat/temporary_files.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

uint32_t GetTempPathA(uint32_t size, char* buffer)
{
    const char* folder = std::getenv("TMPDIR");
    // An unset TMPDIR and an empty one both fall back to /tmp.
    std::string text = folder && *folder ? folder : "/tmp";
    if (text.back() != '/')
        text += '/';
    // When the buffer is too small nothing is written, and the answer is the size needed with the
    // terminator. For example, TMPDIR "/var/tmp" becomes "/var/tmp/", which answers 10 for any
    // size below 10 and 9 once copied.
    if (text.size() + 1 > size)
        return static_cast<uint32_t>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<uint32_t>(text.size());
}

uint32_t GetTempFileNameA(const char* folder, const char* prefix, uint32_t unique, char* result)
{
    if (!folder || !result)
        return 0;
    std::string path = folder;
    if (path.empty())
        path = ".";
    if (path.back() != '/')
        path += '/';
    path += std::string(prefix ? prefix : "").substr(0, 3);
    // A non-zero number only names the file and creates nothing, using its low 16 bits in hex:
    // 0x12345 with prefix "abcd" gives "abc2345.tmp" and answers 0x2345.
    if (unique != 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%04X.tmp", unique & 0xFFFF);
        path += number;
        if (path.size() >= 4096)
            return 0;
        std::memcpy(result, path.c_str(), path.size() + 1);
        return unique & 0xFFFF;
    }
    path += "XXXXXX.tmp";
    if (path.size() >= 4096)
        return 0;
    std::string pattern = path;
    // The 4 keeps ".tmp" as a fixed suffix, so only the six X's are replaced. The file is created
    // exclusively, then closed and left empty on disk.
    int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0)
        return 0;
    ::close(fd);
    std::memcpy(result, pattern.c_str(), pattern.size() + 1);
    return 1;
}
