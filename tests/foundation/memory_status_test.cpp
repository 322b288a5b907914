#include <gtest/gtest.h>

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
    const memory_status_query previous = install_memory_status_query([] { return memory_status{1, 2, 3}; });
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(query_memory_status().available, 3u);
    install_memory_status_query(nullptr);
    EXPECT_NE(query_memory_status().available, 3u);
}
