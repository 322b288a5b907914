// Saves that fail leave the old file and no temporary file behind.

#include "foundation/safe_save_class.h"

#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "scratch_folder.h"
#include "support/box_capture.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads a whole file as bytes.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts only the entries directly in a folder, so temporary files left beside the target show up.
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
        // Before commit the bytes go to a temporary file, so the target still holds its old
        // content.
        EXPECT_EQ(contents(folder.file("a.cmr")), "old bytes");  // untouched while writing
        save.commit();
    }
    EXPECT_EQ(contents(folder.file("a.cmr")), "new");
    // A single entry means the temporary file was renamed into place and nothing else is left.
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
        // The bytes exceed the stream's buffer, so the temporary file has really been written
        // before the failure.
        save.stream().write(20000, std::string(20000, 'x').data());  // past the stream's buffer
        // Leaving the scope without commit runs the destructor, which must remove the temporary
        // file and leave the target alone.
        throw std::runtime_error("a record the writer refuses");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(contents(folder.file("a.cmr")), "old bytes");
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(files_in(folder.path), 1);
}

TEST(safe_save_class, names_up_to_the_systems_longest_save)
{
    // The temporary name is longer than its target's name, so at the longest length it cannot
    // simply be the target's name with more added.
    for (size_t length : {size_t(249), size_t(255)}) {
        SCOPED_TRACE(length);
        scratch_folder folder;
        // Multi-byte characters at the cut that the temporary name makes.
        std::string name = std::string(31, 'a') + "\xc3\xa9";
        // Pads with b to the wanted length, leaving four bytes for ".zlv".
        name += std::string(length - name.size() - 4, 'b') + ".zlv";
        ASSERT_EQ(name.size(), length);
        folder.write(name, "old bytes");
        safe_save_class save(folder.file(name).c_str());
        save.stream().write(3, "new");
        save.commit();
        EXPECT_EQ(contents(folder.file(name)), "new");
        EXPECT_EQ(files_in(folder.path), 1);
    }
}

// A save whose program was killed leaves its temporary file; the next save
// of the same file takes it away, unless its program still runs.
TEST(safe_save_class, the_next_save_removes_what_a_killed_save_left)
{
    scratch_folder folder;
    folder.write("a.cmr", "old bytes");
    folder.write("b.cmr", "other");
    for (const char* target : {"a.cmr", "b.cmr"}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Allocated with new and never deleted, so no destructor runs in the child.
            auto* save = new safe_save_class(folder.file(target).c_str());
            save->stream().write(20000, std::string(20000, 'x').data());
            // The flush puts bytes on disk before the child exits.
            save->stream().flush();
            ::_exit(0);  // as if killed: nothing is cleaned up
        }
        ::waitpid(child, nullptr, 0);
    }
    // Each target plus one left-over temporary file for each.
    ASSERT_EQ(files_in(folder.path), 4);
    // One of b's left-overs renamed as if its save still ran (process 1 does).
    std::string b_left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        const std::string name = entry.path().filename().string();
        // b's left-overs start with ".b.cmr."; the part after ".save." up to the next dot is
        // treated as a process id.
        if (name.rfind(".b.cmr.", 0) == 0)
            b_left = name;
    }
    ASSERT_FALSE(b_left.empty());
    const size_t pid_at = b_left.find(".save.") + 6;
    // Puts 1 in place of that process id, which stays running, so b's left-over looks like a save
    // still in progress.
    const std::string running = b_left.substr(0, pid_at) + "1" + b_left.substr(b_left.find('.', pid_at));
    std::filesystem::rename(folder.file(b_left), folder.file(running));
    {
        safe_save_class save(folder.file("a.cmr").c_str());
        save.stream().write(3, "new");
        save.commit();
    }
    EXPECT_EQ(contents(folder.file("a.cmr")), "new");
    EXPECT_EQ(files_in(folder.path), 3);  // b's own left-over is b's next save's to judge
    {
        safe_save_class save(folder.file("b.cmr").c_str());
        save.stream().write(3, "new");
        save.commit();
    }
    // b's save keeps the renamed left-over because process 1 still runs.
    EXPECT_EQ(files_in(folder.path), 3);
    EXPECT_TRUE(std::filesystem::exists(folder.file(running)));
}

TEST(safe_save_class, the_saved_file_keeps_its_permissions_and_a_link_keeps_naming_it)
{
    namespace fs = std::filesystem;
    scratch_folder folder;
    folder.write("a.cmr", "old bytes");
    fs::permissions(folder.file("a.cmr"), fs::perms(0640));
    // Saving through a symlink checks that the save writes the file the link names.
    fs::create_symlink(folder.file("a.cmr"), folder.file("link.cmr"));
    {
        safe_save_class save(folder.file("link.cmr").c_str());
        save.stream().write(3, "new");
        save.commit();
    }
    // The link is still a link, not replaced by a plain file.
    EXPECT_TRUE(fs::is_symlink(folder.file("link.cmr")));
    EXPECT_EQ(contents(folder.file("a.cmr")), "new");
    EXPECT_EQ(fs::status(folder.file("a.cmr")).permissions(), fs::perms(0640));
    EXPECT_EQ(files_in(folder.path), 2);

    // A new file gets what the creation mask leaves, as any new file would.
    {
        safe_save_class save(folder.file("b.cmr").c_str());
        save.commit();
    }
    // umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(folder.file("b.cmr")).permissions(), fs::perms(0666 & ~mask));
}

class safe_save_failure : public box_capture {};

// Each way a save can fail names the file being saved and the system's cause,
// keeps what was there and leaves nothing else behind, and reports nothing
// on its own (the caller's ladder does).
TEST_F(safe_save_failure, names_the_target_and_the_cause_and_leaves_the_folder_as_it_was)
{
    struct failure {
        const char* name;
        const char* target;
        const char* system_text;
        // A file size limit for the process while the save runs, or RLIM_INFINITY for none.
        rlim_t size_limit;
    } cases[] = {
        {"missing folder", "missing/a.cmr", "No such file or directory", RLIM_INFINITY},
        {"parent is a file", "plain/a.cmr", "Not a directory", RLIM_INFINITY},
        {"target is a folder", "folder", "Is a directory", RLIM_INFINITY},
        {"write fails", "a.cmr", "File too large", 50000},
    };
    for (const failure& row : cases) {
        SCOPED_TRACE(row.name);
        scratch_folder folder;
        folder.write("plain", "plain bytes");
        folder.write("folder/inside", "inside");
        folder.write("a.cmr", "old bytes");
        const std::string target = folder.file(row.target);
        const std::string bytes(100000, 'x');
        try {
            // The limit lasts only for the try block, so it is lifted before the folder is
            // checked.
            file_size_limit limit(row.size_limit);
            safe_save_class save(target.c_str());
            save.stream().write(int32_t(bytes.size()), bytes.data());
            save.commit();
            ADD_FAILURE() << "the save passed";
        } catch (const file_error& error) {
            EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
            EXPECT_STREQ(error.detail, row.system_text);
            // Every case gives code 414, with the system's text as the detail.
            EXPECT_EQ(error.code, 414);
        }
        EXPECT_EQ(folder.read("a.cmr"), "old bytes");
        EXPECT_EQ(folder.read("plain"), "plain bytes");
        EXPECT_EQ(folder.read("folder/inside"), "inside");
        // plain, folder and a.cmr are left, with no temporary file in either folder.
        EXPECT_EQ(files_in(folder.path), 3);
        EXPECT_EQ(files_in(folder.file("folder")), 1);
        // The save reports only by throwing; no box may be shown.
        EXPECT_TRUE(sink().shown().empty()) << sink().last_text();
    }
}

TEST(file_error, copies_keep_the_message_and_the_detail)
{
    // Takes an errno, a path, and a location given as a name and a number, which come out joined
    // as "safe_save_class 12".
    const file_error error(ENOENT, "/nowhere/a.zlv", "safe_save_class", 12);
    const file_error copy(error);
    file_error assigned(EACCES, "b", nullptr, 0);
    assigned = error;
    for (const file_error* each : std::initializer_list<const file_error*>{&error, &copy, &assigned}) {
        // ENOENT gives the not-found message with the path appended, and the system's text as the
        // detail.
        EXPECT_STREQ(each->what(), "The file could not be found: /nowhere/a.zlv");
        EXPECT_STREQ(each->detail, "No such file or directory");
        EXPECT_STREQ(each->location, "safe_save_class 12");
    }
}

}  // namespace
