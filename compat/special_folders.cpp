/*
 * Finds the program's folders. The executable comes from /proc/self/exe, the configuration folder
 * from XDG_CONFIG_HOME, HOME or the password database, and a per-user private folder is made under
 * a temporary root. folder_mutex guards a test's replacement program folder and the cache of
 * private folders, so each root's private folder is made and checked once per run.
 */
#include "compat/special_folders.h"

#include "compat/CFileException.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::mutex folder_mutex;
std::string replaced_program_folder;
std::map<std::string, std::string> made_private_folders;  // by temporary root

// Answers the size needed, including the terminator, when the buffer is null or too small;
// otherwise it copies and answers the length without it. For "abc": size 3 answers 4, size 4
// copies and answers 3.
uint32_t copy_out(const std::string& text, char* buffer, uint32_t size)
{
    if (!buffer || text.size() + 1 > size)
        return static_cast<uint32_t>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<uint32_t>(text.size());
}

}  // namespace

uint32_t GetModuleFileNameA(void*, char* buffer, uint32_t size)
{
    // readlink adds no terminator, so one byte is kept spare and the path is built from the count
    // it returns.
    std::vector<char> link(4096);
    ssize_t got = ::readlink("/proc/self/exe", link.data(), link.size() - 1);
    // Unlike copy_out, a buffer that is too small gives 0 here rather than the size needed.
    if (got <= 0 || !buffer || size == 0)
        return 0;
    std::string path(link.data(), static_cast<size_t>(got));
    if (path.size() + 1 > size)
        return 0;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<uint32_t>(path.size());
}

std::string program_folder()
{
    {
        std::lock_guard<std::mutex> guard(folder_mutex);
        // A non-empty replacement wins over the real executable's folder.
        if (!replaced_program_folder.empty())
            return replaced_program_folder;
    }
    std::vector<char> path(4096);
    if (GetModuleFileNameA(nullptr, path.data(), static_cast<uint32_t>(path.size())) == 0)
        return ".";
    std::string text(path.data());
    size_t cut = text.rfind('/');
    // "/usr/bin/app" gives "/usr/bin", "/app" (cut 0) gives "/", and a name with no slash gives
    // ".".
    return cut == std::string::npos || cut == 0 ? std::string(cut == 0 ? "/" : ".") : text.substr(0, cut);
}

void set_program_folder(const char* folder)
{
    std::lock_guard<std::mutex> guard(folder_mutex);
    replaced_program_folder = folder ? folder : "";
}

std::string configuration_folder()
{
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the password database's home folder for the real user
    // id.
    if (!home || !*home) {
        struct passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return configuration_folder_for(std::getenv("XDG_CONFIG_HOME"), home, "/tmp");
}

std::string configuration_folder_for(const char* config_home, const char* home, const char* temporary_root)
{
    // Only an absolute XDG_CONFIG_HOME counts; "cfg" or "" fall through to the home folder.
    if (config_home && config_home[0] == '/')
        return std::string(config_home) + "/zolve";
    if (home && *home)
        return std::string(home) + "/.config/zolve";
    // With neither value set, this can throw from private_folder.
    return private_folder(temporary_root) + "/zolve";
}

std::string private_folder(const char* temporary_root)
{
    std::lock_guard<std::mutex> guard(folder_mutex);
    const std::string root = temporary_root;
    // operator[] inserts an empty entry for a root seen for the first time; empty means not made
    // yet.
    std::string& made = made_private_folders[root];
    if (!made.empty())
        return made;
    const uid_t user = ::geteuid();
    // mkdir's result is not checked. An existing folder of that name goes on to the checks below,
    // which decide whether it can be used.
    std::string path = root + "/zolve-" + std::to_string(user);
    ::mkdir(path.c_str(), 0700);
    struct stat status;
    // lstat does not follow a symlink, so a link at this name fails the S_ISDIR test. The folder
    // must also belong to this user and give no permissions to group or others.
    if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != user ||
        (status.st_mode & 077) != 0) {
        // Someone else holds the name (or opened it up): a fresh folder of our own.
        std::string pattern = path + "-XXXXXX";
        // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700. On failure
        // throw_errno gets errno and the intended path.
        if (!::mkdtemp(pattern.data()))
            CFileException::throw_errno(errno, path.c_str());
        path = pattern;
    }
    // The cached path is answered on every later call for this root without checking again.
    made = path;
    return made;
}

uint32_t GetWindowsDirectoryA(char* buffer, uint32_t size)
{
    // Follows copy_out: the length on success, otherwise the size needed including the terminator.
    return copy_out(configuration_folder() + "/windows", buffer, size);
}
