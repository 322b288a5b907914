/*
 * Tests strip_string_tag, which drops a leading dotted tag, and resource_text, which gives each
 * index's text once load_string_table has run and fallback texts before that or outside the table.
 * A language module installed with AfxSetResourceHandle gives its texts under ids 1000 above the
 * table index, and its id 1000 must carry the program's version text or loading throws. Tests that
 * need an unloaded table or a particular module run in EXPECT_EXIT children, since loading happens
 * only once per process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compat/resource_module.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "resources/string_resources.h"

// The table loads once per process, so the tests of the state before loading
// and of a failed load run in a child process.

TEST(strip_string_tag, cases)
{
    // Text starting with a dot is tagged and keeps what follows its second dot, or nothing if
    // there is none; text without a leading dot comes back whole.
    struct {
        const char* text;
        const char* stripped;
    } cases[] = {
        {".rendering_settings.Add", "Add"},
        {".mapping.Reset", "Reset"},
        {"..Both", "Both"},
        {".no_second_dot", ""},
        {"plain.text.with.dots", "plain.text.with.dots"},
        {"", ""},
        {".", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(strip_string_tag(c.text), c.stripped) << c.text;
}

// Untagged text is returned as the very same pointer, not a copy.
TEST(strip_string_tag, untagged_text_is_the_same_pointer)
{
    const char* text = "Add";
    EXPECT_EQ(strip_string_tag(text), text);
}

TEST(string_table_death, fallbacks_before_loading)
{
    // The threadsafe style runs the child by re-executing the test binary rather than forking, so
    // the child starts with a table that no earlier test in this process has loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Before loading, index 415 gives "Out of memory." and the other indices tried, 0 included,
    // give "Error."; both end with a full stop, unlike the loaded texts at 414 and 415.
    EXPECT_EXIT(
        {
            bool ok = std::strcmp(resource_text(415), "Out of memory.") == 0 &&
                      std::strcmp(resource_text(414), "Error.") == 0 &&
                      std::strcmp(resource_text(0), "Error.") == 0;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Version text RESVER0047 under id 1000, where the program's own table holds RESVER0048 at index
// 0.
static const string_resource wrong_version[] = {
    {1000, "RESVER0047"},
    {1098, "Fehler"},
};

TEST(string_table_death, language_module_of_another_version_fails_the_check)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            resource_module language(wrong_version, 2);
            AfxSetResourceHandle(&language);
            int status = 1;
            try {
                load_string_table();
            } catch (const zolve_error& error) {
                bool ok = error.code == 414 && std::strcmp(error.location, "STRINGP 86") == 0 &&
                          std::strcmp(error.detail, "Incorrect string resource version.") == 0 &&
                          // the texts loaded stay: the language's first, the program's after
                          std::strcmp(resource_text(98), "Fehler") == 0 &&
                          std::strcmp(resource_text(394), "Cannot do it while rendering.") == 0;
                // a second load does nothing, not even the check
                try {
                    load_string_table();
                } catch (...) {
                    ok = false;
                }
                // Status stays 1 if the first load did not throw; 2 marks a throw whose contents
                // or aftermath were wrong.
                status = ok ? 0 : 2;
            }
            AfxSetResourceHandle(nullptr);
            std::exit(status);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(string_table, loads_the_program_texts)
{
    // Calling load here is harmless if an earlier test in this process already loaded the table,
    // since a second load changes nothing.
    load_string_table();
    // Index 0 holds the version text that a language module's id 1000 is checked against.
    struct {
        int32_t k;
        const char* text;
    } cases[] = {
        {0, "RESVER0048"},
        {1, "LANGID1033"},
        {2, "English"},
        {3, "Arial"},
        {4, "small_font_size 10"},
        {5, "Lucida Console"},
        {6, "monospace_font_size 10"},
        {27, "Could not open help file. Please make sure PDF reader is installed correctly."},
        {28, "Could not find help file."},
        {98, "error"},
        {394, "Cannot do it while rendering."},
        {414, "Error"},
        {415, "Out of memory"},
        {417, "File error"},
        {419, "File error"},
        {936, "Version mismatch."},
        {940, "This function is not implemented in this version."},
        {941, "This file is read only."},
        {943, "Image is too large."},
        {961, "Could not resolve file reference."},
        {962, "Wrong file type."},
        {973, "Radiosity solution is not up to date. Please recalculate the radiosity solution or turn off "
              "the radiosity rendering option."},
        {1019, "OpenGL out of memory"},
        {1020, "Inherit"},  // the shadow types of lines and lights
        {1021, "Ray Tracing"},
        {1022, "Shadow Map"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(resource_text(c.k), c.text) << c.k;
}

TEST(string_table, entries_without_string_are_empty_and_outside_give_fallback)
{
    load_string_table();
    // Index 7 exists but has no text, so it gives an empty string; -1 and string_table_size itself
    // lie outside and give the "Error." fallback.
    EXPECT_STREQ(resource_text(7), "");
    EXPECT_STREQ(resource_text(-1), "Error.");
    EXPECT_STREQ(resource_text(string_table_size), "Error.");
}

TEST(string_table, second_load_changes_nothing)
{
    load_string_table();
    const char* before = resource_text(98);
    load_string_table();
    // EXPECT_EQ compares the pointers here, so the second load keeps the same stored text rather
    // than writing it again.
    EXPECT_EQ(resource_text(98), before);
}

namespace {

// 40000 bytes, more than the 32767-byte block can hold.
const std::string too_long(40000, 'x');

// Matching version text, so loading succeeds; id 1007 carries a tag that must be stripped to give
// "Reset" at index 7.
const string_resource same_version[] = {
    {1000, "RESVER0048"},
    {1007, ".mapping.Reset"},
    {1098, "Fehler"},
};

// Matching version text followed by a text too long for the room left in the block.
const string_resource overflowing[] = {
    {1000, "RESVER0048"},
    {1001, too_long.c_str()},
};

struct expected_text {
    int32_t k;
    std::string text;
};

struct language_case {
    const char* name;
    const string_resource* entries;
    std::size_t count;
    std::vector<expected_text> expected;
};

}  // namespace

TEST(string_table_death, language_module_texts_come_first)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block holds 32767 bytes; "RESVER0048" and its NUL take the first 11.
    const std::size_t room_left = 32767 - 11 - 1;
    // room_left is 32767 - 11 - 1 = 32755: the long text is cut to that many bytes plus its NUL,
    // filling the block, so indices 2 and 415 then give the pre-load fallbacks instead of
    // "English" and "Out of memory".
    language_case cases[] = {
        {"a module of the program's version",
         same_version,
         3,
         {{98, "Fehler"}, {7, "Reset"}, {394, "Cannot do it while rendering."}, {8, ""}}},
        {"a text longer than the room left",
         overflowing,
         2,
         {{1, std::string(room_left, 'x')}, {2, "Error."}, {415, "Out of memory."}}},
    };
    for (const language_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own child because the table cannot be loaded again in the same
        // process.
        EXPECT_EXIT(
            {
                resource_module language(c.entries, c.count);
                AfxSetResourceHandle(&language);
                int status = 0;
                try {
                    load_string_table();
                } catch (...) {
                    // Any throw from the load fails the case, unlike the wrong-version test where
                    // a throw is expected.
                    status = 1;
                }
                for (const expected_text& e : c.expected) {
                    // Comparing a std::string with the returned char pointer compares the texts,
                    // and every differing index is reported before the child exits.
                    if (resource_text(e.k) != e.text) {
                        std::fprintf(stderr, "entry %d differs\n", e.k);
                        status = 2;
                    }
                }
                AfxSetResourceHandle(nullptr);
                std::exit(status);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
