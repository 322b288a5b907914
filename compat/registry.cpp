/*
 * Implements registry keys as folders and values as files under the user's configuration folder.
 * Each open key handle is a heap registry_key holding the key's folder path. RegCreateKeyExA and
 * RegOpenKeyExA create these handles and RegCloseKey deletes them. HKEY_CURRENT_USER is a fixed
 * marker rather than an object, so it is never dereferenced or deleted. A value file holds four
 * little-endian type bytes followed by the data, and is written to a temporary file that is then
 * renamed over the old one.
 */
#include "compat/registry.h"

#include "compat/file_attributes.h"
#include "compat/special_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Each handle is allocated with new by the create and open calls and freed by RegCloseKey; folder
// is the key directory's full path.
struct registry_key {
    std::string folder;
    uint32_t access;
};

namespace {

std::string root_folder()
{
    return configuration_folder() + "/registry/HKEY_CURRENT_USER";
}

bool valid_name(const std::string& name)
{
    // Refusing '.', '..' and '/' keeps each part a single directory entry below its parent.
    // Backslashes have already been split off by key_folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The folder of `subkey` below `parent`; false for a bad name or handle.
bool key_folder(HKEY parent, const char* subkey, std::string& folder)
{
    // The marker is compared before any dereference, because it is not a registry_key.
    if (parent == HKEY_CURRENT_USER)
        folder = root_folder();
    else if (parent)
        folder = parent->folder;
    else
        return false;
    std::string rest = subkey ? subkey : "";
    size_t at = 0;
    while (at < rest.size()) {
        size_t next = rest.find('\\', at);
        if (next == std::string::npos)
            next = rest.size();
        std::string part = rest.substr(at, next - at);
        if (!part.empty()) {
            if (!valid_name(part))
                return false;
            folder += "/" + part;
        }
        at = next + 1;
    }
    return true;
}

// The default value (empty name) is kept as "@".
bool value_file(HKEY key, const char* name, std::string& path)
{
    // The marker key holds no values; only an opened key may.
    if (!key || key == HKEY_CURRENT_USER)
        return false;
    std::string value = name && *name ? name : "@";
    if (!valid_name(value))
        return false;
    // Value Width of a key with folder F lives in F/Width.value, and the default value in
    // F/@.value.
    path = key->folder + "/" + value + ".value";
    return true;
}

bool write_all(int fd, const void* data, size_t size)
{
    auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t put = ::write(fd, bytes, size);
        if (put < 0) {
            // A call interrupted by a signal is retried, and a short write continues with the
            // bytes left.
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

bool read_all(int fd, void* data, size_t size)
{
    auto* bytes = static_cast<unsigned char*>(data);
    while (size > 0) {
        ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero bytes means the file ended before size bytes arrived, which counts as failure.
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

}  // namespace

long RegCreateKeyExA(HKEY parent, const char* subkey, uint32_t, char*, uint32_t, uint32_t access, void*,
                     HKEY* result, uint32_t* disposition)
{
    std::string folder;
    if (!result || !key_folder(parent, subkey, folder))
        return ERROR_INVALID_PARAMETER;
    struct stat info;
    // Only an existing directory counts as the key; anything else goes to create_folder_path.
    bool existed = ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!existed && !create_folder_path(folder.c_str(), 0700))
        return ERROR_ACCESS_DENIED;
    if (disposition)
        *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = new registry_key{folder, access};
    return ERROR_SUCCESS;
}

long RegOpenKeyExA(HKEY parent, const char* subkey, uint32_t, uint32_t access, HKEY* result)
{
    std::string folder;
    if (!result || !key_folder(parent, subkey, folder))
        return ERROR_INVALID_PARAMETER;
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return ERROR_FILE_NOT_FOUND;
    *result = new registry_key{folder, access};
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    if (!key || key == HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

long RegQueryValueExA(HKEY key, const char* name, uint32_t*, uint32_t* type, uint8_t* data, uint32_t* size)
{
    std::string path;
    // A null key is a bad handle, while a bad name under a good key is a bad parameter.
    if (!value_file(key, name, path))
        return key ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return ERROR_FILE_NOT_FOUND;
    long result = ERROR_SUCCESS;
    struct stat info;
    uint8_t head[4];
    // The file must hold the 4-byte type head plus at most registry_value_limit bytes of data; a
    // 10-byte file, for example, is a 6-byte value.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 4 ||
        static_cast<uint64_t>(info.st_size) - 4 > registry_value_limit || !read_all(fd, head, 4)) {
        result = ERROR_INVALID_DATA;
    } else {
        uint32_t value_size = static_cast<uint32_t>(info.st_size - 4);
        if (type)
            *type = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
        if (data) {
            // When the buffer is too small nothing is copied, but size is still set to the needed
            // length below.
            if (*size < value_size)
                result = ERROR_MORE_DATA;
            else if (!read_all(fd, data, value_size))
                result = ERROR_INVALID_DATA;
        }
        if (size)
            *size = value_size;
    }
    ::close(fd);
    return result;
}

long RegSetValueExA(HKEY key, const char* name, uint32_t, uint32_t type, const uint8_t* data, uint32_t size)
{
    std::string path;
    if (!value_file(key, name, path))
        return key ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE;
    if ((size && !data) || size > registry_value_limit)
        return ERROR_INVALID_PARAMETER;
    // mkstemp replaces the XXXXXX with a unique suffix in the value's own folder, so the rename
    // below never crosses file systems.
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return ERROR_ACCESS_DENIED;
    uint8_t head[4] = {static_cast<uint8_t>(type), static_cast<uint8_t>(type >> 8),
                       static_cast<uint8_t>(type >> 16), static_cast<uint8_t>(type >> 24)};
    // fsync runs before the rename so that the new contents are on disk before they take the
    // value's name.
    bool written = write_all(fd, head, 4) && write_all(fd, data, size) && ::fsync(fd) == 0;
    // close always runs, even after a failed write, and its own failure also counts.
    written = ::close(fd) == 0 && written;
    // rename swaps the new file in as one step. On any failure the temporary file is removed and
    // the old value stays in place.
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return ERROR_ACCESS_DENIED;
    }
    return ERROR_SUCCESS;
}

long RegDeleteValueA(HKEY key, const char* name)
{
    std::string path;
    if (!value_file(key, name, path))
        return key ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE;
    // Any unlink failure, not only a missing file, is answered as ERROR_FILE_NOT_FOUND.
    return ::unlink(path.c_str()) == 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}
