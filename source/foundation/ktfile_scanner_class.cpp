#include "foundation/ktfile_scanner_class.h"

#include <string>
#include <vector>

#include "compat/CWinApp.h"
#include "compat/file_attributes.h"
#include "compat/folder_search.h"
#include "compat/special_folders.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"

namespace {

// Ends a folder search on every way out, an exception from the callback included.
struct search_closer {
    HFIND search;
    ~search_closer() { FindClose(search); }
};

}  // namespace

ktfile_scanner_class::~ktfile_scanner_class() = default;

void ktfile_scanner_class::scan()
{
    if (!AfxGetApp())
        throw zolve_error(414, "ktfile", 515);
    scan_from(program_folder().c_str());
}

void ktfile_scanner_class::scan_from(const char* folder)
{
    std::string file_pattern = pattern ? pattern : std::string("*.") + extension.c_str();
    // The walk hands out full paths, also when the folder is given relative.
    std::string root = full_path_of(folder);
    if (sub_folder)
        root += std::string("/") + sub_folder;
    walk(root.c_str(), file_pattern.c_str());
}

bool ktfile_scanner_class::walk(const char* folder, const char* file_pattern)
{
    if (cancelled())
        return false;
    std::string base(folder);
    WIN32_FIND_DATAA entry;
    if (HFIND search = FindFirstFileA((base + "/" + file_pattern).c_str(), &entry)) {
        search_closer closer{search};
        do {
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            if (!found_file(file_path_class((base + "/" + entry.cFileName).c_str())))
                return false;
        } while (FindNextFileA(search, &entry));
    }
    if (!recursive)
        return true;
    if (HFIND search = FindFirstFileA((base + "/*").c_str(), &entry)) {
        search_closer closer{search};
        do {
            // A link to a folder may lead back to a parent: the walk would never end.
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || entry.cFileName[0] == '.')
                continue;
            if (!walk((base + "/" + entry.cFileName).c_str(), file_pattern))
                return false;
        } while (FindNextFileA(search, &entry));
    }
    return true;
}
