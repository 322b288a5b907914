#include "foundation/help_file_scanner_class.h"

#include "foundation/string_table.h"

file_path_class help_file_path;
bool help_file_found = false;

help_file_scanner_class::help_file_scanner_class()
{
    recursive = 1;
    pattern = resource_text(26);
}

bool help_file_scanner_class::found_file(const file_path_class& path)
{
    help_file_path = path;
    help_file_found = true;
    return false;
}

void find_help_file()
{
    help_file_found = false;
    help_file_path = file_path_class();
    help_file_scanner_class scanner;
    scanner.scan();
}
