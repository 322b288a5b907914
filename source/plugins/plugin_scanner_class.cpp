#include "plugins/plugin_scanner_class.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "compat/special_folders.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/shared_pointer_template.h"
#include "plugins/ktdll_class.h"
#include "plugins/plugin_registry.h"

namespace {

// Filled by the start-up scan, emptied by the report.
std::vector<std::string> left_out;

// Owned by the user or root, and not writable by its group or others.
// what: "it" or "its folder"; empty when the entry may be trusted.
std::string refusal_of(const struct stat& entry, const char* what)
{
    if (entry.st_uid != ::geteuid() && entry.st_uid != 0)
        return std::string(what) + " belongs to another user";
    if (entry.st_mode & (S_IWGRP | S_IWOTH))
        return std::string(what) + (entry.st_mode & S_IWOTH ? " may be written by other users"
                                                             : " may be written by its group");
    return {};
}

// The entry points a module file must export, by the line of their error.
const char* missing_entry_point(int32_t line)
{
    switch (line) {
    case 104: return "has_interface";
    case 108: return "get_name";
    case 112: return "get_interface_version";
    case 118: return "create_interface";
    case 122: return "get_id";
    default: return nullptr;
    }
}

// Why loading or registering the module failed, from the error in flight.
// load_failure: the loader's text when the library itself did not open.
std::string failure_of(const zolve_error& error, const std::string& path, const char* load_failure)
{
    char file[sizeof error.location] = "";
    int32_t line = 0;
    std::sscanf(error.location, "%127s %d", file, &line);
    if (std::strcmp(file, "ktdll") == 0 && line == 91) {
        std::string why = load_failure ? load_failure : "no reason given";
        // The loader's text begins with the path, which the line names already.
        if (why.rfind(path + ": ", 0) == 0)
            why.erase(0, path.size() + 2);
        return "it could not be loaded (" + why + ")";
    }
    if (std::strcmp(file, "ktdll") == 0 && missing_entry_point(line))
        return std::string("it does not export the entry point ") + missing_entry_point(line);
    if (std::strcmp(file, "initialize") == 0)
        return "one of its components could not be made";
    // The code location goes to standard error only, as for every box.
    std::fprintf(stderr, "zolve: plug-in registration: %s at %s\n", error.what(), error.location);
    return std::string("its registration failed: ") + error.what();
}

// Registers one module file; empty when it was, else why it was left out.
std::string register_module_file(const std::string& path)
{
    std::string why = plugin_file_refusal(path.c_str());
    if (!why.empty())
        return why;
    struct stat file;
    const uint32_t stamp = ::stat(path.c_str(), &file) == 0 ? static_cast<uint32_t>(file.st_mtime) : 0;
    shared_pointer_template<ktdll_class> module(new ktdll_class(file_path_class(path.c_str()), stamp));
    try {
        // Loaded here first, to ask the version: registration would leave
        // out a module of another version without a word.
        module_load_guard loaded(*module);
        const int32_t version = module->entries.get_interface_version(nullptr);
        if (version != 25)
            return "it was made for plug-in interface version " + std::to_string(version) +
                   ", this program loads version 25";
        register_plugin_module_or_throw(module.get());
    } catch (const zolve_error& error) {
        // Nothing called the loader since its failure: its text is still there.
        return failure_of(error, path, dlerror());
    } catch (const std::exception& error) {
        return std::string("its registration failed: ") + error.what();
    } catch (...) {
        return "its registration failed";
    }
    return {};
}

}  // namespace

plugin_scanner_class::plugin_scanner_class()
{
    sub_folder = "plugins";
    extension = "so";
}

std::string plugin_file_refusal(const char* path)
{
    // A relative path would be looked up from the current folder.
    if (path[0] != '/')
        return "its path is not absolute";
    struct stat file;
    if (::lstat(path, &file) != 0)
        return "it cannot be read";
    if (!S_ISREG(file.st_mode))
        return S_ISLNK(file.st_mode) ? "it is a link, not a regular file" : "it is not a regular file";
    // Code loaded from a file that others could have replaced would run as us.
    std::string why = refusal_of(file, "it");
    if (!why.empty())
        return why;
    const std::string folder(path, std::strrchr(path, '/') - path);
    struct stat holder;
    if (::stat(folder.empty() ? "/" : folder.c_str(), &holder) != 0)
        return "its folder cannot be read";
    return refusal_of(holder, "its folder");
}

bool plugin_file_is_safe(const char* path)
{
    const size_t length = std::strlen(path);
    return length >= 4 && std::strcmp(path + length - 3, ".so") == 0 && plugin_file_refusal(path).empty();
}

bool plugin_scanner_class::found_file(const file_path_class& path)
{
    const char* text = path.c_str();
    const size_t length = std::strlen(text);
    // The folder search compares letters without case: "x.SO" is no module.
    if (length >= 3 && std::strcmp(text + length - 3, ".so") == 0)
        found.emplace_back(text);
    return true;
}

std::vector<std::string> plugin_scanner_class::register_found()
{
    std::sort(found.begin(), found.end());
    std::vector<std::string> lines;
    for (const std::string& path : found) {
        const std::string why = register_module_file(path);
        if (!why.empty())
            lines.push_back(path + ": " + why + ".");
    }
    found.clear();
    return lines;
}

void scan_plugin_folders()
{
    for (const std::string& root : {program_folder(), configuration_folder()}) {
        plugin_scanner_class scanner;
        scanner.scan_from(root.c_str());
        for (std::string& line : scanner.register_found())
            left_out.push_back(std::move(line));
    }
}

std::string take_plugin_scan_report()
{
    if (left_out.empty())
        return {};
    std::string text = left_out.size() == 1 ? "This plug-in module was not loaded:\n"
                                            : "These plug-in modules were not loaded:\n";
    for (const std::string& line : left_out)
        text += "\n" + line;
    left_out.clear();
    return text;
}
