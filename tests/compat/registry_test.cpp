/*
 * Checks the registry calls backed by files under the scratch configuration folder. Each key path
 * becomes a chain of folders below zolve/registry/<root>, and each value becomes a "<name>.value"
 * file in its key's folder. The tests cover a full round trip, size queries, deletion, and what is
 * refused: names that climb out of the tree, damaged or oversized files, links, and values above
 * registry_value_limit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "compat/registry.h"
#include "foundation/scratch_folder.h"

namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. On failure the returned key may be null.
HKEY create(const char* path)
{
    HKEY key = nullptr;
    uint32_t disposition = 0;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    return key;
}

}  // namespace

TEST(registry, values_round_trip_as_files)
{
    scratch_configuration configuration;
    HKEY key = create("Software\\Maker\\App\\Zolve");
    const uint8_t bytes[] = {1, 2, 3, 0, 255};
    ASSERT_EQ(RegSetValueExA(key, "preference", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    RegCloseKey(key);

    std::string folder =
        configuration.folder.file("zolve/registry/HKEY_CURRENT_USER/Software/Maker/App/Zolve");
    EXPECT_TRUE(std::filesystem::exists(folder + "/preference.value"));
    // The settings are the user's own: no one else reads the key folders.
    using std::filesystem::perms;
    for (const char* key_folder :
         {"zolve/registry", "zolve/registry/HKEY_CURRENT_USER/Software/Maker/App/Zolve"})
        EXPECT_EQ(std::filesystem::status(configuration.folder.file(key_folder)).permissions() &
                      (perms::group_all | perms::others_all),
                  perms::none)
            << key_folder;
    // Written through a temporary file: nothing else is left beside the value.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    HKEY read = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Maker\\App\\Zolve", 0, KEY_READ, &read),
              ERROR_SUCCESS);
    uint32_t type = 0, size = 0;
    // A null data pointer asks only for the type and the size, here 5 bytes.
    ASSERT_EQ(RegQueryValueExA(read, "preference", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 5u);
    uint8_t small[2];
    uint32_t small_size = sizeof small;
    // A two-byte buffer is too small for five bytes: the call fails with ERROR_MORE_DATA and
    // writes the needed size back into small_size.
    EXPECT_EQ(RegQueryValueExA(read, "preference", nullptr, &type, small, &small_size), ERROR_MORE_DATA);
    EXPECT_EQ(small_size, 5u);
    uint8_t back[5];
    // size still holds 5 from the size query, which matches back's length.
    ASSERT_EQ(RegQueryValueExA(read, "preference", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::memcmp(back, bytes, 5), 0);
    EXPECT_EQ(RegQueryValueExA(read, "missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueA(read, "preference"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(read, "preference", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(read);
}

TEST(registry, names_never_leave_the_tree)
{
    scratch_configuration configuration;
    HKEY key = nullptr;
    // Rejects ".." and "." parts and forward slashes. A forward slash would act as a separator
    // inside a single name.
    for (const char* path : {"Software\\..\\..\\x", "a/b", "Software\\.", ".."}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_INVALID_PARAMETER)
            << path;
    }
    key = create("Software\\Safe");
    const uint8_t byte = 1;
    // Value names are checked the same way, since each one becomes a file name in the key's
    // folder.
    EXPECT_EQ(RegSetValueExA(key, "../escape", 0, REG_BINARY, &byte, 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(key, "..", 0, REG_BINARY, &byte, 1), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    // "Software\\..\\..\\x" would have resolved from HKEY_CURRENT_USER's folder up to
    // zolve/registry/x.
    EXPECT_FALSE(std::filesystem::exists(configuration.folder.file("zolve/registry/x")));
}

TEST(registry, damaged_values_are_refused)
{
    scratch_configuration configuration;
    HKEY key = create("Software\\Damaged");
    std::string folder = "zolve/registry/HKEY_CURRENT_USER/Software/Damaged/";
    // A file of two bytes written directly, bypassing RegSetValueExA, is refused as invalid data.
    configuration.folder.write(folder + "short.value", "ab");
    uint32_t size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "short", nullptr, nullptr, nullptr, &size), ERROR_INVALID_DATA);
    // A value file larger than any setting is not believed (sparse, so cheap).
    configuration.folder.write(folder + "huge.value", "");
    std::filesystem::resize_file(configuration.folder.file(folder + "huge.value"),
                                 uint64_t(registry_value_limit) + 5);
    EXPECT_EQ(RegQueryValueExA(key, "huge", nullptr, nullptr, nullptr, &size), ERROR_INVALID_DATA);
    RegCloseKey(key);
}

TEST(registry, missing_key_is_not_found)
{
    scratch_configuration configuration;
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

// A value file swapped for a link would have the settings read from
// wherever the link points.
TEST(registry, a_value_file_that_is_a_link_is_not_followed)
{
    scratch_configuration configuration;
    HKEY key = create("Software\\Linked");
    const uint8_t bytes[] = {7, 7};
    ASSERT_EQ(RegSetValueExA(key, "elsewhere", 0, REG_BINARY, bytes, sizeof bytes), ERROR_SUCCESS);
    const std::string folder = configuration.folder.file("zolve/registry/HKEY_CURRENT_USER/Software/Linked/");
    std::filesystem::create_symlink(folder + "elsewhere.value", folder + "linked.value");
    uint32_t size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "elsewhere", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    // linked.value points at a valid value file, yet the query reports the name as absent rather
    // than following the link.
    EXPECT_EQ(RegQueryValueExA(key, "linked", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// Reading refuses values above the limit, so writing one would store a
// setting that can never be read back.
TEST(registry, a_value_above_the_limit_is_not_written)
{
    scratch_configuration configuration;
    HKEY key = create("Software\\Large");
    // The vector holds limit + 1 bytes, so both calls below read only inside it.
    std::vector<uint8_t> bytes(registry_value_limit + 1, 1);
    EXPECT_EQ(RegSetValueExA(key, "large", 0, REG_BINARY, bytes.data(), registry_value_limit + 1),
              ERROR_INVALID_PARAMETER);
    uint32_t size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "large", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // Exactly registry_value_limit bytes is accepted, so the limit itself is the largest size
    // allowed.
    EXPECT_EQ(RegSetValueExA(key, "largest", 0, REG_BINARY, bytes.data(), registry_value_limit),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
