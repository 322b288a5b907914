/*
 * Reads and writes one binary setting value under the current user's Software key, built from the
 * application's registry key and profile name. store_registry_value creates or opens the key and
 * writes the stream's bytes, throwing zolve_error 414 at the caller's line numbers.
 * load_registry_value first tries the registry without reporting anything, then a file in the
 * Windows folder, and leaves an empty stream when that file does not exist. Both functions close
 * the opened key on every exit through key_closer.
 */
#include "foundation/registry_value_storage.h"
#include <cerrno>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "compat/CWinApp.h"
#include "compat/registry.h"
#include "compat/special_folders.h"
#include "foundation/errors.h"
#include "foundation/ktfile_class.h"
#include "foundation/memory_stream_class.h"

namespace {

// False when there is no application object or it lacks either name, so callers treat the registry
// as unavailable.
bool settings_key(std::string& key)
{
    CWinApp* application = AfxGetApp();
    if (!application || !application->m_pszRegistryKey || !application->m_pszProfileName)
        return false;
    key = std::string("Software\\") + application->m_pszRegistryKey + "\\" + application->m_pszProfileName +
          "\\Zolve";
    return true;
}

struct key_closer {
    HKEY key;
    ~key_closer() { RegCloseKey(key); }
};

// False on every failure; nothing is reported.
bool load_from_registry(memory_stream_class& stream, const char* value_name)
{
    std::string path;
    HKEY key = nullptr;
    if (!settings_key(path) ||
        RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    key_closer closer{key};
    uint32_t type = 0;
    uint32_t size = 0;
    // The value is queried twice: first with no buffer to learn its size, then into the stream
    // already sized to it.
    if (RegQueryValueExA(key, value_name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return false;
    if (size == 0 || size > registry_value_limit)
        return false;
    stream.set_length(static_cast<int32_t>(size));
    uint32_t read_size = size;
    // A read that fails or returns a size other than the first answer counts as a failure, and the
    // stream is emptied so that no partial bytes remain.
    if (RegQueryValueExA(key, value_name, nullptr, &type, static_cast<uint8_t*>(stream.buffer), &read_size) !=
            ERROR_SUCCESS ||
        read_size != size) {
        stream.set_length(0);
        return false;
    }
    stream.position = 0;
    return true;
}

}  // namespace

void store_registry_value(memory_stream_class& stream, const char* value_name, int32_t create_line,
                          int32_t set_line)
{
    std::string path;
    HKEY key = nullptr;
    if (!settings_key(path) ||
        RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw zolve_error(414, "ktpreference", create_line);
    key_closer closer{key};
    if (RegSetValueExA(key, value_name, 0, REG_BINARY, static_cast<const uint8_t*>(stream.buffer),
                       static_cast<uint32_t>(stream.stream_length)) != ERROR_SUCCESS)
        throw zolve_error(414, "ktpreference", set_line);
}

void load_registry_value(memory_stream_class& stream, const char* value_name, const char* fallback_file)
{
    if (load_from_registry(stream, value_name))
        return;
    std::vector<char> folder(4096);
    uint32_t length = GetWindowsDirectoryA(folder.data(), static_cast<uint32_t>(folder.size()));
    // Zero, or a length not below the buffer size, is taken as failure, so a cut-off folder name
    // is never used.
    if (length == 0 || length >= folder.size())
        throw zolve_error(414, "ktpreference", __LINE__);
    std::string path = std::string(folder.data()) + "/" + fallback_file;
    // The first run has neither the value nor the older file: that is no error.
    struct stat info;
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        stream.set_length(0);
        stream.position = 0;
        return;
    }
    ktfile_class file(path.c_str(), 0);
    file.open(1);
    // The file's size is outside input: a setting file is never this large,
    // and believing it would allocate whatever it claims.
    int32_t size = file.length();
    // The unsigned cast also rejects a negative length: -1 becomes 4294967295, which is above the
    // limit.
    if (static_cast<uint32_t>(size) > registry_value_limit)
        throw zolve_error(417, "ktpreference", __LINE__);
    stream.set_length(size);
    stream.position = 0;
    if (size > 0)
        file.read(size, stream.buffer);
    file.close();
}
