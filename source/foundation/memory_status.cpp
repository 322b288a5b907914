#include "foundation/memory_status.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Adds the kB values of the named lines of a /proc file, as bytes.
uint64_t read_kilobyte_lines(const char* path, const char* const* names, int count, uint64_t* values)
{
    FILE* file = std::fopen(path, "r");
    if (!file)
        return 0;
    char line[256];
    int found = 0;
    while (found < count && std::fgets(line, sizeof line, file)) {
        for (int k = 0; k < count; ++k) {
            const size_t length = std::strlen(names[k]);
            if (std::strncmp(line, names[k], length) != 0)
                continue;
            unsigned long long kilobytes = 0;
            if (std::sscanf(line + length, " %llu", &kilobytes) == 1) {
                values[k] = uint64_t(kilobytes) * 1024;
                ++found;
            }
        }
    }
    std::fclose(file);
    return uint64_t(found);
}

memory_status system_memory_status()
{
    memory_status status;
    static const char* const process_names[] = {"VmRSS:", "VmSwap:"};
    uint64_t process[2] = {};
    read_kilobyte_lines("/proc/self/status", process_names, 2, process);
    status.used = process[0] + process[1];
    static const char* const system_names[] = {"MemTotal:", "MemAvailable:"};
    uint64_t system[2] = {};
    read_kilobyte_lines("/proc/meminfo", system_names, 2, system);
    status.physical = system[0];
    status.available = system[1];
    return status;
}

std::atomic<memory_status_query> installed{nullptr};

}  // namespace

memory_status query_memory_status()
{
    const memory_status_query query = installed.load(std::memory_order_acquire);
    return query ? query() : system_memory_status();
}

memory_status_query install_memory_status_query(memory_status_query query)
{
    return installed.exchange(query, std::memory_order_acq_rel);
}

bool memory_budget_reached(const memory_status& status)
{
    if (status.physical == 0)
        return false;
    if (status.used >= status.physical / 4 * 5)
        return true;
    return status.available != 0 && status.available < status.physical / 16;
}
