/*
 * Tests stream_interface and text_stream_interface over a memory_stream_class owned by a shared
 * fixture, either writing through the interface and inspecting the stream's buffer or seeding the
 * buffer and reading it back. stream_fixture holds its own reference to the stream plus one
 * interface over it. text_stream_interface_test layers a text_stream_class and its interface on
 * that same stream. Cases cover byte order under the big-endian flag, when the end-of-stream flag
 * is set, which calls mark a bound figure modified, the 414 error for null arguments, and line,
 * word and indented-number handling for text.
 */
#include "interfaces/stream_interface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/text_stream_class.h"
#include "foundation/vec3.h"
#include "interfaces/interface_factories.h"
#include "interfaces/interface_pointer_template.h"
#include "interfaces/text_stream_interface.h"
#include "scene/figure_class.h"
#include "support/expect_zolve_error.h"
#include "support/modified_document.h"

namespace {

// A memory stream held by the test and by one interface over it.
struct stream_fixture : ::testing::Test {
    // Given an extra reference in the constructor so the fixture keeps its own hold on the stream
    // until the destructor, whatever the interface does with its own.
    memory_stream_class* stream = new memory_stream_class;
    interface_pointer_template<stream_interface> face;

    stream_fixture()
    {
        stream->add_reference();
        face.assign(make_stream_interface(stream, false, nullptr));
    }
    ~stream_fixture() override
    {
        // The interface is released first, while the fixture's reference still keeps the stream it
        // wraps alive.
        face.release();
        stream->release_reference();
    }
    std::vector<uint8_t> bytes() const
    {
        // Copies stream_length bytes from the start of the buffer, so it shows the whole content
        // whatever the current position.
        const auto* begin = static_cast<const uint8_t*>(stream->buffer);
        return std::vector<uint8_t>(begin, begin + stream->stream_length);
    }
    void put(std::vector<uint8_t> data)
    {
        // Truncate and rewind so no earlier content survives, then rewind again after writing so
        // reads start at the first seeded byte; put({1,2,3}) leaves length 3 at position 0.
        stream->set_length(0);
        stream->seek(0);
        stream->write(int32_t(data.size()), data.data());
        stream->seek(0);
    }
};

using stream_interface_test = stream_fixture;

TEST_F(stream_interface_test, four_byte_writes_reverse_a_copy_only_with_the_big_endian_flag)
{
    using write_call = std::function<void(stream_interface&, const uint32_t*)>;
    const struct {
        const char* name;
        write_call write;
    } writes[] = {
        {"write_long", [](stream_interface& s, const uint32_t* v) { s.write_long(reinterpret_cast<const int32_t*>(v)); }},
        {"write_unsigned_long", [](stream_interface& s, const uint32_t* v) { s.write_unsigned_long(v); }},
        {"write_int", [](stream_interface& s, const uint32_t* v) { s.write_int(reinterpret_cast<const int32_t*>(v)); }},
        {"write_unsigned_int", [](stream_interface& s, const uint32_t* v) { s.write_unsigned_int(v); }},
    };
    // memcpy fixes the value's memory bytes, so the expected stream bytes do not depend on the
    // host's byte order.
    const uint8_t abcd[4] = {0xA1, 0xB2, 0xC3, 0xD4};
    for (const auto& row : writes)
        for (bool big : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (big ? " big" : " little"));
            // Emptying the stream for each row and flag value means bytes() holds only this one
            // 4-byte write.
            stream->set_length(0);
            stream->seek(0);
            face->set_big_endian(big);
            uint32_t value;
            std::memcpy(&value, abcd, 4);
            row.write(*face.get(), &value);
            const std::vector<uint8_t> expected =
                big ? std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1} : std::vector<uint8_t>{0xA1, 0xB2, 0xC3, 0xD4};
            EXPECT_EQ(bytes(), expected);
            EXPECT_EQ(std::memcmp(&value, abcd, 4), 0);  // the caller's value stays
        }
}

TEST_F(stream_interface_test, reads_reverse_in_place_with_the_flag_and_single_bytes_never)
{
    // Thirteen bytes: 2 for the short, 4 each for the long and the unsigned int, 1 for the char
    // and 2 for the raw block, consumed in that order.
    put({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    face->set_big_endian(true);
    EXPECT_TRUE(face->is_big_endian_2());
    int16_t s;
    face->read_short(&s);
    uint8_t sb[2];
    std::memcpy(sb, &s, 2);
    EXPECT_EQ(sb[0], 2);
    EXPECT_EQ(sb[1], 1);
    int32_t l;
    // Bytes 3,4,5,6 are reversed in place to 6,5,4,3 in memory, which reads as 0x03040506 on a
    // little-endian host, as these integer checks assume.
    face->read_long(&l);
    EXPECT_EQ(l, 0x03040506);
    uint32_t u;
    face->read_unsigned_int(&u);
    EXPECT_EQ(u, 0x0708090Au);
    char c;
    face->read_char(&c);
    EXPECT_EQ(c, 11);
    uint8_t raw[2];
    face->read(2, raw);  // raw blocks keep their order
    EXPECT_EQ(raw[0], 12);
    EXPECT_EQ(raw[1], 13);

    // With the flag cleared the same first four bytes stay in stream order, giving 0x04030201.
    face->set_big_endian(false);
    EXPECT_FALSE(face->is_big_endian_2());
    face->seek(0);
    face->read_long(&l);
    EXPECT_EQ(l, 0x04030201);
}

TEST_F(stream_interface_test, only_a_raw_read_past_the_end_sets_the_end_of_stream_flag)
{
    put({1, 2, 3});
    EXPECT_FALSE(face->is_eof());
    int32_t l = 0;
    // Only three bytes are there for a four-byte read, so both typed reads throw eof_error.
    EXPECT_THROW(face->read_long(&l), eof_error);
    EXPECT_THROW(face->read_int(&l), eof_error);
    EXPECT_FALSE(face->is_eof());  // the typed reads leave it
    // Rewind so the raw read asks for four bytes from the start, whatever position the failed
    // typed reads left.
    face->seek(0);
    uint8_t buffer[4];
    EXPECT_THROW(face->read(4, buffer), eof_error);
    EXPECT_TRUE(face->is_eof());
}

TEST_F(stream_interface_test, texts_lengths_and_positions_go_to_the_stream)
{
    face->write_text("ab");
    face->write_string("cd");
    const char x = 'x';
    face->write_char(&x);
    const uint8_t y = 'y';
    face->write_unsigned_char(&y);
    face->write(2, "zz");
    // Two text calls, two single bytes and a two-byte block make 8 bytes, so neither text call
    // writes a terminator or a length.
    EXPECT_EQ(face->get_length(), 8);
    EXPECT_EQ(face->tell(), 8);
    const std::vector<uint8_t> written = bytes();
    EXPECT_EQ(std::string(written.begin(), written.end()), "abcdxyzz");
    // Truncating to 3 keeps "abc"; seek to 1 then skip 1 lands on 2, so the next byte read is 'c'.
    face->set_length(3);
    face->seek(1);
    face->skip(1);
    EXPECT_EQ(face->tell(), 2);
    uint8_t c = 0;
    face->read_unsigned_char(&c);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(face->get_full_path(), nullptr);  // a memory stream has no path
}

TEST_F(stream_interface_test, names_are_null_when_empty)
{
    EXPECT_EQ(face->get_name(), nullptr);
    face->set_name("shape data");
    EXPECT_STREQ(face->get_name(), "shape data");
    EXPECT_STREQ(stream->name.c_str(), "shape data");
    // A null name clears it back to the state get_name reports as null.
    face->set_name(nullptr);
    EXPECT_EQ(face->get_name(), nullptr);
}

TEST_F(stream_interface_test, writes_mark_the_bound_figure_modified_and_reads_do_not)
{
    const int32_t value = 7;
    uint8_t byte = 0;
    const struct {
        const char* name;
        bool marks;
        std::function<void(stream_interface&)> call;
    } rows[] = {
        {"write_long", true, [&](stream_interface& s) { s.write_long(&value); }},
        {"write_int", true, [&](stream_interface& s) { s.write_int(&value); }},
        {"write_text", true, [](stream_interface& s) { s.write_text("t"); }},
        {"write", true, [](stream_interface& s) { s.write(1, "w"); }},
        {"set_length", true, [](stream_interface& s) { s.set_length(0); }},
        {"set_name", true, [](stream_interface& s) { s.set_name("n"); }},
        {"seek", false, [](stream_interface& s) { s.seek(0); }},
        {"read_unsigned_char", false, [&](stream_interface& s) { s.read_unsigned_char(&byte); }},
    };
    figure_class figure;
    modified_document document;
    figure.document = &document;
    // The same figure and stream serve every row; put reseeds one byte so the read row has
    // something to read, and clear_modified runs after it so only the row's own call can set the
    // mark.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        put({'r'});
        figure.clear_modified();
        // A fresh interface bound to the figure for each row; the fixture's own face is bound to
        // none.
        interface_pointer_template<stream_interface> bound(make_stream_interface(stream, true, &figure));
        row.call(*bound.get());
        EXPECT_EQ(figure.is_modified(), row.marks);
    }
}

TEST_F(stream_interface_test, null_places_and_a_missing_stream_are_refused)
{
    // A null destination, a null source and an interface over no stream all raise 414 with the
    // same location prefix.
    expect_zolve_error_in(414, "source/streaminterface", [&] { face->read_long(nullptr); });
    expect_zolve_error_in(414, "source/streaminterface", [&] { face->write_int(nullptr); });
    expect_zolve_error_in(414, "source/streaminterface", [&] { face->read(4, nullptr); });
    interface_pointer_template<stream_interface> empty(make_stream_interface(nullptr, false, nullptr));
    expect_zolve_error_in(414, "source/streaminterface", [&] { empty->tell(); });
}

TEST_F(stream_interface_test, interfaces_over_one_stream_are_the_same_object)
{
    // Same stream with a different flag is still the same object; the interface over a separate
    // stream below is not.
    interface_pointer_template<stream_interface> other(make_stream_interface(stream, true, nullptr));
    EXPECT_TRUE(face->is_same_object(other.get()));
    memory_stream_class* second = new memory_stream_class;
    interface_pointer_template<stream_interface> apart(make_stream_interface(second, false, nullptr));
    EXPECT_FALSE(face->is_same_object(apart.get()));
}

// Text streams

struct text_stream_interface_test : stream_fixture {
    // Declared before lines so it is built first and destroyed after the interface over it; both
    // go before the base fixture releases the stream.
    text_stream_class text{stream};
    interface_pointer_template<text_stream_interface> lines{make_text_stream_interface(&text)};

    std::string written() const
    {
        const std::vector<uint8_t> b = bytes();
        return std::string(b.begin(), b.end());
    }
};

TEST_F(text_stream_interface_test, empty_lines_read_as_null_and_the_end_sets_the_flag)
{
    // CR LF counts as one line end, so this content holds two empty lines, not three; the sentinel
    // shows read_line stores null for each.
    put({'\r', '\n', '\n'});
    const char* line = "not read";
    lines->read_line(line);
    EXPECT_EQ(line, nullptr);
    line = "not read";
    lines->read_line(line);
    EXPECT_EQ(line, nullptr);
    EXPECT_FALSE(lines->is_eof());
    // A third read finds nothing left, throws and sets the flag.
    EXPECT_THROW(lines->read_line(line), eof_error);
    EXPECT_TRUE(lines->is_eof());
}

TEST_F(text_stream_interface_test, a_last_line_without_a_newline_is_read_and_then_the_end_throws)
{
    // A lone CR ends "one", and "two" is returned though no line end follows it.
    put({'o', 'n', 'e', '\r', 't', 'w', 'o'});
    const char* line = nullptr;
    lines->read_line(line);
    EXPECT_STREQ(line, "one");
    lines->read_line(line);
    EXPECT_STREQ(line, "two");
    EXPECT_THROW(lines->skip_line(), eof_error);
    EXPECT_TRUE(lines->is_eof());
}

TEST_F(text_stream_interface_test, words_skip_blanks_and_characters_can_be_pushed_back)
{
    put({' ', '\t', 'a', 'b', '\n', 'c', 'd', ' '});
    const char* word = nullptr;
    EXPECT_STREQ(lines->read_word(word), "ab");
    EXPECT_STREQ(word, "ab");
    // The newline that ended "ab" is not handed back, so the next character is 'c'.
    EXPECT_EQ(lines->read_char(), 'c');
    lines->unread_char();
    EXPECT_EQ(lines->read_char(), 'c');
    EXPECT_EQ(lines->read_char(), 'd');
    EXPECT_FALSE(lines->is_eof());
    EXPECT_THROW(lines->read_word(word), eof_error);  // only blanks are left
    EXPECT_TRUE(lines->is_eof());
}

TEST_F(text_stream_interface_test, read_char_and_raw_reads_let_the_end_through_without_the_flag)
{
    put({'x'});
    EXPECT_EQ(lines->read_char(), 'x');
    EXPECT_THROW(lines->read_char(), eof_error);
    lines->seek(0);
    char raw[2];
    // Unlike the raw read on a bare stream interface, this short raw read through the text
    // interface leaves the flag clear.
    EXPECT_THROW(lines->read(2, raw), eof_error);
    EXPECT_FALSE(lines->is_eof());
}

TEST_F(text_stream_interface_test, writes_indent_and_format_numbers_as_the_c_formats_do)
{
    text.newline_mode = 2;
    // Two levels put two tabs before "deep"; after indent_less the level is one, yet
    // write_text_line writes "flat" with no tab, while indent writes the single tab that starts
    // the number line.
    lines->indent_more();
    lines->indent_more();
    lines->write_line("deep");
    lines->indent_less();
    lines->write_text_line("flat");
    lines->indent();
    const int32_t i = -12;
    const float f = 1.5f;
    const char c = 'q';
    const vec3 v{1, 2, 3};
    // Each write returns the interface so calls chain; numbers match %d and %f, and the vector is
    // three %f values joined by spaces.
    lines->write_int(&i)->write(" ")->write_float(&f)->write(" ")->write_char(&c)->write(" ")->write_vec3(&v);
    lines->new_line();
    EXPECT_EQ(written(), "\t\tdeep\nflat\n\t-12 1.500000 q 1.000000 2.000000 3.000000\n");
    EXPECT_FALSE(lines->always_false());
    EXPECT_EQ(lines->get_full_path(), nullptr);
}

TEST_F(text_stream_interface_test, call_hands_the_function_this_interface)
{
    // Static so the capture-less lambda can reach it; reset first so a value left by an earlier
    // run of this test cannot pass.
    static text_stream_interface* seen;
    seen = nullptr;
    // call returns whatever the function returns, here 42.
    EXPECT_EQ(lines->call([](text_stream_interface* t) {
        seen = t;
        return 42;
    }),
              42);
    EXPECT_EQ(seen, lines.get());
}

}  // namespace
