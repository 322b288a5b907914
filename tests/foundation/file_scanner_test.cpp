/*
 * Exercises ktfile_scanner_class, which walks the program folder and hands each matching file to a
 * found_file override, and the help-file search built on it. collecting_scanner records each path
 * and stops after a set count; program_folder_scope sets the program folder for one test and
 * clears it on the way out. A CWinApp must be alive before scan, and the help-file tests load the
 * string table as well. The threaded search is always paired as start_help_file_search then
 * finish_help_file_search, and its result is read only after the finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "compat/CWinApp.h"
#include "compat/special_folders.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/help_file_scanner_class.h"
#include "foundation/ktfile_scanner_class.h"
#include "foundation/scratch_folder.h"
#include "foundation/string_table.h"
#include "support/expect_zolve_error.h"

namespace {

class collecting_scanner : public ktfile_scanner_class {
public:
    // Returning false ends the walk: with stop_after 1 the first file makes the size 1, 1 < 1 is
    // false, and the scan stops.
    bool found_file(const file_path_class& path) override
    {
        found.push_back(path.c_str());
        return static_cast<int>(found.size()) < stop_after;
    }
    std::vector<std::string> found;
    // Large enough that no walk here stops early unless a test lowers it.
    int stop_after = 1000;
};

struct program_folder_scope {
    explicit program_folder_scope(const std::string& folder) { set_program_folder(folder.c_str()); }
    // Null clears the program folder so the next test does not inherit a scratch path that has
    // been deleted.
    ~program_folder_scope() { set_program_folder(nullptr); }
};

// An application whose program folder holds docs/help.pdf.
class help_file_search : public ::testing::Test {
protected:
    // The body runs after every member is built, so the file is written once the scope has set the
    // program folder.
    help_file_search() { folder.write("docs/help.pdf", "%PDF"); }
    std::string help_file() const { return folder.file("docs/help.pdf"); }

    // Members are built in the order written: string table, then application, folder and scope, so
    // the scope always points at a folder that exists; the comma expression lets the load run
    // inside an initializer.
    bool strings_loaded = (load_string_table(), true);
    CWinApp application{"test"};
    scratch_folder folder;
    program_folder_scope scope{folder.path};
};

}  // namespace

TEST(file_scanner, needs_the_application)
{
    // No application object may be alive here; scan then raises 414 tagged ktfile 515.
    ASSERT_EQ(AfxGetApp(), nullptr);
    collecting_scanner scanner;
    expect_zolve_error(414, "ktfile 515", [&] { scanner.scan(); });
}

TEST(file_scanner, walks_without_changing_the_working_folder_or_following_links)
{
    CWinApp application("test");
    scratch_folder folder;
    folder.write("a.dll", "");
    folder.write("b.txt", "");
    folder.write("sub/c.DLL", "");
    folder.write("sub/deeper/d.dll", "");
    // Files under a dot folder are expected to stay out of every result below.
    folder.write(".hidden/e.dll", "");
    // A link from sub/loop back to the top: a walk that followed it would revisit the same files
    // without end, so each file must appear just once.
    std::filesystem::create_directory_symlink(folder.path, folder.file("sub/loop"));
    program_folder_scope scope(folder.path);
    std::string before = std::filesystem::current_path().string();

    collecting_scanner flat;
    flat.extension.assign("dll");
    flat.scan();
    // Without recursive only the top folder is read, so sub/c.DLL is left out.
    EXPECT_EQ(flat.found, std::vector<std::string>{folder.file("a.dll")});

    collecting_scanner deep;
    deep.extension.assign("dll");
    deep.recursive = 1;
    deep.scan();
    // The walk order is not fixed, so the names are sorted before comparing; c.DLL being found
    // shows the extension match is case-blind.
    std::sort(deep.found.begin(), deep.found.end());
    EXPECT_EQ(deep.found, (std::vector<std::string>{folder.file("a.dll"), folder.file("sub/c.DLL"),
                                                    folder.file("sub/deeper/d.dll")}));
    // The walk must leave the process's working folder as it found it.
    EXPECT_EQ(std::filesystem::current_path().string(), before);

    collecting_scanner stopping;
    // A wildcard pattern selects files as the extension did above.
    stopping.pattern = "*.dll";
    stopping.recursive = 1;
    stopping.stop_after = 1;
    stopping.scan();
    // found_file returning false stops the walk at once, even with matching files left in sub
    // folders.
    EXPECT_EQ(stopping.found.size(), 1u);

    collecting_scanner below;
    below.pattern = "*";
    // sub_folder starts the walk below the program folder; without recursive, deeper/d.dll and the
    // loop stay out.
    below.sub_folder = "sub";
    below.scan();
    EXPECT_EQ(below.found, std::vector<std::string>{folder.file("sub/c.DLL")});
}

TEST(file_scanner, finds_the_help_file)
{
    load_string_table();
    CWinApp application("test");
    scratch_folder folder;
    program_folder_scope scope(folder.path);
    find_help_file();
    // With no docs/help.pdf the flag stays false; writing the file and searching again sets both
    // the flag and the path.
    EXPECT_FALSE(help_file_found);
    folder.write("docs/help.pdf", "%PDF");
    find_help_file();
    EXPECT_TRUE(help_file_found);
    EXPECT_STREQ(help_file_path.c_str(), folder.file("docs/help.pdf").c_str());
}

// Start-up searches on a thread: the same file, kept once the search is finished.
TEST_F(help_file_search, finds_the_help_file_on_a_thread)
{
    start_help_file_search();
    // Results show only after the finish: the flag stays false straight after start.
    EXPECT_FALSE(help_file_found);
    finish_help_file_search();
    EXPECT_TRUE(help_file_found);
    EXPECT_STREQ(help_file_path.c_str(), help_file().c_str());
    // Finishing again keeps it; a search that finds nothing clears it.
    finish_help_file_search();
    EXPECT_TRUE(help_file_found);
    // Removing the file makes the next search come back empty.
    std::filesystem::remove(help_file());
    start_help_file_search();
    finish_help_file_search();
    EXPECT_FALSE(help_file_found);
}

// The thread made ahead runs the next search; one never used ends when the
// search is finished without it, and later searches make their own.
TEST_F(help_file_search, a_reserved_thread_runs_the_next_search)
{
    struct step {
        int reservations;
        bool finish_first;
    };
    // Rows: one reserved thread, used; two reserved, one used; one reserved but a finish with no
    // search runs first, so start makes its own; none reserved.
    for (step s : {step{1, false}, step{2, false}, step{1, true}, step{0, false}}) {
        // Cleared first so each row must set the flag again.
        help_file_found = false;
        for (int i = 0; i < s.reservations; ++i)
            reserve_help_file_search_thread();
        if (s.finish_first)
            finish_help_file_search();
        start_help_file_search();
        finish_help_file_search();
        EXPECT_TRUE(help_file_found) << s.reservations << " " << s.finish_first;
        EXPECT_STREQ(help_file_path.c_str(), help_file().c_str());
    }
    // Reserved and never used: the program's end lets it go.
    reserve_help_file_search_thread();
    finish_help_file_search(true);
}

TEST(file_scanner, a_cancelled_walk_enters_no_further_folder)
{
    // The program's end cancels the help-file search rather than wait for a
    // walk over a large folder.
    struct cancelling_scanner : ktfile_scanner_class {
        int found = 0;
        // found_file always asks to go on; it is cancelled() that halts the walk once one file is
        // seen.
        bool found_file(const file_path_class&) override { return ++found > 0; }
        bool cancelled() const override { return found > 0; }
    };
    CWinApp application("test");
    scratch_folder folder;
    program_folder_scope scope(folder.path);
    folder.write("a.txt", "");
    folder.write("sub/b.txt", "");
    folder.write("sub/deeper/c.txt", "");
    cancelling_scanner scanner;
    scanner.recursive = 1;
    scanner.extension = "txt";
    scanner.scan();
    // One file only: once cancelled, no further folder is entered.
    EXPECT_EQ(scanner.found, 1);
}

TEST(file_scanner, hands_out_full_paths_for_a_relative_program_folder)
{
    CWinApp application("test");
    scratch_folder folder;
    folder.write("plugins/p.dll", "");
    // The program folder is given relative to the working folder, yet the scanner must still
    // report an absolute path.
    std::string relative = std::filesystem::relative(folder.path).string();
    ASSERT_NE(relative.front(), '/');
    program_folder_scope scope(relative);
    collecting_scanner scanner;
    scanner.extension.assign("dll");
    scanner.sub_folder = "plugins";
    scanner.scan();
    std::string expected = std::filesystem::weakly_canonical(folder.file("plugins/p.dll")).string();
    ASSERT_EQ(scanner.found.size(), 1u);
    // Both sides go through weakly_canonical so links or dot segments in either spelling don't
    // matter.
    EXPECT_EQ(std::filesystem::weakly_canonical(scanner.found[0]).string(), expected);
    EXPECT_EQ(scanner.found[0].front(), '/');
}
