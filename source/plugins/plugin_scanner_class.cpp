#include "plugins/plugin_scanner_class.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "foundation/file_path_class.h"
#include "foundation/shared_pointer_template.h"
#include "plugins/ktdll_class.h"
#include "plugins/plugin_registry.h"

plugin_scanner_class::plugin_scanner_class()
{
    sub_folder = "plugins";
    extension = "so";
}

bool plugin_file_is_safe(const char* path)
{
    const size_t length = std::strlen(path);
    if (length < 4 || std::strcmp(path + length - 3, ".so") != 0)
        return false;
    // A relative path would be looked up from the current folder.
    if (path[0] != '/')
        return false;
    struct stat file;
    if (lstat(path, &file) != 0 || !S_ISREG(file.st_mode) || (file.st_mode & (S_IWGRP | S_IWOTH)))
        return false;
    const std::string folder(path, std::strrchr(path, '/') - path);
    struct stat holder;
    return stat(folder.empty() ? "/" : folder.c_str(), &holder) == 0 && !(holder.st_mode & (S_IWGRP | S_IWOTH));
}

bool plugin_scanner_class::found_file(const file_path_class& path)
{
    // Code loaded from a file that others could have replaced would run as us.
    if (!plugin_file_is_safe(path.c_str()))
        return true;
    struct stat file;
    const uint32_t stamp = stat(path.c_str(), &file) == 0 ? static_cast<uint32_t>(file.st_mtime) : 0;
    try {
        shared_pointer_template<ktdll_class> module(new ktdll_class(path, stamp));
        register_plugin_module(module.get(), false);
    } catch (...) {
    }
    return true;
}
