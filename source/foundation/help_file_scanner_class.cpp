#include "foundation/help_file_scanner_class.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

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
    found_path = path;
    found = true;
    return false;
}

namespace {

struct help_file_search {
    std::string pattern;  // the string table may be loaded again meanwhile
    help_file_scanner_class scanner;
    std::thread thread;
};

std::mutex search_mutex;
std::unique_ptr<help_file_search> running_search;

}  // namespace

void find_help_file()
{
    finish_help_file_search();
    help_file_found = false;
    help_file_path = file_path_class();
    help_file_scanner_class scanner;
    scanner.scan();
    help_file_path = scanner.found_path;
    help_file_found = scanner.found;
}

void start_help_file_search()
{
    finish_help_file_search();
    help_file_found = false;
    help_file_path = file_path_class();
    auto search = std::make_unique<help_file_search>();
    search->pattern = search->scanner.pattern ? search->scanner.pattern : "";
    search->scanner.pattern = search->pattern.c_str();
    help_file_scanner_class& scanner = search->scanner;
    search->thread = std::thread([&scanner] {
        try {
            scanner.scan();
        } catch (...) {
            // Not found: Help > Contents says so when asked.
            scanner.found = false;
        }
    });
    std::lock_guard<std::mutex> lock(search_mutex);
    running_search = std::move(search);
}

void finish_help_file_search(bool cancel)
{
    std::unique_ptr<help_file_search> search;
    {
        std::lock_guard<std::mutex> lock(search_mutex);
        search = std::move(running_search);
    }
    if (!search)
        return;
    if (cancel)
        search->scanner.stop = true;
    search->thread.join();
    help_file_path = search->scanner.found_path;
    help_file_found = search->scanner.found;
}
