// Saves that fail leave the old file and no temporary file behind.

#include "foundation/safe_save_class.h"

#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

namespace {

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int32_t files_in(const std::string& folder)
{
    int32_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(safe_save_class, a_committed_save_replaces_the_file)
{
    scratch_folder folder;
    folder.write("a.cmr", "old bytes");
    {
        safe_save_class save(folder.file("a.cmr").c_str());
        save.stream().write(3, "new");
        EXPECT_EQ(contents(folder.file("a.cmr")), "old bytes");  // untouched while writing
        save.commit();
    }
    EXPECT_EQ(contents(folder.file("a.cmr")), "new");
    EXPECT_EQ(files_in(folder.path), 1);
}

TEST(safe_save_class, a_save_that_fails_halfway_keeps_the_old_file_and_leaves_no_temporary_file)
{
    scratch_folder folder;
    folder.write("a.cmr", "old bytes");
    std::string temporary;
    try {
        safe_save_class save(folder.file("a.cmr").c_str());
        temporary = save.temporary_path();
        save.stream().write(20000, std::string(20000, 'x').data());  // past the stream's buffer
        throw std::runtime_error("a record the writer refuses");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(contents(folder.file("a.cmr")), "old bytes");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(files_in(folder.path), 1);
}

TEST(safe_save_class, the_saved_file_keeps_its_permissions_and_a_link_keeps_naming_it)
{
    namespace fs = std::filesystem;
    scratch_folder folder;
    folder.write("a.cmr", "old bytes");
    fs::permissions(folder.file("a.cmr"), fs::perms(0640));
    fs::create_symlink(folder.file("a.cmr"), folder.file("link.cmr"));
    {
        safe_save_class save(folder.file("link.cmr").c_str());
        save.stream().write(3, "new");
        save.commit();
    }
    EXPECT_TRUE(fs::is_symlink(folder.file("link.cmr")));
    EXPECT_EQ(contents(folder.file("a.cmr")), "new");
    EXPECT_EQ(fs::status(folder.file("a.cmr")).permissions(), fs::perms(0640));
    EXPECT_EQ(files_in(folder.path), 2);

    // A new file gets what the creation mask leaves, as any new file would.
    {
        safe_save_class save(folder.file("b.cmr").c_str());
        save.commit();
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(folder.file("b.cmr")).permissions(), fs::perms(0666 & ~mask));
}

TEST(safe_save_class, a_folder_that_takes_no_file_is_an_error)
{
    scratch_folder folder;
    EXPECT_THROW(safe_save_class(folder.file("missing/a.cmr").c_str()), zolve_error);
    EXPECT_EQ(files_in(folder.path), 0);
}

}  // namespace
