#pragma once
// How much memory the process uses and the machine has, in bytes: used is
// the process's resident plus swapped-out memory (the address space it
// reserves says nothing on a 64-bit system), physical the machine's RAM and
// available what the system could still hand out. Zero where unknown.

#include <cstdint>

struct memory_status {
    uint64_t used = 0;
    uint64_t physical = 0;
    uint64_t available = 0;
};

memory_status query_memory_status();

// Tests replace the query; null puts the system's back. Answers the previous one.
using memory_status_query = memory_status (*)();
memory_status_query install_memory_status_query(memory_status_query query);

// Whether work that grows memory should stop: the process uses 5/4 of the
// physical memory, or less than 1/16 of it is still available. Unknown
// figures never stop it.
bool memory_budget_reached(const memory_status& status);
