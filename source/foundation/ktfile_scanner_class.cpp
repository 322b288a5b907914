#include "foundation/ktfile_scanner_class.h"

#include <string>

#include "compat/CWinApp.h"
#include "compat/file_attributes.h"
#include "compat/folder_search.h"
#include "compat/special_folders.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"

ktfile_scanner_class::~ktfile_scanner_class() = default;

void ktfile_scanner_class::scan()
{
    if (!AfxGetApp())
        throw zolve_error(414, "ktfile", 515);
    std::string file_pattern = pattern ? pattern : std::string("*.") + extension.c_str();
    std::string root = program_folder();
    if (sub_folder)
        root += std::string("/") + sub_folder;
    walk(root.c_str(), file_pattern.c_str());
}

bool ktfile_scanner_class::walk(const char* folder, const char* file_pattern)
{
    std::string base(folder);
    WIN32_FIND_DATAA entry;
    if (HFIND search = FindFirstFileA((base + "/" + file_pattern).c_str(), &entry)) {
        bool go_on = true;
        do {
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            try {
                go_on = found_file(file_path_class((base + "/" + entry.cFileName).c_str()));
            } catch (...) {
                FindClose(search);
                throw;
            }
        } while (go_on && FindNextFileA(search, &entry));
        FindClose(search);
        if (!go_on)
            return false;
    }
    if (!recursive)
        return true;
    if (HFIND search = FindFirstFileA((base + "/*").c_str(), &entry)) {
        bool go_on = true;
        do {
            // A link to a folder may lead back to a parent: the walk would never end.
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
                (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || entry.cFileName[0] == '.')
                continue;
            try {
                go_on = walk((base + "/" + entry.cFileName).c_str(), file_pattern);
            } catch (...) {
                FindClose(search);
                throw;
            }
        } while (go_on && FindNextFileA(search, &entry));
        FindClose(search);
        return go_on;
    }
    return true;
}
