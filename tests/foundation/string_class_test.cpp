/*
 * Checks string_class, which keeps its text in a sized block whose size includes the final zero,
 * with null standing for the empty string. The tests cover construction and copying, equality and
 * prefix checks that treat null and "" alike, and the changed() notice that watched_string counts.
 * They also cover appends whose source lies inside the string's own block, building a string byte
 * by byte, lowering, taking text from another string, and the flag-character and flag-nesting
 * checks.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/sized_block.h"
#include "foundation/string_class.h"

namespace {

struct watched_string : string_class {
    int notices = 0;
    using string_class::string_class;
    using string_class::operator=;
    void changed() override { ++notices; }
};

}  // namespace

TEST(string_class, construction)
{
    string_class empty;
    EXPECT_EQ(empty.text, nullptr);
    EXPECT_EQ(empty.length(), 0u);
    string_class from_null(nullptr);
    EXPECT_EQ(from_null.text, nullptr);
    string_class hello("hello");
    // Five characters plus the final zero make 6 bytes.
    EXPECT_EQ(block_size(hello.text), 6u);
    EXPECT_EQ(hello.length(), 5u);
    hello.append_chars("", 0);
    string_class copy(hello);
    EXPECT_EQ(block_size(copy.text), 6u);
    EXPECT_STREQ(copy.c_str(), "hello");
    // Null text still gives "" from c_str().
    EXPECT_STREQ(empty.c_str(), "");
}

TEST(string_class, equality)
{
    string_class empty;
    EXPECT_TRUE(empty.equals(nullptr));
    EXPECT_TRUE(empty.equals(""));
    string_class a("a");
    EXPECT_FALSE(a.equals(""));
    EXPECT_FALSE(a.equals(nullptr));
    EXPECT_TRUE(a.equals("a"));
    EXPECT_FALSE(a.equals("ab"));
    string_class blank("");
    // A string made from "" compares equal to null, like an empty one.
    EXPECT_TRUE(blank.equals(nullptr));
}

TEST(string_class, after_prefix)
{
    string_class abc("abc");
    EXPECT_STREQ(abc.after_prefix("ab"), "c");
    EXPECT_EQ(abc.after_prefix("x"), nullptr);
    // A null or empty prefix matches at the start, so the whole text comes back.
    EXPECT_EQ(abc.after_prefix(nullptr), abc.text);
    EXPECT_EQ(abc.after_prefix(""), abc.text);
    string_class a("a");
    EXPECT_EQ(a.after_prefix("ab"), nullptr);
    string_class empty;
    // With no text at all, even the empty prefix gives null.
    EXPECT_EQ(empty.after_prefix(""), nullptr);
    EXPECT_EQ(empty.after_prefix("a"), nullptr);
}

TEST(string_class, changes_send_the_notice)
{
    watched_string s;
    s.assign("abc");
    EXPECT_EQ(s.notices, 1);
    // Appending null sends no notice, but appending "" or an empty string_class does, which takes
    // the count to 3.
    s.append(nullptr);  // nothing at all
    EXPECT_EQ(s.notices, 1);
    s.append("");
    EXPECT_EQ(s.notices, 2);
    s.append_string(string_class());
    EXPECT_EQ(s.notices, 3);
    s.append("de");
    s.append_chars("fgh", 2);
    s.append_string(string_class("!"));
    EXPECT_STREQ(s.c_str(), "abcdefg!");
    // The three appends above add one notice each, 3 + 3 = 6; append_chars took only "fg".
    EXPECT_EQ(s.notices, 6);
    s.copy_from(string_class("xy"));
    EXPECT_STREQ(s.c_str(), "xy");
    EXPECT_EQ(s.notices, 7);
    s = "z";
    EXPECT_EQ(s.notices, 8);
    s.to_lower();
    string_class other("moved");
    s.take(other);
    // Neither to_lower nor take sends a notice, so the count stays at 8.
    EXPECT_EQ(s.notices, 8);
    EXPECT_STREQ(s.c_str(), "moved");
    EXPECT_EQ(other.text, nullptr);
    s.assign(nullptr);
    EXPECT_EQ(s.text, nullptr);
    EXPECT_EQ(s.notices, 9);
    s.copy_from(string_class());
    EXPECT_EQ(s.text, nullptr);
}

TEST(string_class, copy_from_takes_the_whole_block)
{
    string_class source;
    source.append_byte('a');
    source.append_byte('b');
    source.append_byte(0);
    source.append_byte('c');
    string_class target("longer text");
    target.copy_from(source);
    // The whole source block is copied, including the embedded zero: 4 bytes, with no extra
    // terminator added.
    EXPECT_EQ(block_size(target.text), 4u);
    EXPECT_EQ(std::memcmp(target.text, "ab\0c", 4), 0);
}

TEST(string_class, append_byte_builds_text)
{
    string_class s;
    s.append_byte('h');
    EXPECT_EQ(block_size(s.text), 1u);
    EXPECT_EQ(s.length(), 1u);  // bounded by the block while unterminated
    s.append_byte('i');
    s.append_byte(0);
    EXPECT_STREQ(s.c_str(), "hi");
}

TEST(string_class, appending_its_own_text)
{
    string_class s("abc");
    // The source lies inside the block that is growing, yet the result still repeats the old text.
    s.append(s.text);
    EXPECT_STREQ(s.c_str(), "abcabc");
    s.append_string(s);
    EXPECT_STREQ(s.c_str(), "abcabcabcabc");
    s.append_chars(s.text + 1, 2);
    EXPECT_STREQ(s.c_str(), "abcabcabcabcbc");
    // Assigning from offset 12 of its own text leaves "bc".
    s.assign(s.text + 12);
    EXPECT_STREQ(s.c_str(), "bc");
}

TEST(string_class, to_lower_and_take_self)
{
    string_class s("MiXeD 42");
    s.to_lower();
    EXPECT_STREQ(s.c_str(), "mixed 42");
    // Taking from itself keeps the text.
    s.take(s);
    EXPECT_STREQ(s.c_str(), "mixed 42");
}

TEST(string_class, flag_characters)
{
    string_class marked("~#name");
    EXPECT_TRUE(marked.has_flag_character('~'));
    EXPECT_TRUE(marked.has_flag_character('#'));
    EXPECT_FALSE(marked.has_flag_character('n'));
    string_class plain("a~#");
    // Only the leading run of characters counts, so the 'a' at the start means no flags are found.
    EXPECT_FALSE(plain.has_flag_character('~'));
    EXPECT_FALSE(string_class().has_flag_character('~'));
    const char all[] = "`-=[]\\;',./~!@#$%^&*()_+{}|:<>?";
    EXPECT_EQ(std::strlen(all), 31u);
    string_class every(all);
    for (const char* c = all; *c; ++c)
        EXPECT_TRUE(every.has_flag_character(*c)) << *c;
    // All 31 characters listed above are flag characters, but the double quote is not.
    EXPECT_FALSE(every.has_flag_character('"'));
}

TEST(string_class, flag_nesting)
{
    struct nesting_case {
        const char* text;
        int32_t nesting;
        bool result;
    };
    // Each '<' in the leading run adds one and each '>' subtracts one: "<<>name" gives 2 − 1 = 1
    // and ">>" gives −2. The '<' in "name<" comes after a letter, so it is not counted.
    for (auto [text, nesting, result] :
         {nesting_case{"<<>name", 1, true}, nesting_case{"<@x", 1, false}, nesting_case{"name<", 0, true},
          nesting_case{nullptr, 0, true}, nesting_case{">>", -2, true}}) {
        string_class s(text);
        // The 99 must be overwritten in every case, including the null string.
        int32_t found = 99;
        EXPECT_EQ(s.flag_nesting(found), result) << (text ? text : "null");
        EXPECT_EQ(found, nesting) << (text ? text : "null");
    }
}
