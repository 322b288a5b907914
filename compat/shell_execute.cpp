/*
 * Opens an existing file through an opener. The verb defaults to "open", and the file goes to the
 * opener installed by set_shell_opener or, when none is installed, to open_with_desktop.
 * open_with_desktop spawns xdg-open directly and waits for it to exit.
 */
#include "compat/shell_execute.h"

#include "compat/file_attributes.h"

#include <cstring>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace {

std::mutex opener_mutex;
shell_opener installed_opener;

bool open_with_desktop(const char* verb, const char* file)
{
    // Only the "open" verb is handled here; every other verb reports failure.
    if (std::strcmp(verb, "open") != 0)
        return false;
    char program[] = "xdg-open";
    char* arguments[] = {program, const_cast<char*>(file), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH and passes the file as a single argv entry, so no shell ever
    // parses it.
    if (::posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return false;
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    // Success requires a normal exit with status 0; a nonzero status or death by signal counts as
    // failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void set_shell_opener(shell_opener opener)
{
    std::lock_guard<std::mutex> guard(opener_mutex);
    installed_opener = std::move(opener);
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info)
{
    if (!info || !info->lpFile || !*info->lpFile)
        return FALSE;
    if (GetFileAttributesA(info->lpFile) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    const char* verb = info->lpVerb ? info->lpVerb : "open";
    shell_opener opener;
    {
        std::lock_guard<std::mutex> guard(opener_mutex);
        // The opener is copied so it can be called with the lock released. This lets it call
        // set_shell_opener itself without locking the non-recursive mutex twice.
        opener = installed_opener;
    }
    // A relative name that starts with "-" would reach the opener as an option.
    const std::string file = info->lpFile[0] == '-' ? std::string("./") + info->lpFile : info->lpFile;
    bool opened = opener ? opener(verb, file.c_str()) : open_with_desktop(verb, file.c_str());
    return opened ? TRUE : FALSE;
}
