/*
 * Covers the error types. zolve_error keeps a code and an error number, formats "file line" into a
 * location cut to 127 characters, and shares its detail pointer rather than copying the text. Its
 * what() gives "Error code N" whenever an error number is set. filereference_error is caught as a
 * zolve_error with code 961, owns its own copy of the file name and copies without throwing. The
 * format functions each keep a separate buffer per thread.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <type_traits>

#include "foundation/errors.h"

TEST(zolve_error, keeps_fields_and_formats_location)
{
    zolve_error error(414, "STRINGP", 86, 0, "Incorrect string resource version.");
    EXPECT_EQ(error.code, 414);
    EXPECT_EQ(error.error_number, 0);
    // The location is the file, one space, then the line.
    EXPECT_STREQ(error.location, "STRINGP 86");
    EXPECT_STREQ(error.detail, "Incorrect string resource version.");
}

TEST(zolve_error, without_file_has_empty_location)
{
    zolve_error error(414, nullptr, 86);
    // A null file gives an empty location whatever the line.
    EXPECT_STREQ(error.location, "");
    EXPECT_EQ(error.detail, nullptr);
}

TEST(zolve_error, long_location_is_cut_to_127_characters)
{
    std::string file(300, 'f');
    zolve_error error(414, file.c_str(), 12);
    // 300 characters plus " 12" would be 303; the location keeps the first 127.
    EXPECT_EQ(std::strlen(error.location), 127u);
}

TEST(zolve_error, error_number_gives_error_code_text_whatever_the_code)
{
    for (int32_t code : {0, 98, 414, 961}) {
        SCOPED_TRACE(code);
        zolve_error error(code, nullptr, 0, 7);
        EXPECT_STREQ(error.what(), "Error code 7");
    }
}

TEST(zolve_error, copy_shares_detail)
{
    const char* detail = "Index out of range.";
    zolve_error error(414, "listtemplate", 264, 0, detail);
    zolve_error copy(error);
    // The copy holds the same pointer, so the detail text must outlive every copy of the error.
    EXPECT_EQ(copy.detail, detail);
    EXPECT_STREQ(copy.location, "listtemplate 264");
    EXPECT_EQ(copy.code, 414);
}

TEST(filereference_error, owns_a_copy_of_the_name)
{
    std::string name = "picture.bmp";
    filereference_error error(name.c_str());
    // Changing the caller's string after construction leaves the error's name unchanged.
    name[0] = 'X';
    EXPECT_STREQ(error.file_name, "picture.bmp");
    EXPECT_EQ(error.code, 961);
    EXPECT_EQ(error.error_number, 0);
    EXPECT_STREQ(error.location, "");
    EXPECT_EQ(error.detail, nullptr);

    filereference_error copy(error);
    // Different pointers with equal text show that the copy made its own name.
    EXPECT_NE(copy.file_name, error.file_name);
    EXPECT_STREQ(copy.file_name, "picture.bmp");

    filereference_error other("other.tga");
    other = error;
    EXPECT_STREQ(other.file_name, "picture.bmp");
    // Self-assignment must keep the name readable.
    other = other;
    EXPECT_STREQ(other.file_name, "picture.bmp");
}

TEST(filereference_error, copies_without_throwing)
{
    // The copy is made during the throw; a throwing copy would end the program.
    EXPECT_TRUE(std::is_nothrow_copy_constructible_v<filereference_error>);
    EXPECT_TRUE(std::is_nothrow_copy_assignable_v<filereference_error>);
    EXPECT_TRUE(std::is_nothrow_copy_constructible_v<zolve_error>);
}

TEST(filereference_error, is_caught_as_zolve_error)
{
    try {
        throw filereference_error("missing.jpg");
    } catch (const zolve_error& error) {
        EXPECT_EQ(error.code, 961);
    }
}

TEST(format_error, buffers_are_separate_per_function)
{
    const char* number = format_error_number(3);
    const char* code = format_error_code(4);
    EXPECT_STREQ(number, "Error code 3");
    EXPECT_STREQ(code, "Error code 4");
}

TEST(format_error, each_thread_keeps_its_own_text)
{
    const char* mine = format_error_number(11);
    std::string theirs;
    // The other thread's call writes its own buffer, so the text at mine stays "Error code 11".
    std::thread other([&] { theirs = format_error_number(22); });
    other.join();
    EXPECT_STREQ(mine, "Error code 11");
    EXPECT_EQ(theirs, "Error code 22");
}
