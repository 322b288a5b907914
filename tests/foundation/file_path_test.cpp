/*
 * Checks path helpers and file references against real files in a scratch folder: extension
 * matching, taking the name part of a path, existence and deletion, handing a file to the shell
 * opener, and resolving a stored reference, including one stored in a drive-letter, backslash
 * form. Failures are checked through expect_zolve_error with a code and a source tag, or by
 * catching filereference_error for its code and file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "compat/shell_execute.h"
#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/file_reference_class.h"
#include "foundation/file_type_entry.h"
#include "foundation/scratch_folder.h"
#include "support/expect_zolve_error.h"

TEST(file_path, has_extension)
{
    file_type_entry targa("Targa", "TGA");
    // The entry keeps its extension lower-cased, so "TGA" is held as "tga"; the matches below are
    // case-blind, as "picture.TGA" shows.
    EXPECT_STREQ(targa.extension.c_str(), "tga");
    struct case_t {
        const char* path;
        bool matches;
    };
    // A name before the dot is needed, so ".tga" alone fails; the dot is needed too, so
    // "picturetga" fails.
    for (case_t c : {case_t{"picture.TGA", true}, case_t{"a.tga", true}, case_t{".tga", false},
                     case_t{"picturetga", false}, case_t{"picture.tg", false}, case_t{"", false}}) {
        EXPECT_EQ(file_path_class(c.path).has_extension(targa), c.matches) << c.path;
    }
    // An entry with an empty extension accepts a path that has no extension at all.
    EXPECT_TRUE(file_path_class("anything").has_extension(file_type_entry("All", "")));
}

TEST(file_path, file_name_part)
{
    EXPECT_EQ(file_name_part(nullptr), nullptr);
    EXPECT_STREQ(file_name_part("plain"), "plain");
    EXPECT_STREQ(file_name_part("/a/b/c.zlv"), "c.zlv");
    EXPECT_STREQ(file_name_part("C:\\pictures\\wood.bmp"), "wood.bmp");
    file_path_class path("/a/b/c.zlv");
    EXPECT_STREQ(path.file_name().c_str(), "c.zlv");
    path.replace_file_name("d.zlv");
    EXPECT_STREQ(path.c_str(), "/a/b/d.zlv");
    file_path_class bare("name");
    // A path with no folder part is replaced whole.
    bare.replace_file_name("other");
    EXPECT_STREQ(bare.c_str(), "other");
    // An empty string leaves text null rather than holding an empty buffer.
    EXPECT_EQ(file_path_class("").text, nullptr);
}

TEST(file_path, exists_and_delete)
{
    scratch_folder folder;
    folder.write("f", "x");
    file_path_class path(folder.file("f").c_str());
    EXPECT_TRUE(path.exists());
    path.delete_file();
    EXPECT_FALSE(path.exists());
    // Deleting a file that is already gone raises error 414 tagged ktfile 207 rather than passing
    // silently.
    expect_zolve_error(414, "ktfile 207", [&] { path.delete_file(); });
    // A default path has no text and reports not existing, without raising.
    EXPECT_FALSE(file_path_class().exists());
}

TEST(file_path, open_with_shell_hands_the_file_over)
{
    scratch_folder folder;
    folder.write("help.pdf", "%PDF");
    std::string opened;
    // The hook records the verb and file it is given and reports success.
    set_shell_opener([&](const char* verb, const char* file) {
        opened = std::string(verb) + " " + file;
        return true;
    });
    file_path_class(folder.file("help.pdf").c_str()).open_with_shell();
    EXPECT_EQ(opened, "open " + folder.file("help.pdf"));
    // A missing file raises error 414 tagged ktfile 153.
    expect_zolve_error(414, "ktfile 153",
                       [&] { file_path_class(folder.file("missing.pdf").c_str()).open_with_shell(); });
    // Clearing the hook so later tests don't write into this test's dead local.
    set_shell_opener(nullptr);
}

TEST(file_reference, resolve)
{
    scratch_folder folder;
    folder.write("wood.bmp", "BM");
    file_reference_class found(folder.file("wood.bmp").c_str());
    EXPECT_TRUE(found.exists());
    EXPECT_STREQ(found.resolve().c_str(), folder.file("wood.bmp").c_str());
    EXPECT_STREQ(found.file_name().c_str(), "wood.bmp");
    EXPECT_TRUE(found.same_path(folder.file("wood.bmp").c_str()));
    // same_path compares case-sensitively, so WOOD.bmp differs from wood.bmp.
    EXPECT_FALSE(found.same_path(folder.file("WOOD.bmp").c_str()));
    EXPECT_TRUE(found.same_path(file_reference_class(folder.file("wood.bmp").c_str())));
    EXPECT_FALSE(found.same_path(file_reference_class(folder.file("WOOD.bmp").c_str())));
    // An empty reference differs from a set one but equals one built from an empty string.
    EXPECT_FALSE(found.same_path(file_reference_class()));
    EXPECT_TRUE(file_reference_class().same_path(file_reference_class("")));

    std::string missing_path = folder.file("missing.bmp");
    file_reference_class missing(missing_path.c_str());
    EXPECT_FALSE(missing.exists());
    // file_name gives an empty string for a reference that cannot be found, though the stored path
    // has a name part.
    EXPECT_STREQ(missing.file_name().c_str(), "");
    try {
        missing.resolve();
        // Reached only if resolve returns instead of throwing.
        FAIL();
    } catch (const filereference_error& error) {
        // The error carries code 961 and the stored path as it was given.
        EXPECT_EQ(error.code, 961);
        EXPECT_STREQ(error.file_name, missing_path.c_str());
    }
    // An empty reference is a different error: 414 tagged ktfile 1668.
    expect_zolve_error(414, "ktfile 1668", [&] { file_reference_class().resolve(); });
}

TEST(file_reference, stored_windows_form_is_found)
{
    scratch_folder folder;
    folder.write("pics/wood.bmp", "BM");
    // The stored path is the scratch folder with a C: prefix and every separator turned into a
    // backslash.
    std::string stored = "C:" + folder.path + "\\pics\\wood.bmp";
    for (char& c : stored)
        if (c == '/')
            c = '\\';
    file_reference_class reference(stored.c_str());
    // resolve finds the file at its local path despite the drive prefix and the backslashes.
    EXPECT_STREQ(reference.resolve().c_str(), folder.file("pics/wood.bmp").c_str());
    file_reference_class copy;
    copy.set_path(reference);
    // set_path keeps the stored text, not the resolved one, since the copy still matches the
    // drive-letter form.
    EXPECT_TRUE(copy.same_path(stored.c_str()));
}
