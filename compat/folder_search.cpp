/*
 * Lists one folder through opendir and readdir, filtering each entry by the pattern with fnmatch.
 * FindFirstFileA opens the search and returns the first match, and FindNextFileA continues from
 * there. FindClose closes the folder and frees the search.
 */
#include "compat/folder_search.h"

#include "compat/file_attributes.h"

#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <sys/stat.h>

struct folder_search {
    DIR* folder;
    std::string path;
    std::string pattern;
};

namespace {

bool next_match(folder_search* search, WIN32_FIND_DATAA* found)
{
    while (dirent* entry = ::readdir(search->folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Names that would not fit in cFileName with their zero byte are skipped, not cut short.
        if (std::strlen(name) >= sizeof found->cFileName)
            continue;
        // FNM_PERIOD means a leading dot must be matched by a literal dot, so "*" does not list
        // hidden entries.
        if (::fnmatch(search->pattern.c_str(), name, FNM_CASEFOLD | FNM_PERIOD) != 0)
            continue;
        std::string full = search->path + "/" + name;
        uint32_t attributes = GetFileAttributesA(full.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            continue;
        struct stat info;
        found->dwFileAttributes = attributes;
        // The size follows links, and it is 0 when stat fails, as for a broken link.
        found->nFileSize = ::stat(full.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
        std::strcpy(found->cFileName, name);
        return true;
    }
    return false;
}

}  // namespace

HFIND FindFirstFileA(const char* folder_and_pattern, WIN32_FIND_DATAA* found)
{
    if (!folder_and_pattern || !found)
        return nullptr;
    std::string text(folder_and_pattern);
    size_t cut = text.rfind('/');
    // A pattern "x" searches ".", and "/x" searches "/"; a pattern that ends in a slash is refused
    // below.
    std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : text.substr(0, cut);
    std::string pattern = cut == std::string::npos ? text : text.substr(cut + 1);
    if (pattern.empty())
        return nullptr;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return nullptr;
    auto* search = new folder_search{listing, folder, pattern};
    if (!next_match(search, found)) {
        // A search with no first match is closed here, so the caller never gets a handle it would
        // have to close.
        FindClose(search);
        return nullptr;
    }
    return search;
}

bool FindNextFileA(HFIND search, WIN32_FIND_DATAA* found)
{
    if (!search || !found)
        return false;
    return next_match(search, found);
}

bool FindClose(HFIND search)
{
    if (!search)
        return false;
    ::closedir(search->folder);
    delete search;
    return true;
}
