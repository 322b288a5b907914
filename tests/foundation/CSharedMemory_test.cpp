/*
 * Tests a named shared memory block that a mutex guards. Two objects opened under one name see the
 * same zero-filled view, and is_new tells whether this open created the block. The block starts
 * fresh once every holder has closed it. Unnamed blocks get distinct 38-character names, and close
 * resets every field. A zero size throws a CException pointer that the catcher must Delete. A
 * child process opening the same name sees the parent's writes, and the parent sees the child's.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "compat/CException.h"
#include "foundation/CSharedMemory.h"
#include "support/child_process.h"

TEST(CSharedMemory, mutex_name_is_formatted_with_32428_in_octal)
{
    EXPECT_STREQ(shared_memory_mutex_name(), "92H34T06-0275-95r7-C606-937885644UZ2-77254");
}

TEST(CSharedMemory, second_instance_sees_the_first_and_is_not_new)
{
    std::string name = unique_name("same");
    CSharedMemory first(4096, name.c_str());
    EXPECT_TRUE(first.is_new());
    EXPECT_EQ(first.size, 4096u);
    EXPECT_TRUE(first.name == name.c_str());
    ASSERT_NE(first.view, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(first.view)[100], 0);

    CSharedMemory second(4096, name.c_str());
    EXPECT_FALSE(second.is_new());
    // lock and unlock each return true on success; they bracket the first object's write and the
    // second object's read of the same bytes.
    EXPECT_TRUE(first.lock());
    std::strcpy(static_cast<char*>(first.view), "from the first");
    EXPECT_TRUE(first.unlock());
    EXPECT_TRUE(second.lock());
    EXPECT_STREQ(static_cast<char*>(second.view), "from the first");
    EXPECT_TRUE(second.unlock());
}

TEST(CSharedMemory, block_is_new_again_once_every_user_closed_it)
{
    std::string name = unique_name("again");
    {
        CSharedMemory first(64, name.c_str());
        std::strcpy(static_cast<char*>(first.view), "old");
    }
    CSharedMemory later(64, name.c_str());
    EXPECT_TRUE(later.is_new());
    EXPECT_EQ(static_cast<char*>(later.view)[0], '\0');
}

TEST(CSharedMemory, without_name_makes_unique_blocks)
{
    CSharedMemory a(128, nullptr);
    CSharedMemory b(128, nullptr);
    EXPECT_TRUE(a.is_new());
    EXPECT_TRUE(b.is_new());
    EXPECT_FALSE(a.name == b.name);
    EXPECT_EQ(a.name.length(), 38u);
}

TEST(CSharedMemory, close_clears_everything)
{
    CSharedMemory block(64, unique_name("close").c_str());
    block.close();
    EXPECT_EQ(block.view, nullptr);
    EXPECT_EQ(block.size, 0u);
    EXPECT_EQ(block.mapping, nullptr);
    EXPECT_EQ(block.mutex, nullptr);
    EXPECT_TRUE(block.name.empty());
    EXPECT_FALSE(block.is_new());
}

TEST(CSharedMemory, failure_throws_the_memory_exception)
{
    bool thrown = false;
    try {
        CSharedMemory block(0, unique_name("empty").c_str());
    } catch (CException* error) {
        thrown = true;
        error->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(CSharedMemory, two_processes_share_one_block)
{
    std::string name = unique_name("processes");
    CSharedMemory mine(256, name.c_str());
    ASSERT_TRUE(mine.is_new());
    mine.lock();
    std::strcpy(static_cast<char*>(mine.view), "parent");
    mine.unlock();

    // in_child returns the lambda's result from another process: 1 means the child created a new
    // block instead of finding the parent's, and 2 means it did not see "parent". It writes at
    // offset 128 so the parent's text at offset 0 stays intact.
    int result = in_child([&] {
        CSharedMemory theirs(256, name.c_str());
        if (theirs.is_new())
            return 1;
        theirs.lock();
        bool saw = std::strcmp(static_cast<char*>(theirs.view), "parent") == 0;
        std::strcpy(static_cast<char*>(theirs.view) + 128, "child");
        theirs.unlock();
        return saw ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    mine.lock();
    EXPECT_STREQ(static_cast<char*>(mine.view) + 128, "child");
    mine.unlock();
}
