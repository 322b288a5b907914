/*
 * Checks LoadStringA against the program's built-in string table and against a replacement module.
 * A null module stands for the program. AfxSetResourceHandle switches which module
 * AfxGetResourceHandle reports, and setting it to null goes back to the program. LoadStringA
 * returns the number of characters copied, not counting the terminator, and cuts the string to fit
 * the buffer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "compat/resource_module.h"
#include "resources/string_resources.h"

// A small table wrapped below in a resource_module. Its 1002 text differs from the program's, so
// the test can tell which module answered.
static const string_resource language_strings[] = {
    {1000, "RESVER0047"},
    {1002, "Deutsch"},
    {1500, ""},
};

TEST(LoadStringA, copies_the_program_string)
{
    char buffer[64];
    EXPECT_EQ(LoadStringA(AfxGetInstanceHandle(), 1000, buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "RESVER0048");
}

TEST(LoadStringA, null_module_means_the_program)
{
    char buffer[64];
    EXPECT_EQ(LoadStringA(nullptr, 1002, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "English");
}

TEST(LoadStringA, cuts_to_the_room)
{
    char buffer[5] = "xxxx";
    // A five-byte buffer holds four characters and the terminator. A one-byte buffer holds only
    // the terminator, so 0 comes back.
    EXPECT_EQ(LoadStringA(nullptr, 1000, buffer, 5), 4);
    EXPECT_STREQ(buffer, "RESV");
    EXPECT_EQ(LoadStringA(nullptr, 1000, buffer, 1), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(LoadStringA, absent_id_gives_0_and_no_room_touches_nothing)
{
    char buffer[8] = "keep";
    EXPECT_EQ(LoadStringA(nullptr, 1007, buffer, sizeof buffer), 0);
    // An absent id still clears the buffer to an empty string.
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "keep");
    EXPECT_EQ(LoadStringA(nullptr, 1000, buffer, 0), 0);
    // With a size of 0 nothing is written, not even a terminator.
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(LoadStringA(nullptr, 1000, nullptr, 8), 0);
}

TEST(resource_module, language_module_replaces_the_current_resources)
{
    resource_module language(language_strings, 3);
    // Before any module is set, the current resources are the program's own.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    AfxSetResourceHandle(&language);
    EXPECT_EQ(AfxGetModuleState()->m_hCurrentResourceHandle, &language);
    char buffer[32];
    EXPECT_EQ(LoadStringA(AfxGetResourceHandle(), 1002, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Deutsch");
    // An id missing from the language table gives 0 while that module is current.
    EXPECT_EQ(LoadStringA(AfxGetResourceHandle(), 1003, buffer, sizeof buffer), 0);
    EXPECT_EQ(LoadStringA(AfxGetResourceHandle(), 1500, buffer, sizeof buffer), 0);
    // Setting null goes back to the program's resources rather than leaving no module.
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST(program_string_resources, ascend_and_carry_the_version)
{
    // Fails at once on an empty table; otherwise the loop below would pass without checking
    // anything.
    ASSERT_GT(program_string_resource_count, 0u);
    // Strictly increasing ids also mean that no id appears twice.
    for (std::size_t i = 1; i < program_string_resource_count; ++i)
        EXPECT_LT(program_string_resources[i - 1].id, program_string_resources[i].id);
    // The version is string 1000 (the document template's string 128 comes before it).
    char version[32] = "";
    EXPECT_GT(LoadStringA(nullptr, 1000, version, sizeof version), 0);
    EXPECT_STREQ(version, "RESVER0048");
}
