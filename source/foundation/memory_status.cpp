/*
 * Reports process and machine memory by reading /proc/self/status and /proc/meminfo through cached
 * descriptors. It lets a test install its own query through an atomic pointer, and decides from
 * the figures whether work should stop. Unreadable files leave figures at 0, which
 * memory_budget_reached treats as unknown.
 */
#include "foundation/memory_status.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A /proc file kept open: the budget is checked often (every refinement
// round), and opening it each time cost more than reading it. A forked
// child opens its own.
class proc_file {
public:
    explicit proc_file(const char* path) : path_(path) {}

    // The whole file into buffer (NUL-terminated, at most size - 1 bytes);
    // answers false when it cannot be read.
    bool read(char* buffer, size_t size)
    {
        std::lock_guard<std::mutex> hold(lock_);
        const pid_t process = ::getpid();
        // After a fork the pid differs, so the child closes the inherited descriptor and opens its
        // own. A failed open leaves fd_ at -1 and is retried on the next read.
        if (fd_ < 0 || process != owner_) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = ::open(path_, O_RDONLY | O_CLOEXEC);
            owner_ = process;
            if (fd_ < 0)
                return false;
        }
        size_t length = 0;
        while (length + 1 < size) {
            // pread at the running offset always reads the file from its start without seeking, so
            // a kept descriptor shows fresh contents. It stops at size - 1 bytes to leave room for
            // the NUL.
            const ssize_t got = ::pread(fd_, buffer + length, size - 1 - length, off_t(length));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                ::close(fd_);
                fd_ = -1;
                return false;
            }
            if (got == 0)
                break;
            length += size_t(got);
        }
        buffer[length] = 0;
        return true;
    }

private:
    const char* path_;
    std::mutex lock_;
    int fd_ = -1;
    pid_t owner_ = 0;
};

// Adds the kB values of the named lines of a /proc file, as bytes.
uint64_t read_kilobyte_lines(proc_file& file, const char* const* names, int count, uint64_t* values)
{
    char text[16384];
    if (!file.read(text, sizeof text))
        return 0;
    int found = 0;
    // Scanning ends once count values are found or the text ends. Each line is cut at its newline
    // first so that sscanf sees one line.
    for (char* line = text; found < count && *line;) {
        char* next = std::strchr(line, '\n');
        if (next)
            *next++ = 0;
        else
            next = line + std::strlen(line);
        for (int k = 0; k < count; ++k) {
            const size_t length = std::strlen(names[k]);
            if (std::strncmp(line, names[k], length) != 0)
                continue;
            unsigned long long kilobytes = 0;
            // The format skips spaces after the name, so "VmRSS:   1234 kB" gives 1234 x 1024 =
            // 1263616 bytes. A line that fails to parse leaves its value as it was.
            if (std::sscanf(line + length, " %llu", &kilobytes) == 1) {
                values[k] = uint64_t(kilobytes) * 1024;
                ++found;
            }
        }
        line = next;
    }
    return uint64_t(found);
}

memory_status system_memory_status()
{
    memory_status status;
    static const char* const process_names[] = {"VmRSS:", "VmSwap:"};
    uint64_t process[2] = {};
    static proc_file process_file("/proc/self/status");
    read_kilobyte_lines(process_file, process_names, 2, process);
    // Resident plus swapped-out memory: a process pushed to swap still counts.
    status.used = process[0] + process[1];
    static const char* const system_names[] = {"MemTotal:", "MemAvailable:"};
    uint64_t system[2] = {};
    static proc_file system_file("/proc/meminfo");
    read_kilobyte_lines(system_file, system_names, 2, system);
    status.physical = system[0];
    status.available = system[1];
    return status;
}

std::atomic<memory_status_query> installed{nullptr};

}  // namespace

memory_status query_memory_status()
{
    const memory_status_query query = installed.load(std::memory_order_acquire);
    // A null pointer, the default, means the /proc reading.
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
    // With 16 GiB of physical memory this stops at 20 GiB used. The division comes before the
    // multiplication.
    if (status.used >= status.physical / 4 * 5)
        return true;
    // An available figure of 0 means unknown and does not stop work. With 16 GiB, less than 1 GiB
    // available stops it.
    return status.available != 0 && status.available < status.physical / 16;
}
