/*
 * Tests the file layer that provides Windows file APIs on a POSIX system: movable global memory,
 * CFile and its exceptions, attributes and folder creation, path names, temporary names, wildcard
 * search, special folders, the file dialog script, the application object and the shell opener.
 * Most tests work inside a scratch_folder. The file chooser, shell opener and program folder
 * settings are process-wide, and the tests that change them set them back to nullptr before they
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "compat/CFile.h"
#include "compat/CFileDialog.h"
#include "compat/CFileException.h"
#include "compat/CWinApp.h"
#include "compat/file_attributes.h"
#include "compat/folder_search.h"
#include "compat/global_memory.h"
#include "compat/message_box.h"
#include "compat/shell_execute.h"
#include "compat/special_folders.h"
#include "compat/temporary_files.h"
#include "foundation/scratch_folder.h"

#include <sys/stat.h>

TEST(global_memory, lock_size_resize_free)
{
    // GMEM_ZEROINIT is why bytes[7] reads as 0.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 8u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    EXPECT_EQ(bytes[7], 0);
    bytes[0] = 'z';
    EXPECT_EQ(global_lock_count(block), 1u);
    // A locked block cannot move, so reallocation fails and returns null, while the old handle
    // stays valid.
    EXPECT_EQ(GlobalReAlloc(block, 16, GMEM_MOVEABLE), nullptr);  // locked blocks stay put
    // GlobalUnlock returns FALSE once the lock count reaches zero.
    EXPECT_FALSE(GlobalUnlock(block));
    // Growing from 8 to 16 bytes keeps 'z' at offset 0 and zeroes the 8 new bytes.
    block = GlobalReAlloc(block, 16, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    bytes = static_cast<char*>(GlobalLock(block));
    EXPECT_EQ(bytes[0], 'z');
    EXPECT_EQ(bytes[15], 0);
    GlobalUnlock(block);
    // GlobalFree returns null on success.
    EXPECT_EQ(GlobalFree(block), nullptr);
    // A null handle gives size 0 and a null pointer.
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
}

TEST(cfile, read_write_seek_length_and_failures)
{
    scratch_folder folder;
    std::string path = folder.file("f.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        file.Write("abcdef", 6);
        EXPECT_EQ(file.GetLength(), 6u);
        EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
        char two[2];
        EXPECT_EQ(file.Read(two, 2), 2u);
        EXPECT_EQ(std::string(two, 2), "cd");
        // Seeking -1 from the end of 6 bytes lands at offset 5, so a 2-byte read gets only 1 byte.
        EXPECT_EQ(file.Seek(-1, CFile::end), 5u);
        EXPECT_EQ(file.Read(two, 2), 1u);
        // SetLength(3) truncates the file to "abc".
        file.SetLength(3);
        EXPECT_EQ(file.GetLength(), 3u);
        file.Flush();
        EXPECT_EQ(file.GetFileName(), "f.bin");
        EXPECT_EQ(file.GetFilePath(), path);
    }
    CFile::Remove(path.c_str());
    // On failure the constructor throws a CFileException pointer, and the catcher must call Delete
    // on it.
    try {
        CFile missing(path.c_str(), CFile::modeRead);
        FAIL();
    } catch (CFileException* error) {
        EXPECT_EQ(error->m_cause, CFileException::fileNotFound);
        char text[256];
        EXPECT_TRUE(error->GetErrorMessage(text, sizeof text));
        // The error text names the file involved.
        EXPECT_NE(std::string(text).find("f.bin"), std::string::npos);
        error->Delete();
    }
    try {
        // Removing a file that is already gone also throws.
        CFile::Remove(path.c_str());
        FAIL();
    } catch (CFileException* error) {
        error->Delete();
    }
}

// A FIFO would block the open forever; folders and devices are no files either.
TEST(cfile, refuses_what_is_not_a_regular_file)
{
    scratch_folder folder;
    const std::string fifo = folder.file("pipe");
    // A FIFO made in the scratch folder serves as a path that exists but is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct row {
        const char* path;
        unsigned flags;
        int cause;
    };
    // Every case fails with accessDenied, including /dev/zero opened with modeCreate, which
    // therefore is neither created nor truncated.
    const row rows[] = {
        {fifo.c_str(), CFile::modeRead, CFileException::accessDenied},
        {fifo.c_str(), CFile::modeReadWrite, CFileException::accessDenied},
        {"/dev/null", CFile::modeRead, CFileException::accessDenied},
        {"/dev/zero", CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
        {folder.path.c_str(), CFile::modeRead, CFileException::accessDenied},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.path);
        CFile file;
        CFileException error;
        // Given an error object, Open returns FALSE instead of throwing, and the handle stays at
        // hFileNull.
        EXPECT_FALSE(file.Open(r.path, r.flags, &error));
        EXPECT_EQ(error.m_cause, r.cause);
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    }
}

TEST(file_attributes, read_only_folder_and_link_bits)
{
    scratch_folder folder;
    folder.write("f", "x");
    std::string file = folder.file("f");
    // A plain writable file reports FILE_ATTRIBUTE_NORMAL and nothing else.
    EXPECT_EQ(GetFileAttributesA(file.c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(file.c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA(folder.path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    std::filesystem::create_directory_symlink(folder.path, folder.file("link"));
    uint32_t link = GetFileAttributesA(folder.file("link").c_str());
    // A symlink to a folder reports both the directory bit and the reparse-point bit.
    EXPECT_EQ(link & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributesA(folder.file("none").c_str()), INVALID_FILE_ATTRIBUTES);
    // DeleteFileA refuses to delete a folder.
    EXPECT_FALSE(DeleteFileA(folder.path.c_str()));
    EXPECT_TRUE(DeleteFileA(file.c_str()));
    // create_folder_path makes every missing level. With a mode of 0700, others get no permission
    // at all.
    EXPECT_TRUE(create_folder_path(folder.file("a/b/c").c_str()));
    EXPECT_TRUE(create_folder_path(folder.file("private/d").c_str(), 0700));
    EXPECT_EQ(std::filesystem::status(folder.file("private/d")).permissions() &
                  std::filesystem::perms::others_all,
              std::filesystem::perms::none);
    // CreateDirectoryA fails on a folder that already exists.
    EXPECT_FALSE(CreateDirectoryA(folder.file("a").c_str()));
}

TEST(file_attributes, full_path_names)
{
    char buffer[512];
    char* name = nullptr;
    // "." and ".." are resolved without touching the disk: /a/./b/../c.txt becomes /a/c.txt, and
    // name points at its last part.
    EXPECT_GT(GetFullPathNameA("/a/./b/../c.txt", sizeof buffer, buffer, &name), 0u);
    EXPECT_STREQ(buffer, "/a/c.txt");
    EXPECT_STREQ(name, "c.txt");
    char tiny[4];
    // When the buffer is too small, the call returns the size needed: "/abcdef" is 7 characters
    // plus the NUL, so 8.
    EXPECT_EQ(GetFullPathNameA("/abcdef", sizeof tiny, tiny, nullptr), 8u);
}

TEST(temporary_files, zlv_files_in_the_temporary_folder)
{
    char folder[4096];
    ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
    EXPECT_EQ(folder[std::strlen(folder) - 1], '/');
    char name[4096];
    // With unique set to 0, each call creates a new file named by the folder, then "zlv", then a
    // unique part, so two calls never give the same name.
    ASSERT_NE(GetTempFileNameA(folder, "zlv", 0, name), 0u);
    std::string path = name;
    EXPECT_EQ(path.substr(0, std::strlen(folder) + 3), std::string(folder) + "zlv");
    EXPECT_TRUE(std::filesystem::exists(path));
    char second[4096];
    ASSERT_NE(GetTempFileNameA(folder, "zlv", 0, second), 0u);
    EXPECT_NE(path, std::string(second));
    std::filesystem::remove(path);
    std::filesystem::remove(second);
}

TEST(folder_search, patterns_without_the_working_folder)
{
    scratch_folder folder;
    folder.write("a.DLL", "");
    folder.write("b.dll", "");
    folder.write("c.txt", "");
    folder.write(".d.dll", "");
    WIN32_FIND_DATAA entry;
    std::vector<std::string> names;
    // Matching ignores case, so "a.DLL" matches "*.dll", while ".d.dll" is left out.
    HFIND search = FindFirstFileA((folder.path + "/*.dll").c_str(), &entry);
    ASSERT_NE(search, nullptr);
    do
        names.push_back(entry.cFileName);
    while (FindNextFileA(search, &entry));
    EXPECT_TRUE(FindClose(search));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.DLL", "b.dll"}));
    // No match, or a missing folder, gives a null handle.
    EXPECT_EQ(FindFirstFileA((folder.path + "/*.zzz").c_str(), &entry), nullptr);
    EXPECT_EQ(FindFirstFileA((folder.path + "/missing/*").c_str(), &entry), nullptr);
}

TEST(special_folders, configuration_and_windows_folder)
{
    scratch_configuration configuration;
    // The configuration folder is "zolve" under the scratch configuration root, and the Windows
    // folder is its "windows" subfolder.
    EXPECT_EQ(configuration_folder(), configuration.folder.path + "/zolve");
    char windows[4096];
    EXPECT_GT(GetWindowsDirectoryA(windows, sizeof windows), 0u);
    EXPECT_EQ(std::string(windows), configuration.folder.path + "/zolve/windows");
    EXPECT_FALSE(program_folder().empty());
    set_program_folder("/somewhere");
    EXPECT_EQ(program_folder(), "/somewhere");
    // Passing nullptr restores the default program folder.
    set_program_folder(nullptr);
    EXPECT_NE(program_folder(), "/somewhere");
}

TEST(file_dialog, scripted_answers_and_replaceable_chooser)
{
    clear_file_dialog_script();
    CFileDialog empty(TRUE, "zlv", nullptr, 0, "Docs (*.zlv)|*.zlv||");
    // With nothing scripted, the dialog counts as cancelled.
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    script_file_dialog_answer("/tmp/scene");
    script_file_dialog_cancel();
    CFileDialog save(FALSE, "zlv", "untitled", OFN_OVERWRITEPROMPT, "Docs (*.zlv)|*.zlv||");
    // The queued answer "/tmp/scene" gets the default extension added, giving "/tmp/scene.zlv".
    // The queued cancel then answers the second DoModal.
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/scene.zlv");
    EXPECT_EQ(save.GetFileName(), "scene.zlv");
    EXPECT_EQ(save.GetFileExt(), "zlv");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(last_file_dialog_request().initial_name, "untitled");

    // A chooser overrides the script. This one accepts only open requests and refuses save
    // requests.
    set_file_chooser([](const file_dialog_request& request, std::string& path) {
        path = request.open ? "/chosen/open.txt" : "";
        return request.open;
    });
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), "/chosen/open.txt");
    set_file_chooser(nullptr);
}

TEST(application, one_object_with_its_registry_key)
{
    // AfxGetApp returns the live CWinApp. The constructor sets it and the destructor clears it.
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp application("Pravel");
        EXPECT_EQ(AfxGetApp(), &application);
        EXPECT_STREQ(application.m_pszProfileName, "Pravel");
        // No registry key is set until SetRegistryKey is called.
        EXPECT_EQ(application.m_pszRegistryKey, nullptr);
        application.SetRegistryKey("Maker");
        EXPECT_STREQ(application.m_pszRegistryKey, "Maker");
        EXPECT_STRNE(application.m_pszExeName, "");
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

// With no home folder the settings must not land where other users can
// write (the shared temporary folder itself, or a folder someone else made).
TEST(special_folders, without_a_home_the_configuration_folder_is_private)
{
    // The first argument is used when it is absolute. A relative one is ignored in favour of the
    // home folder's .config.
    EXPECT_EQ(configuration_folder_for("/x", "/h", "/tmp"), "/x/zolve");
    EXPECT_EQ(configuration_folder_for("relative", "/h", "/tmp"), "/h/.config/zolve");

    auto expect_private = [](const std::string& folder) {
        struct stat status;
        ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_uid, ::geteuid());
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    };
    // The per-user folder name carries the effective user ID.
    const std::string user = "/zolve-" + std::to_string(::geteuid());
    scratch_folder root;
    // A null HOME and an empty HOME both fall back to a per-user folder under the temporary root,
    // owned by the caller with mode 0700.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(home ? "empty HOME" : "no HOME");
        EXPECT_EQ(configuration_folder_for(nullptr, home, root.path.c_str()), root.path + user + "/zolve");
    }
    expect_private(root.path + user);

    scratch_folder shared;
    const std::string opened_up = shared.path + user;
    // An existing folder with the expected name but opened to 0777 is not reused. private_folder
    // makes a new one whose name starts with the old name plus "-".
    ASSERT_EQ(::mkdir(opened_up.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(opened_up.c_str(), 0777), 0);
    const std::string fresh = private_folder(shared.path.c_str());
    EXPECT_NE(fresh, opened_up);
    EXPECT_EQ(fresh.rfind(opened_up + "-", 0), 0u);
    expect_private(fresh);
    // A second call finds that same private folder instead of making another.
    EXPECT_EQ(private_folder(shared.path.c_str()), fresh);
}

// xdg-open would read a name such as "-x" as one of its options.
TEST(shell_execute, a_name_that_starts_with_a_dash_is_no_option)
{
    scratch_folder folder;
    folder.write("-x", "");
    folder.write("plain", "");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    std::vector<std::string> handed;
    // The opener is replaced so the handed name is recorded instead of launching anything.
    set_shell_opener([&](const char*, const char* file) {
        handed.push_back(file);
        return true;
    });
    for (const char* name : {"-x", "plain"}) {
        SCOPED_TRACE(name);
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.lpFile = name;
        EXPECT_TRUE(ShellExecuteExA(&info));
    }
    set_shell_opener(nullptr);
    std::filesystem::current_path(before);
    // "-x" reaches the opener as "./-x" so it cannot be read as an option, while "plain" passes
    // through unchanged.
    EXPECT_EQ(handed, (std::vector<std::string>{"./-x", "plain"}));
}
