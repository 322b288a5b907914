/*
 * Tests text_stream_class over a memory_stream_class: reading lines ended by CR, LF or CRLF, words
 * and single characters, the eof_error thrown at the end, newline modes and indentation on
 * writing, and lines far longer than any small buffer. text_fixture fills the memory stream and
 * seeks back to 0 before a test reads through the text stream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/sized_block.h"
#include "foundation/string_class.h"
#include "foundation/text_stream_class.h"

namespace {

// stream is declared before text, so it is built first and the pointer handed to text refers to a
// constructed object.
struct text_fixture {
    explicit text_fixture(const std::string& bytes) : text(&stream)
    {
        stream.write(static_cast<int32_t>(bytes.size()), bytes.data());
        stream.seek(0);
    }
    memory_stream_class stream{-1};
    text_stream_class text;
};

std::string written(memory_stream_class& stream)
{
    // Reads back everything written, using the stream's length rather than a terminating NUL.
    return std::string(static_cast<const char*>(stream.buffer), static_cast<size_t>(stream.length()));
}

}  // namespace

TEST(text_stream, line_ends_are_cr_lf_crlf)
{
    text_fixture f("a\r\nb");
    string_class line;
    f.text.read_line(&line);
    EXPECT_STREQ(line.c_str(), "a");
    f.text.read_line_into(line);
    EXPECT_STREQ(line.c_str(), "b");
    EXPECT_THROW(f.text.read_line(&line), eof_error);

    text_fixture g("one\rtwo\nthree");
    g.text.read_line(&line);
    EXPECT_STREQ(line.c_str(), "one");
    // skip_line drops "two" by its LF end, so the next read gives "three", which has no line end
    // of its own.
    g.text.skip_line();
    g.text.read_line(&line);
    EXPECT_STREQ(line.c_str(), "three");
}

TEST(text_stream, end_of_stream_rules)
{
    struct case_t {
        const char* bytes;
        bool throws;
        const char* line;
    };
    // An empty stream and a lone CR throw, but a lone LF is one empty line, and text without an
    // end, as in "ab", is still a line.
    for (case_t c : {case_t{"", true, ""}, case_t{"\r", true, ""}, case_t{"a\r", false, "a"},
                     case_t{"ab", false, "ab"}, case_t{"\n", false, ""}}) {
        text_fixture f(c.bytes);
        string_class line;
        if (c.throws) {
            EXPECT_THROW(f.text.read_line(&line), eof_error) << c.bytes;
        } else {
            f.text.read_line(&line);
            EXPECT_STREQ(line.c_str(), c.line);
        }
    }
}

TEST(text_stream, read_word_skips_blanks)
{
    text_fixture f("  ab cd\t\r\n");
    string_class word;
    f.text.read_word(word);
    EXPECT_STREQ(word.c_str(), "ab");
    f.text.read_word(word);
    EXPECT_STREQ(word.c_str(), "cd");
    // Only blanks and the line end remain, so there is no third word and the read throws.
    EXPECT_THROW(f.text.read_word(word), eof_error);

    text_fixture g("xy");
    g.text.read_word(word);
    EXPECT_STREQ(word.c_str(), "xy");
}

TEST(text_stream, unread_gives_the_character_again)
{
    text_fixture f("pq");
    EXPECT_EQ(f.text.read_char(), 'p');
    f.text.unread_char();
    EXPECT_EQ(f.text.read_char(), 'p');
    EXPECT_EQ(f.text.read_char(), 'q');
}

TEST(text_stream, newline_modes_and_indent)
{
    struct case_t {
        int32_t mode;
        const char* expected;
    };
    // Mode 0 ends lines with CR, 1 with CRLF and 2 with LF; 1 is the default, as checked below.
    for (case_t c : {case_t{0, "x\r"}, case_t{1, "x\r\n"}, case_t{2, "x\n"}}) {
        SCOPED_TRACE(c.mode);
        memory_stream_class stream(-1);
        text_stream_class text(&stream);
        text.newline_mode = c.mode;
        text.write_text_line("x");
        EXPECT_EQ(written(stream), c.expected);
    }
    memory_stream_class stream(-1);
    text_stream_class text(&stream);
    EXPECT_EQ(text.newline_mode, 1);
    text.indent_more();
    text.indent_more();
    text.write_line("a");
    text.indent_less();
    // The two tabs come only before "a"; after indent_less the int is written with no tab, and the
    // floats carry six decimals.
    text.write_int(-3);
    text.write_char(' ');
    text.write_float(1.5);
    text.write(" ");
    float xyz[3] = {1, 2, 3};
    text.write_vec3(*reinterpret_cast<const vec3*>(xyz));
    EXPECT_EQ(written(stream), "\t\ta\r\n-3 1.500000 1.000000 2.000000 3.000000");
}

TEST(text_stream, long_lines_and_words_come_whole_with_their_0_byte)
{
    std::string longer(100000, 'w');
    text_fixture f(longer + "\r\n" + longer + " x");
    string_class text;
    f.text.read_line(&text);
    EXPECT_EQ(text.length(), 100000u);
    // The block holds the 100000 characters and the NUL, 100001 bytes, and read_word sizes it the
    // same for the second run of w's.
    EXPECT_EQ(block_size(text.text), 100001u);
    EXPECT_EQ(text.text[100000], 0);
    f.text.read_word(text);
    EXPECT_EQ(text.length(), 100000u);
    EXPECT_EQ(block_size(text.text), 100001u);
    f.text.read_word(text);
    EXPECT_STREQ(text.c_str(), "x");
    EXPECT_THROW(f.text.read_word(text), eof_error);
    // A failed read_word leaves the string empty.
    EXPECT_EQ(text.length(), 0u);
}
