/*
 * Checks query_memory_status: the system's answer, and its replacement by an installed query
 * function until nullptr removes it. It also checks that each system query is a fresh reading that
 * matches /proc/meminfo.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "foundation/memory_status.h"

TEST(memory_status, the_system_answers_what_the_process_uses_and_the_machine_has)
{
    const memory_status status = query_memory_status();
    EXPECT_GT(status.used, 0u);
    EXPECT_GT(status.physical, 0u);
    EXPECT_GT(status.available, 0u);
    EXPECT_LE(status.available, status.physical);
}

TEST(memory_status, an_installed_query_replaces_the_systems_until_taken_away)
{
    // install returns the query it replaces, which is none at first; the stub's available is 3.
    const memory_status_query previous = install_memory_status_query([] { return memory_status{1, 2, 3}; });
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(query_memory_status().available, 3u);
    // Passing nullptr removes the stub, and the system's reading comes back.
    install_memory_status_query(nullptr);
    EXPECT_NE(query_memory_status().available, 3u);
}

TEST(memory_status, repeated_queries_read_the_system_afresh)
{
    // The files stay open between queries: each must still be a new reading.
    FILE* file = std::fopen("/proc/meminfo", "r");
    ASSERT_NE(file, nullptr);
    unsigned long long total = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "MemTotal: %llu", &total) == 1)
            break;
    std::fclose(file);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // MemTotal is given in kB, hence the factor 1024.
        EXPECT_EQ(query_memory_status().physical, uint64_t(total) * 1024);
    }
    const uint64_t before = query_memory_status().used;
    // Filling 64 MB with 1 touches every page; used must rise by at least half of that.
    std::vector<char> grown(64u << 20, 1);
    EXPECT_GE(query_memory_status().used, before + (32u << 20));
    EXPECT_EQ(grown[grown.size() / 2], 1);
}
