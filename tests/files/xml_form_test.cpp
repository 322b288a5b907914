// The chunk stream's text form: what the writer puts out and what the XML
// reader gives back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/mat4.h"
#include "foundation/memory_stream_class.h"
#include "foundation/point.h"
#include "foundation/quaternion.h"
#include "foundation/rectangle.h"
#include "foundation/vec2.h"
#include "foundation/vec3.h"
#include "files/chunk_test_support.h"

namespace {

using chunk_writing = std::function<void(stream_class&, int32_t)>;

// Each test starts with the text form installed and line-end mode 1, which the block test shows
// writes CR LF. TearDown restores mode 1 and installs null into chunk_text_writer.
struct xml_form_test : ::testing::Test {
    void SetUp() override
    {
        // Writes made with write_text_mode in text_of go through what this installs; TearDown
        // removes it again.
        install_chunk_text_form();
        set_text_line_end_mode(1);
    }
    // Other tests of this program check the writer without a text form.
    void TearDown() override
    {
        // A test that switched to mode 2 must not leave it for the next test.
        set_text_line_end_mode(1);
        chunk_text_writer.install(nullptr);
    }
};

// Gives the reference bytes: the chunks written with options 0, then the end-of-stream chunk,
// taken straight from the stream.
std::vector<uint8_t> binary_of(const chunk_writing& write)
{
    memory_stream_class stream;
    write(stream, 0);
    write_end_of_stream(stream, 0);
    return bytes_of(stream);
}

// Wraps the same writes in the text stream's begin and end. It ORs write_text_mode into every
// writer's options, including the end-of-stream chunk, and returns the whole buffer as a string.
std::string text_of(const chunk_writing& write, int32_t options = 0)
{
    memory_stream_class stream;
    // Begin must come before any chunk and end after end-of-stream. The block test's expected text
    // shows the XML declaration and <zolve> at the start and </zolve> at the end.
    write_text_stream_begin(stream);
    write(stream, write_text_mode | options);
    write_end_of_stream(stream, write_text_mode);
    write_text_stream_end(stream);
    // The result is taken from the buffer start for length() bytes, independent of where the
    // stream position was left.
    const char* data = static_cast<const char*>(stream.buffer);
    return {data, data + stream.length()};
}

// Every chunk the reader hands out, up to the end of the stream.
std::vector<uint8_t> read_back(const std::string& text)
{
    // The text is copied into a memory stream and rewound so that xmlstream_class reads it from
    // the first byte.
    memory_stream_class source;
    source.write(static_cast<int32_t>(text.size()), text.data());
    source.seek(0);
    xmlstream_class xml(&source);
    std::vector<uint8_t> out;
    for (;;) {
        // Each head is 8 bytes: the kind in bytes 0–1 and the size in bytes 4–7, both copied in
        // host order; bytes 2–3 are kept in the output but not examined.
        uint8_t chunk_head[8];
        xml.read(8, chunk_head);
        out.insert(out.end(), chunk_head, chunk_head + 8);
        int16_t kind;
        int32_t size;
        std::memcpy(&kind, chunk_head, 2);
        std::memcpy(&size, chunk_head + 4, 4);
        // The end-of-stream head is kept in the output, so it takes part in the comparison with
        // binary_of, which also ends with it.
        if (kind == chunk_end_of_stream)
            return out;
        // The loop reads no payload after begin and end heads, so their size field is never used
        // here.
        if (kind == chunk_begin || kind == chunk_end)
            continue;
        // The payload is exactly the size the head declares, keeping the output aligned byte for
        // byte with the binary form.
        std::vector<uint8_t> payload(static_cast<size_t>(size));
        xml.read(size, payload.data());
        out.insert(out.end(), payload.begin(), payload.end());
    }
}

// Makes line ends visible for a failure message: CR becomes the text \r, and LF becomes \n
// followed by a real newline. For example "a\r\nb" turns into "a\r\n", a newline, then "b". A diff
// then shows one line per text line and tells CR LF apart from LF.
std::string lines_of(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n\n") : std::string(1, c);
    return out;
}

void expect_well_formed(const std::string& text)
{
    // mkstemp replaces the XXXXXX in path in place, so path names the real file for xmllint and
    // for remove.
    char path[] = "/tmp/xml_form_XXXXXX";
    int descriptor = mkstemp(path);
    // ASSERT returns at once on failure, so a failed mkstemp never reaches fdopen.
    ASSERT_GE(descriptor, 0);
    FILE* file = fdopen(descriptor, "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    std::string command = std::string("xmllint --noout ") + path;
    // xmllint must be found through the shell and exit with 0; on failure the whole text is
    // printed.
    EXPECT_EQ(std::system(command.c_str()), 0) << text;
    std::remove(path);
}

// Fills the matrix row by row with 0.1·i − 0.7: m[0][0] is −0.7 and m[3][3] is about 0.8. All
// sixteen entries differ, so reading them back in another order would not match.
mat4 sample_matrix()
{
    mat4 m{};
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = 0.1f * static_cast<float>(i) - 0.7f;
    return m;
}

// One record of every kind of value the writers produce, named and unnamed.
void write_every_kind(stream_class& s, int32_t o)
{
    // Records nest: joint and surface open inside part and close before it, and each end is given
    // the same kind as its begin.
    write_begin_record(s, 7, o);  // part
    write_int_chunk(s, 1, 3, o);
    write_int_chunk(s, 2, -1, o);
    write_mat4_chunk(s, 2, sample_matrix(), o);
    write_flags_chunk(s, 0, 0x11 | 0x400, o);  // named bits and one without a name
    write_begin_record(s, 8, o);               // joint
    const vec3 points[2] = {{1.5f, -2.0f, 3.25f}, {0.1f, 0.2f, 0.3f}};
    write_point_list_chunk(s, 1, points, 2, o);
    write_quaternion_chunk(s, 1, quaternion{0.5f, 0.5f, -0.5f, 0.5f}, o);
    write_end_record(s, 8, o);
    write_begin_record(s, 5, o);  // surface
    write_float_chunk(s, 19, 0.25f, o);   // its name reads back as float 1
    write_float_chunk(s, 1, 12345.678f, o);
    write_rgb_chunk(s, 5, vec3{0.2f, 0.4f, 0.6f}, o);
    write_end_record(s, 5, o);
    write_end_record(s, 7, o);
    write_begin_record(s, 48, o);  // fog: its density shares the record's name
    write_float_chunk(s, 1, 0.125f, o);
    write_rgb_chunk(s, 1, vec3{1, 0, 0}, o);
    write_end_record(s, 48, o);
    write_begin_record(s, 58, o);  // mesh: "round" is first a float
    write_double_chunk(s, 1, 0.1, o);
    write_float_chunk(s, 2, 1.0f / 3.0f, o);
    write_end_record(s, 58, o);
    write_begin_record(s, 121, o);  // key frame
    write_double_chunk(s, 1, 2.0 / 3.0, o);
    write_end_record(s, 121, o);
    write_begin_record(s, 17, o);   // distant light: no named bits
    write_flags_chunk(s, 0, 0x2f, o);
    write_end_record(s, 17, o);
    write_begin_record(s, 25, o);   // no element name
    write_int_chunk(s, 4, 9, o);
    write_vec3_chunk(s, 2, vec3{1, 2, 3}, o);
    write_point2_chunk(s, 3, vec2{4, 5}, o);
    // Holds a quote, <, & and > for escaping, a multi-byte UTF-8 sequence, and tab, LF and CR,
    // which an attribute value would otherwise normalise.
    write_string_chunk(s, 1, "a\"<&\xc3\xa9\t\n\r>", o);
    // Byte 0xff never occurs in UTF-8; value_texts shows that a string which is not UTF-8 goes out
    // as string_hex.
    write_string_chunk(s, 2, "bad \xff byte", o);
    // The bell character is not allowed in XML 1.0, even as a character reference; both the round
    // trip and xmllint cover it.
    write_string_chunk(s, 3, "bell\a", o);
    write_rect_chunk(s, 5, rectangle{-1, 2, 300, 4}, o);
    write_point_chunk(s, 6, point{-5, 7}, o);
    // Sets the top bit, making the value negative as an int32.
    write_flags_chunk(s, 7, 0x80000001, o);
    const uint8_t bytes[3] = {0x00, 0xab, 0x7f};
    write_block_chunk(s, chunk_block, 8, 3, bytes, o);
    // A tiny negative double, which needs full precision to read back bit for bit.
    write_double_chunk(s, 9, -1e-300, o);
    write_end_record(s, 25, o);
    write_begin_record(s, 19, o);   // rendering setting
    write_int_chunk(s, 1, 2, o);
    write_flags_chunk(s, 0, 0x1 | 0x40, o);
    write_end_record(s, 19, o);
    // Chunks outside any record; −0.0f must keep its sign bit for the bytes to match.
    write_int_chunk(s, 0, 42, o);   // at the root
    write_float_chunk(s, 0, -0.0f, o);
}

}  // namespace

// The bytes 0–129 fill two lines of 64 bytes, 128 hex digits each, and a last line "8081" for
// bytes 128 and 129. Each nesting level adds one tab.
TEST_F(xml_form_test, a_block_is_one_head_line_lines_of_64_bytes_and_its_end_on_its_own_line)
{
    for (int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        set_text_line_end_mode(mode);
        std::vector<uint8_t> bytes(130);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i);
        std::string text = text_of([&](stream_class& s, int32_t o) {
            write_begin_record(s, 74, o);
            write_block_chunk(s, chunk_block, 2, 130, bytes.data(), o);
            write_end_record(s, 74, o);
        });
        std::string hex;
        for (int i = 0; i < 64; ++i) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", i);
            hex += digits;
        }
        // Mode 2 ends lines with LF alone, mode 1 with CR LF.
        std::string end = mode == 2 ? "\n" : "\r\n";
        std::string second;
        for (int i = 64; i < 128; ++i) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", i);
            second += digits;
        }
        // The block's head carries its size as an attribute, with a space before >. Nothing
        // follows </zolve>.
        std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + end + "<zolve>" + end + "\t<pixels>" +
                               end + "\t\t<buffer size=\"130\" >" + end + "\t\t\t" + hex + end + "\t\t\t" + second +
                               end + "\t\t\t8081" + end + "\t\t</buffer>" + end + "\t</pixels>" + end +
                               "\t<end_of_file />" + end + "</zolve>";
        EXPECT_EQ(lines_of(text), lines_of(expected));
        if (mode == 2) {
            // The search covers the whole text, not just the line ends that the expected text
            // spells out.
            EXPECT_EQ(text.find('\r'), std::string::npos);
        }
    }
}

// Each row is checked by substring search, so its text needs to be only part of the output.
TEST_F(xml_form_test, value_texts)
{
    struct row {
        const char* what;
        chunk_writing write;
        const char* text;
    };
    const row rows[] = {
        {"rectangle top left bottom right", [](stream_class& s, int32_t o) {
             // The written order swaps each pair of the four values given: 1 2 3 4 becomes 2 1 4
             // 3, the order the row's label names.
             write_rect_chunk(s, 0, rectangle{1, 2, 3, 4}, o);
         }, "<rectangle rectangle=\"2 1 4 3\" />"},
        {"point x y", [](stream_class& s, int32_t o) { write_point_chunk(s, 0, point{5, 7}, o); },
         "<point point=\"5 7\" />"},
        {"float exact", [](stream_class& s, int32_t o) { write_float_chunk(s, 0, 12345.678f, o); },
         "<float float=\"12345.6777\" />"},
        {"double", [](stream_class& s, int32_t o) { write_double_chunk(s, 0, 0.1, o); },
         "<double double=\"0.10000000000000001\" />"},
        {"escaped string", [](stream_class& s, int32_t o) { write_string_chunk(s, 0, "a\"<&\t", o); },
         "<string string=\"a&quot;&lt;&amp;&#9;\" />"},
        {"string not UTF-8", [](stream_class& s, int32_t o) { write_string_chunk(s, 0, "\xc3(", o); },
         "<unknown tag=\"0\" string_hex=\"c328\" />"},
        {"record without name", [](stream_class& s, int32_t o) {
             write_begin_record(s, 95, o);
             write_end_record(s, 95, o);
         }, "<unknown tag=\"95\">"},
        {"distant light flags", [](stream_class& s, int32_t o) {
             write_begin_record(s, 17, o);
             write_flags_chunk(s, 0, 0x1f, o);
             write_end_record(s, 17, o);
         }, "<flags flags=\"1f\"/>"},
        {"fog density", [](stream_class& s, int32_t o) {
             write_begin_record(s, 48, o);
             write_float_chunk(s, 1, 0.5f, o);
             write_end_record(s, 48, o);
         }, "<unknown tag=\"1\" float=\"0.5\" />"},
        {"unnamed bit beside named ones", [](stream_class& s, int32_t o) {
             // Bits that have names become 0/1 attributes; the leftover 0x100 stays in a flags
             // attribute in hex.
             write_begin_record(s, 14, o);
             write_flags_chunk(s, 0, 0x1 | 0x100, o);
             write_end_record(s, 14, o);
         }, "<flags has_base_color=\"1\" closed=\"0\" hidden=\"0\" flags=\"100\"/>"},
        {"setting bit without row", [](stream_class& s, int32_t o) {
             // Unlike record 14's leftover bit, this one gets no flags attribute: the element ends
             // right after solve="0", and the_setting_bit_without_a_name_reads_back_clear shows
             // that reading loses it.
             write_begin_record(s, 19, o);
             write_flags_chunk(s, 0, 0x8000000, o);
             write_end_record(s, 19, o);
         }, "solve=\"0\" />"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string text = text_of(r.write);
        EXPECT_NE(text.find(r.text), std::string::npos) << text;
    }
}

TEST_F(xml_form_test, text_mode_suppression_leaves_the_chunk_out)
{
    // write_suppress_in_text given to this one writer keeps the whole chunk, value included, out
    // of the text.
    std::string text = text_of([](stream_class& s, int32_t o) { write_string_chunk(s, 1, "name", o | write_suppress_in_text); });
    EXPECT_EQ(text.find("name"), std::string::npos);
}

// The binary bytes are the reference that reading the text form must give back exactly. A
// zolve_error is caught so that its code, location and the text are reported, and the
// well-formedness check still runs.
TEST_F(xml_form_test, binary_text_binary_is_byte_identical_and_the_text_is_well_formed)
{
    std::vector<uint8_t> binary = binary_of(write_every_kind);
    std::string text = text_of(write_every_kind);
    try {
        EXPECT_EQ(read_back(text), binary) << text;
    } catch (const zolve_error& error) {
        ADD_FAILURE() << error.code << " " << error.location << "\n" << text;
    }
    expect_well_formed(text);
}

// U+FFFE and U+FFFF are valid UTF-8 but no XML characters: a name holding
// one must not make the whole text unreadable.
TEST_F(xml_form_test, strings_with_characters_xml_cannot_hold_come_back)
{
    // Each string must read back byte-identical to its binary form and leave the text well formed.
    for (const char* name : {"a\xef\xbf\xbf", "\xef\xbf\xbe b", "ok \xef\xbf\xbd"}) {
        SCOPED_TRACE(name);
        auto write = [&](stream_class& s, int32_t o) { write_string_chunk(s, 0, name, o); };
        std::string text = text_of(write);
        try {
            EXPECT_EQ(read_back(text), binary_of(write)) << text;
        } catch (const zolve_error& error) {
            ADD_FAILURE() << error.code << " " << error.location << "\n" << text;
        }
        expect_well_formed(text);
    }
}

// The writer drops the unnamed bit 0x8000000 for record 19 and keeps 0x4, so the reader must give
// only 0x4.
TEST_F(xml_form_test, the_setting_bit_without_a_name_reads_back_clear)
{
    std::string text = text_of([](stream_class& s, int32_t o) {
        write_begin_record(s, 19, o);
        write_flags_chunk(s, 0, 0x8000000 | 0x4, o);
        write_end_record(s, 19, o);
    });
    std::vector<uint8_t> expected = binary_of([](stream_class& s, int32_t o) {
        write_begin_record(s, 19, o);
        write_flags_chunk(s, 0, 0x4, o);
        write_end_record(s, 19, o);
    });
    EXPECT_EQ(read_back(text), expected);
}

// Only the foreign element itself drops out: its int child still reads back inside the surface,
// with tag 0. The two flags set to 1 give 0x2 | 0x10, and switched="0" adds nothing.
TEST_F(xml_form_test, a_reader_takes_the_plain_form_by_name)
{
    // Hand-written text in the plain form: names that several rows share
    // read back as the first of them; foreign elements drop out.
    std::string text = "<zolve><surface><diffuse_value float=\"0.5\" /><foreign x=\"1\"><int int=\"7\" /></foreign>"
                       "</surface><motion_point><sequence_joint_value_2 float=\"2\" /></motion_point>"
                       "<part><flags disclosed=\"1\" hidden=\"1\" switched=\"0\" /></part><end_of_file /></zolve>";
    std::vector<uint8_t> expected = binary_of([](stream_class& s, int32_t o) {
        write_begin_record(s, 5, o);
        write_float_chunk(s, 1, 0.5f, o);
        write_int_chunk(s, 0, 7, o);
        write_end_record(s, 5, o);
        write_begin_record(s, 10, o);
        write_float_chunk(s, 1, 2.0f, o);
        write_end_record(s, 10, o);
        write_begin_record(s, 7, o);
        write_flags_chunk(s, 0, 0x2 | 0x10, o);
        write_end_record(s, 7, o);
    });
    EXPECT_EQ(read_back(text), expected);
}

// The callbacks are fed directly in the order a parser would call them. The digits a, b, c, D
// arrive split across three pieces, with a line break and a space between pairs. They must pair up
// as 0xab and 0xcd, in either letter case.
TEST_F(xml_form_test, hex_digits_split_between_callbacks_pair_up)
{
    memory_stream_class source;
    xmlstream_class xml(&source);
    const char* attributes[] = {"size", "2", nullptr};
    // The whole text would hold two bytes; no parser runs here.
    source.write(64, std::string(64, ' ').data());
    source.seek(0);
    xmlstream_class counted(&source);
    counted.on_element_start("block", attributes);
    counted.on_character_data("a", 1);
    counted.on_character_data("b\n c", 4);
    counted.on_character_data("D", 1);
    counted.on_element_end("block");
    // 10 bytes: an 8-byte chunk head followed by the 2 bytes that size declares.
    ASSERT_EQ(counted.decoded.size(), 10u);
    EXPECT_EQ(counted.decoded[8], 0xab);
    EXPECT_EQ(counted.decoded[9], 0xcd);
}

TEST_F(xml_form_test, malformed_text_is_a_format_error_with_its_place)
{
    struct row {
        const char* what;
        std::string text;
        int32_t code;
        const char* location;  // empty: any
    };
    // Most rows fail with code 417, for text that is malformed or whose sizes and digits disagree.
    // A missing value or a missing end of stream fails with 414.
    const row rows[] = {
        {"truncated", "<zolve>\n<part>\n<int int=\"3\" /", 417, "source/xmlstream line 3 column"},
        {"not XML", "<zolve><part></zolve>", 417, "source/xmlstream line 1 column 15"},
        {"negative size", "<zolve><block size=\"-1\" ></block></zolve>", 417, ""},
        {"size beyond any text", "<zolve><block size=\"6666666666666666663\" >00</block></zolve>", 417, ""},
        {"size beyond the text", "<zolve><block size=\"40\" >00</block><end_of_file /></zolve>", 417, ""},
        {"digits short of the size", "<zolve><block size=\"2\" >00</block><end_of_file /></zolve>", 417, ""},
        {"digits beyond the size", "<zolve><block size=\"1\" >0000</block><end_of_file /></zolve>", 417, ""},
        {"element inside a block", "<zolve><block size=\"1\" >00<int int=\"1\"/></block></zolve>", 417, ""},
        {"point list count beyond its numbers", "<zolve><joint><unknown tag=\"1\" point_list=\"9 1 2 3\" /></joint></zolve>",
         417, ""},
        {"entity declaration (a few bytes would expand to millions of chunks)",
         "<!DOCTYPE zolve [<!ENTITY a \"<int int='1'/>\">]>\n<zolve>&a;<end_of_file /></zolve>", 417,
         "source/xmlstream line 1 column"},
        {"missing value", "<zolve><int /></zolve>", 414, "source/xmlstream"},
        {"no end of stream", "<zolve><int int=\"1\" /></zolve>", 414, "source/xmlstream"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        try {
            read_back(r.text);
            // Reaching here means read_back returned without raising any error.
            ADD_FAILURE() << "no error";
        } catch (const zolve_error& error) {
            EXPECT_EQ(error.code, r.code);
            // rfind(prefix, 0) is 0 only when the location starts with the prefix; an empty prefix
            // matches any location.
            EXPECT_EQ(std::string(error.location).rfind(r.location, 0), 0u) << error.location;
        }
    }
}

// chunk_reader works over the text form as it would over binary: the record begin, then the vec3
// value, then the block's raw bytes come back in write order.
TEST_F(xml_form_test, a_chunk_reader_reads_the_text_form)
{
    std::string text = text_of([](stream_class& s, int32_t o) {
        write_begin_record(s, 17, o);
        write_vec3_chunk(s, 1, vec3{1, 2, 3}, o);
        const uint8_t bytes[2] = {7, 9};
        write_block_chunk(s, chunk_block, 0, 2, bytes, o);
        write_end_record(s, 17, o);
    });
    memory_stream_class source;
    source.write(static_cast<int32_t>(text.size()), text.data());
    source.seek(0);
    xmlstream_class xml(&source);
    chunk_reader reader(&xml);
    reader.read_header();
    EXPECT_EQ(reader.kind, chunk_begin);
    reader.read_header();
    EXPECT_FLOAT_EQ(reader.read_vec3().z, 3.0f);
    reader.read_header();
    ASSERT_EQ(reader.kind, chunk_block);
    uint8_t bytes[2] = {};
    reader.read_bytes(2, bytes);
    EXPECT_EQ(bytes[1], 9);
    EXPECT_TRUE(reader.next_in_record(17));
}

// 20000 records make a text large enough to be read in pieces; it must still give back the same
// bytes as the binary form.
TEST_F(xml_form_test, a_large_text_reads_in_pieces)
{
    auto many = [](stream_class& s, int32_t o) {
        for (int32_t i = 0; i < 20000; ++i) {
            write_begin_record(s, 17, o);
            write_int_chunk(s, 1, i, o);
            write_vec3_chunk(s, 1, vec3{static_cast<float>(i), 0.5f, -1.0f}, o);
            write_end_record(s, 17, o);
        }
    };
    EXPECT_EQ(read_back(text_of(many)), binary_of(many));
}
