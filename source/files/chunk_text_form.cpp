/*
 * Renders chunks of a chunk stream as XML elements. write_text_stream_begin writes the declaration
 * and the root, the chunk writers pass chunks to write_chunk_text, and write_text_stream_end
 * closes the root. A begin chunk opens an element named from the record tables and pushes its tag;
 * an end chunk pops the tag and closes the element. A value chunk becomes one self-closing element
 * whose attribute names the type and holds the value. The value is written by name only when
 * reading that name back in the innermost open record finds the same chunk; otherwise it is
 * written in an unknown form carrying its tag. All of this shares one static state.
 */
#include "files/chunk_text_form.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_writer.h"
#include "files/tstream_class.h"
#include "files/xml_tag_tables.h"
#include "foundation/stream_class.h"
#include "foundation/undefined_value.h"

namespace {

// line_end_mode picks the line end (0 CR, 1 CR LF, 2 LF), depth gives the tab count, and
// open_records holds the tags of the begin chunks not yet ended, with the innermost last.
struct text_writer_state {
    int32_t line_end_mode = 1;
    int32_t depth = 0;
    std::vector<int32_t> open_records;
};

// A function-local static, so the state is built on first use and is shared by every caller in the
// process.
text_writer_state& state()
{
    static text_writer_state shared;
    return shared;
}

// Returns -1 when no record is open.
int32_t innermost_record()
{
    const std::vector<int32_t>& open = state().open_records;
    return open.empty() ? -1 : open.back();
}

// The rendering setting's bit 0x8000000 has no name and stays out of the text.
constexpr int32_t rendering_setting_tag = 19;
constexpr uint32_t rendering_setting_unwritten_bit = 0x8000000u;

// Only kinds that have a word here are written as values; for any other kind it returns null, and
// write_chunk_text then leaves the chunk out.
const char* type_word(int16_t kind)
{
    switch (kind) {
    case chunk_int: return "int";
    case chunk_float: return "float";
    case chunk_double: return "double";
    case chunk_flags: return "flags";
    case chunk_vec3: return "vec3";
    case chunk_mat4: return "mat4";
    case chunk_point_list: return "point_list";
    case chunk_rectangle: return "rectangle";
    case chunk_point: return "point";
    case chunk_block: return "block";
    case chunk_quaternion: return "quaternion";
    case chunk_rgb: return "rgb";
    case chunk_string: return "string";
    default: return nullptr;
    }
}

// A value's own name, only when reading it back by that name inside this
// record gives this very value: otherwise (no name, a name that an earlier
// row or an element owns) the value is written in the unknown form.
const char* readable_value_name(int32_t record, int16_t kind, int16_t tag)
{
    // A name that is also an element's name is refused, since on reading it would be taken as an
    // element.
    const char* name = attribute_name_in(record, kind, tag);
    if (!name || element_tag_by_name(name) != -1)
        return nullptr;
    // Reading by name finds one row; if that row has another kind or number, the name would read
    // back a different value.
    xml_attribute_match match = attribute_by_name(record, name);
    return match.kind == kind && match.number == tag ? name : nullptr;
}

void append_float(std::string& text, float value)
{
    // An undefined component reads back as 0 anyway.
    if (float_is_undefined(value))
        value = 0.0f;
    // Nine significant digits let any float read back to the same value: 0.1f prints as
    // 0.100000001.
    char digits[32];
    int n = std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
    text.append(digits, static_cast<size_t>(n));
}

// Reads count floats from unaligned payload bytes 4 apart and separates them with single spaces.
void append_floats(std::string& text, const void* payload, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        float value;
        std::memcpy(&value, static_cast<const char*>(payload) + 4 * i, 4);
        if (i)
            text += ' ';
        append_float(text, value);
    }
}

void append_int(std::string& text, int64_t value)
{
    text += std::to_string(value);
}

int16_t int16_at(const void* payload, int32_t index)
{
    int16_t value;
    std::memcpy(&value, static_cast<const char*>(payload) + 2 * index, 2);
    return value;
}

int32_t int32_at(const void* payload)
{
    int32_t value;
    std::memcpy(&value, payload, 4);
    return value;
}

// UTF-8 without control bytes other than tab, LF and CR: such a string can
// stand in an attribute; any other goes as hexadecimal.
bool is_plain_text(const unsigned char* text, size_t length)
{
    for (size_t i = 0; i < length;) {
        unsigned char c = text[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        // follow is the number of continuation bytes that the lead byte announces. A lead byte of
        // C0, C1, F5 to FF, or a stray continuation byte gives -1, and so does a sequence that
        // runs past the end.
        int follow = c >= 0xc2 && c <= 0xdf ? 1 : c >= 0xe0 && c <= 0xef ? 2 : c >= 0xf0 && c <= 0xf4 ? 3 : -1;
        if (follow < 0 || i + static_cast<size_t>(follow) >= length)
            return false;
        // 0x3f >> follow keeps the lead byte's value bits: 5 for a 2-byte form, 4 for 3, and 3 for
        // 4. For E2 82 AC this gives 0x2, then 0x82, then 0x20AC.
        uint32_t code = c & (0x3f >> follow);
        for (int k = 1; k <= follow; ++k) {
            unsigned char next = text[i + static_cast<size_t>(k)];
            if ((next & 0xc0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3f);
        }
        // Overlong forms, surrogates, values beyond the last code point, and
        // the two that XML does not take as characters.
        if ((follow == 2 && code < 0x800) || (follow == 3 && (code < 0x10000 || code > 0x10ffff)) ||
            (code >= 0xd800 && code <= 0xdfff) || code == 0xfffe || code == 0xffff)
            return false;
        i += static_cast<size_t>(follow) + 1;
    }
    return true;
}

// Tab, LF and CR are written as character references, because XML attribute normalization would
// otherwise read them back as spaces.
void append_escaped(std::string& text, const char* value, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        switch (value[i]) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '"': text += "&quot;"; break;
        case '\t': text += "&#9;"; break;
        case '\n': text += "&#10;"; break;
        case '\r': text += "&#13;"; break;
        default: text += value[i];
        }
    }
}

// Writes two lowercase digits per byte, high nibble first, so 0x3c becomes 3c.
void append_hex(std::string& text, const void* bytes, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < length; ++i) {
        uint8_t byte = static_cast<const uint8_t*>(bytes)[i];
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
}

// Each named bit of the record's flag table becomes name="1" or name="0". With mask 0x3 and value
// 0x13, rest is 0x10 and is written as flags="10". When the table has no rows, the whole value
// goes in hex.
void append_flags(std::string& text, int32_t record, int16_t tag, uint32_t value)
{
    xml_flag_bits bits = flag_bits_of(record, tag);
    for (int32_t i = 0; i < bits.count; ++i) {
        text += bits.rows[i]->name;
        text += value & static_cast<uint32_t>(bits.rows[i]->number) ? "=\"1\" " : "=\"0\" ";
    }
    // Bits without a name would be lost; they go as one hexadecimal number.
    uint32_t rest = value & ~bits.mask;
    // The rendering setting's unnamed bit is removed from the rest, so it never reaches the text.
    if (record == rendering_setting_tag && tag == 0)
        rest &= ~rendering_setting_unwritten_bit;
    if (bits.count == 0 || rest != 0) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "flags=\"%x\"", bits.count == 0 ? value : rest);
        text += digits;
    }
}

// The value text after the element's name, the closing included.
void append_value(std::string& text, int32_t record, int16_t kind, int16_t tag, int32_t size, const void* payload)
{
    auto attribute = [&](const char* word) {
        text += word;
        text += "=\"";
    };
    // Flags write their own attributes and close with /> directly; every other kind leaves its
    // attribute value open for the shared closing quote and />.
    switch (kind) {
    case chunk_int:
        attribute("int");
        append_int(text, int32_at(payload));
        break;
    case chunk_float:
        attribute("float");
        append_floats(text, payload, 1);
        break;
    case chunk_double: {
        double value;
        std::memcpy(&value, payload, 8);
        char digits[40];
        // Seventeen significant digits let any double read back exactly.
        int n = std::snprintf(digits, sizeof digits, "%.17g", value);
        attribute("double");
        text.append(digits, static_cast<size_t>(n));
        break;
    }
    case chunk_flags:
        append_flags(text, record, tag, static_cast<uint32_t>(int32_at(payload)));
        text += "/>";
        return;
    case chunk_vec3:
        attribute("vec3");
        append_floats(text, payload, 3);
        break;
    case chunk_rgb:
        attribute("rgb");
        append_floats(text, payload, 3);
        break;
    case chunk_quaternion:
        attribute("quaternion");
        append_floats(text, payload, 4);
        break;
    case chunk_mat4:
        attribute("mat4");
        append_floats(text, payload, 16);
        break;
    // The count is written first, then (size - 4) / 4 floats: a size of 28 gives 6 floats, which
    // is two points.
    case chunk_point_list:
        attribute("point_list");
        append_int(text, int32_at(payload));
        if (size > 4) {
            text += ' ';
            append_floats(text, static_cast<const char*>(payload) + 4, (size - 4) / 4);
        }
        break;
    case chunk_rectangle:
        // Top, left, bottom, right as they are stored.
        attribute("rectangle");
        for (int32_t i = 0; i < 4; ++i) {
            if (i)
                text += ' ';
            append_int(text, int16_at(payload, i));
        }
        break;
    case chunk_point:
        // Stored y first; written x first.
        attribute("point");
        append_int(text, int16_at(payload, 1));
        text += ' ';
        append_int(text, int16_at(payload, 0));
        break;
    case chunk_string: {
        const char* value = static_cast<const char*>(payload);
        // The text stops at the first NUL or after size bytes; text that is not plain goes in
        // string_hex instead of string.
        size_t length = strnlen(value, static_cast<size_t>(size));
        if (is_plain_text(reinterpret_cast<const unsigned char*>(value), length)) {
            attribute("string");
            append_escaped(text, value, length);
        } else {
            attribute("string_hex");
            append_hex(text, value, length);
        }
        break;
    }
    default: break;
    }
    text += "\" />";
}

// Makes the same choice as append_value, so that write_chunk_text can switch a string that goes in
// hex to the unknown form.
bool string_needs_hex(int32_t size, const void* payload)
{
    const char* value = static_cast<const char*>(payload);
    size_t length = strnlen(value, static_cast<size_t>(size));
    return !is_plain_text(reinterpret_cast<const unsigned char*>(value), length);
}

void write_text(stream_class& stream, const std::string& text)
{
    stream.write(static_cast<int32_t>(text.size()), text.data());
}

// Deeper levels are indented as this one: a tab per level would make a deep
// chain's text grow with the square of its depth.
constexpr int32_t deepest_indentation = 32;

// Depth 3 in mode 1 gives CR LF and three tabs, depth 50 gives 32 tabs, and a negative depth gives
// none.
std::string line_break_text()
{
    const text_writer_state& writer = state();
    std::string text = writer.line_end_mode == 0 ? "\r" : writer.line_end_mode == 2 ? "\n" : "\r\n";
    text.append(static_cast<size_t>(std::clamp(writer.depth, 0, deepest_indentation)), '\t');
    return text;
}

void append_unknown_head(std::string& text, int16_t tag)
{
    text += "<unknown tag=\"";
    append_int(text, tag);
    text += "\" ";
}

// Opens a block element that carries its size and raises depth, leaving the element open for the
// payload lines and write_block_end.
void write_block_head(stream_class& stream, int16_t tag, int32_t size)
{
    std::string text = line_break_text();
    if (const char* name = readable_value_name(innermost_record(), chunk_block, tag)) {
        text += '<';
        text += name;
        text += ' ';
    } else {
        append_unknown_head(text, tag);
    }
    text += "size=\"";
    append_int(text, size);
    text += "\" >";
    write_text(stream, text);
    ++state().depth;
}

}  // namespace

// The tag tables are set up before the writer is installed, so the first chunk handed over can
// already be named.
void install_chunk_text_form()
{
    init_element_tags();
    init_attribute_tags();
    chunk_text_writer.install(write_chunk_text);
}

int32_t text_line_end_mode()
{
    return state().line_end_mode;
}

void set_text_line_end_mode(int32_t mode)
{
    state().line_end_mode = mode;
}

void write_text_stream_begin(stream_class& stream)
{
    // Text-mode writes outside a text stream stay refused by the chunk writer.
    install_chunk_text_form();
    // Clearing depth and open records first keeps any state left over from an earlier stream out
    // of this one.
    text_writer_state& writer = state();
    writer.depth = 0;
    writer.open_records.clear();
    stream.write_text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    write_line_break(stream);
    stream.write_text("<zolve>");
    // At depth 1 the root's children are indented one tab.
    writer.depth = 1;
}

void write_text_stream_end(stream_class& stream)
{
    text_writer_state& writer = state();
    writer.depth = 0;
    writer.open_records.clear();
    write_line_break(stream);
    stream.write_text("</zolve>");
}

void write_line_break(stream_class& stream)
{
    write_text(stream, line_break_text());
}

void write_block_end(stream_class& stream, int16_t kind, int16_t tag, int32_t options)
{
    if (!(options & write_text_mode) || (options & write_suppress_in_text))
        return;
    text_writer_state& writer = state();
    // Depth is lowered before the line break so the closing tag lines up with the head written by
    // write_block_head; the name is looked up again in the same record.
    --writer.depth;
    std::string text = line_break_text();
    const char* name = readable_value_name(innermost_record(), kind, tag);
    text += "</";
    text += name ? name : "unknown";
    text += '>';
    write_text(stream, text);
}

std::string chunk_element_text(int16_t kind, int16_t tag)
{
    // Begin and end chunks are named from the element table whatever records are open; a value
    // kind without a type word gives an empty string.
    switch (kind) {
    case chunk_end_of_stream: return "end_of_file";
    case chunk_begin:
    case chunk_end: return element_name(tag);
    default: break;
    }
    const char* word = type_word(kind);
    if (!word)
        return {};
    const char* name = readable_value_name(innermost_record(), kind, tag);
    return name ? name : "unknown";
}

void write_chunk_text(stream_class& stream, int16_t kind, int16_t tag, int32_t size, const void* payload,
                      int32_t options)
{
    // A suppressed chunk is left out of the text entirely.
    if (options & write_suppress_in_text)
        return;
    text_writer_state& writer = state();
    switch (kind) {
    case chunk_end_of_stream: write_text(stream, line_break_text() + "<end_of_file />"); return;
    case chunk_begin: {
        std::string text = line_break_text();
        if (const char* name = element_name_or_null(tag)) {
            text += '<';
            text += name;
        } else {
            text += "<unknown tag=\"";
            append_int(text, tag);
            text += '"';
        }
        // A begin chunk's size is 0 but for a dialog's values, whose key it carries.
        if (size != 0) {
            text += " key=\"";
            append_int(text, size);
            text += '"';
        }
        text += '>';
        write_text(stream, text);
        // The tag is pushed only after the begin element is written, so the values inside are
        // named within this record.
        writer.open_records.push_back(tag);
        ++writer.depth;
        return;
    }
    case chunk_end: {
        // An end met with no record open pops nothing but still lowers depth; depth drops before
        // the line break so the closing tag is indented like its opening.
        if (!writer.open_records.empty())
            writer.open_records.pop_back();
        --writer.depth;
        const char* name = element_name_or_null(tag);
        write_text(stream, line_break_text() + "</" + (name ? name : "unknown") + ">");
        return;
    }
    case chunk_block:
        write_block_head(stream, tag, size);
        // A block with a payload, or with size 0, is written whole: the payload goes through a
        // tstream_class over the same stream, and then the element is closed. A head alone with a
        // size above 0 stays open for a later write_block_end.
        if (payload || size == 0) {
            tstream_class hex(&stream);
            if (size > 0)
                hex.write(size, payload);
            write_block_end(stream, kind, tag, options);
        }
        return;
    default: break;
    }
    // Pictures, packed points and the kinds only read are not part of the text.
    if (!type_word(kind) || !payload)
        return;
    // One record feeds both the name lookup and, through append_value, the flag table.
    int32_t record = innermost_record();
    std::string text = line_break_text();
    const char* name = readable_value_name(record, kind, tag);
    // A string that must go in hex is written in the unknown form, even when it has a readable
    // name.
    if (kind == chunk_string && string_needs_hex(size, payload))
        name = nullptr;
    if (name) {
        text += '<';
        text += name;
        text += ' ';
    } else {
        append_unknown_head(text, tag);
    }
    // A flags value in the unknown form has no record to name its bits.
    append_value(text, name ? record : -2, kind, tag, size, payload);
    write_text(stream, text);
}
