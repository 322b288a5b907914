/*
 * Turns XML text read from a source stream into binary chunk stream bytes, and read() hands those
 * bytes out as if the chunks had been stored. Expat parses the source in 64 KiB pieces, and only
 * when read needs more bytes. Its callbacks append to decoded: a begin head for each record
 * element, a value chunk for each value element, the bytes given by a block's hex digits, and an
 * end head when a record closes. records stacks the tags of open records over a -1 sentinel, so a
 * value element's name is looked up within the record that encloses it. elements stacks the role
 * of every open element, so its end is handled to match. The first failure stops the parser and is
 * thrown from decode with its line and column.
 */
#include "files/xmlstream_class.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "files/chunk_kind.h"
#include "files/xml_tag_tables.h"
#include "foundation/errors.h"

namespace {

constexpr const char* xmlstream_location = "source/xmlstream";
// The most source bytes handed to expat at once. It is also the amount of consumed output that
// decode tolerates before compacting.
constexpr int32_t parse_piece = 64 * 1024;

enum element_role : int8_t { role_ignored, role_record, role_value, role_block };

// Expat passes attributes as a null-terminated array of name, value pairs. The answer is the first
// value with that name, or null.
const char* find_xml_attribute(const char** attributes, std::string_view name)
{
    for (const char** a = attributes; *a; a += 2)
        if (name == a[0])
            return a[1];
    return nullptr;
}

// The '+' is skipped as well because from_chars rejects a leading plus, so "+5" still parses as 5.
const char* skip_blanks(const char* text, const char* end)
{
    while (text < end && (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '+'))
        ++text;
    return text;
}

// Reads up to count numbers separated by blanks; answers how many were read.
// A number that does not parse ends the list, as with the C scanners.
template <typename T> int32_t parse_numbers(const char* text, T* values, int32_t count)
{
    const char* end = text + std::strlen(text);
    int32_t read = 0;
    while (read < count) {
        text = skip_blanks(text, end);
        auto [next, error] = std::from_chars(text, end, values[read]);
        if (error != std::errc())
            break;
        text = next;
        ++read;
    }
    return read;
}

template <typename T> T parse_number(const char* text)
{
    // Zero when the text holds no number.
    T value{};
    parse_numbers(text, &value, 1);
    return value;
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct value_word {
    const char* word;
    int16_t kind;
};
// The attributes that carry a value of the unknown form, by kind.
const value_word value_words[] = {{"int", chunk_int},           {"float", chunk_float},
                                  {"double", chunk_double},     {"flags", chunk_flags},
                                  {"vec3", chunk_vec3},         {"rgb", chunk_rgb},
                                  {"quaternion", chunk_quaternion}, {"mat4", chunk_mat4},
                                  {"rectangle", chunk_rectangle}, {"point", chunk_point},
                                  {"string", chunk_string},     {"string_hex", chunk_string},
                                  {"point_list", chunk_point_list}};

// Expat trampolines: the user data set in the constructor is the stream, so each callback lands on
// its member.
void XMLCALL element_start(void* user, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<xmlstream_class*>(user)->on_element_start(name, attributes);
}

void XMLCALL element_end(void* user, const XML_Char* name)
{
    static_cast<xmlstream_class*>(user)->on_element_end(name);
}

void XMLCALL character_data(void* user, const XML_Char* text, int length)
{
    static_cast<xmlstream_class*>(user)->on_character_data(text, length);
}

void XMLCALL entity_declaration(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<xmlstream_class*>(user)->on_entity_declaration();
}

}  // namespace

xmlstream_class::xmlstream_class(stream_class* source) : source(source)
{
    parser = XML_ParserCreate(nullptr);
    if (!parser)
        throw std::bad_alloc();
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, element_start, element_end);
    XML_SetCharacterDataHandler(parser, character_data);
    XML_SetEntityDeclHandler(parser, entity_declaration);
    // A bottom entry that is never popped, so records.back() always names an enclosing record, -1
    // at the top level.
    records.push_back(-1);
    source_start = source->tell();
    // Taking the max keeps the span from going negative if the source reports a length below its
    // position.
    source_end = std::max(source_start, source->length());
}

xmlstream_class::~xmlstream_class()
{
    XML_ParserFree(parser);
}

// Only the first failure is kept. Stopping the parser without resume makes the pending
// XML_ParseBuffer return an error, and decode must not overwrite the earlier code with that error.
void xmlstream_class::fail(int32_t code)
{
    if (failure_code)
        return;
    failure_code = code;
    failure_line = static_cast<int32_t>(XML_GetCurrentLineNumber(parser));
    failure_column = static_cast<int32_t>(XML_GetCurrentColumnNumber(parser));
    XML_StopParser(parser, XML_FALSE);
}

void xmlstream_class::throw_failure()
{
    zolve_error error(failure_code, xmlstream_location, failure_line);
    // Where in the text it went wrong, for the person who has to mend it.
    std::snprintf(error.location, sizeof error.location, "%s line %d column %d", xmlstream_location,
                  static_cast<int>(failure_line), static_cast<int>(failure_column));
    throw error;
}

// First reclaims consumed output: it clears the buffer when everything has been read. Otherwise it
// erases the read front once that front is past one piece and more than half the buffer, so the
// erase copies less than it frees. Then it parses pieces until n unread bytes exist, the source
// ends, or a failure occurs.
void xmlstream_class::decode(size_t n)
{
    if (read_position > 0 && read_position == decoded.size()) {
        decoded.clear();
        read_position = 0;
    } else if (read_position > parse_piece && read_position * 2 > decoded.size()) {
        decoded.erase(decoded.begin(), decoded.begin() + static_cast<ptrdiff_t>(read_position));
        read_position = 0;
    }
    while (decoded.size() - read_position < n && !source_done && !failure_code) {
        int32_t left = source_end - source_start - consumed;
        // Example: a 150,000-byte source is fed as 65,536, 65,536 and 18,928 bytes. The last piece
        // equals what is left, so it is final. An empty source gets one final call with 0 bytes,
        // which is why at least one buffer byte is requested.
        int32_t piece = std::min(left, parse_piece);
        void* buffer = XML_GetBuffer(parser, piece > 0 ? piece : 1);
        if (!buffer)
            throw std::bad_alloc();
        if (piece > 0)
            source->read(piece, buffer);
        consumed += piece;
        bool final = piece == left;
        if (XML_ParseBuffer(parser, piece, final) == XML_STATUS_ERROR && !failure_code) {
            // A malformed text (a truncated one among them) is a format error.
            failure_code = 417;
            failure_line = static_cast<int32_t>(XML_GetCurrentLineNumber(parser));
            failure_column = static_cast<int32_t>(XML_GetCurrentColumnNumber(parser));
        }
        source_done = final;
    }
    if (failure_code)
        throw_failure();
}

// A null destination skips the bytes. If the whole source gives fewer bytes than asked, the result
// is error 414.
void xmlstream_class::read(int32_t n, void* destination)
{
    if (n <= 0)
        return;
    decode(static_cast<size_t>(n));
    if (decoded.size() - read_position < static_cast<size_t>(n))
        throw zolve_error(414, xmlstream_location, __LINE__);
    if (destination)
        std::memcpy(destination, decoded.data() + read_position, static_cast<size_t>(n));
    read_position += static_cast<size_t>(n);
    handed_out += n;
}

// Not the source's size but what is known so far: bytes handed out, plus decoded bytes not yet
// read, plus, inside a block, the bytes its head promised that are still to come. Example: 100
// handed out, 40 unread, and a 1000-byte block with 300 bytes decoded gives 840. The result is
// capped at INT32_MAX.
int32_t xmlstream_class::length()
{
    int64_t known = static_cast<int64_t>(handed_out) + static_cast<int64_t>(decoded.size() - read_position);
    if (hex_mode)
        known += block_size - block_bytes;
    return known > INT32_MAX ? INT32_MAX : static_cast<int32_t>(known);
}

// Split so that each decode is asked for at most one piece.
void xmlstream_class::skip(int32_t n)
{
    while (n > 0) {
        int32_t piece = std::min(n, parse_piece);
        read(piece, nullptr);
        n -= piece;
    }
}

// Output of the parse callbacks; it lands in the same buffer that read drains.
void xmlstream_class::write(int32_t n, const void* bytes)
{
    if (n > 0)
        decoded.insert(decoded.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + n);
}

// The 8-byte chunk head: kind, tag and size in host byte order.
void xmlstream_class::write_head(int16_t kind, int16_t tag, int32_t size)
{
    uint8_t head[8];
    std::memcpy(head, &kind, 2);
    std::memcpy(head + 2, &tag, 2);
    std::memcpy(head + 4, &size, 4);
    write(8, head);
}

// Encodes one value element as a chunk. A missing required attribute fails with 414 and writes
// nothing. Numbers missing from the text stay 0.
void xmlstream_class::write_value(int16_t kind, int16_t tag, const char** attributes)
{
    auto required = [&](const char* word) -> const char* {
        const char* text = find_xml_attribute(attributes, word);
        if (!text)
            fail(414);
        return text;
    };
    auto write_floats = [&](const char* word, int32_t count) {
        const char* text = required(word);
        if (!text)
            return;
        float values[16] = {};
        parse_numbers(text, values, count);
        write_head(kind, tag, 4 * count);
        write(4 * count, values);
    };
    switch (kind) {
    case chunk_end_of_stream: write_head(kind, tag, 0); return;
    case chunk_int: {
        const char* text = required("int");
        if (!text)
            return;
        int32_t value = parse_number<int32_t>(text);
        write_head(kind, tag, 4);
        write(4, &value);
        return;
    }
    case chunk_float: write_floats("float", 1); return;
    case chunk_double: {
        const char* text = required("double");
        if (!text)
            return;
        double value = parse_number<double>(text);
        write_head(kind, tag, 8);
        write(8, &value);
        return;
    }
    case chunk_flags: {
        uint32_t value = 0;
        // When called from on_element_start a value element has already been pushed, so the bits
        // are named within the enclosing record from records.
        int32_t record = elements.empty() ? -1 : records.back();
        for (const char** a = attributes; *a; a += 2) {
            if (std::strcmp(a[0], "flags") == 0) {
                const char* end = a[1] + std::strlen(a[1]);
                uint32_t bits = 0;
                std::from_chars(skip_blanks(a[1], end), end, bits, 16);
                value |= bits;
            } else if (a[1][0] == '1') {
                value |= flag_bit_by_name(record, tag, a[0]);
            }
        }
        write_head(kind, tag, 4);
        write(4, &value);
        return;
    }
    case chunk_vec3: write_floats("vec3", 3); return;
    case chunk_rgb: write_floats("rgb", 3); return;
    case chunk_quaternion: write_floats("quaternion", 4); return;
    case chunk_mat4: write_floats("mat4", 16); return;
    case chunk_rectangle: {
        const char* text = required("rectangle");
        if (!text)
            return;
        int32_t values[4] = {0, 0, -1, -1};
        parse_numbers(text, values, 4);
        int16_t payload[4];
        for (int i = 0; i < 4; ++i)
            payload[i] = static_cast<int16_t>(values[i]);
        write_head(kind, tag, 8);
        write(8, payload);
        return;
    }
    case chunk_point: {
        const char* text = required("point");
        if (!text)
            return;
        int32_t values[2] = {};
        parse_numbers(text, values, 2);
        // The second number is stored first: "10 20" gives the payload {20, 10}.
        const int16_t payload[2] = {static_cast<int16_t>(values[1]), static_cast<int16_t>(values[0])};
        write_head(kind, tag, 4);
        write(4, payload);
        return;
    }
    case chunk_point_list: {
        const char* text = required("point_list");
        if (!text)
            return;
        int32_t count = -1;
        const char* end = text + std::strlen(text);
        auto [next, error] = std::from_chars(skip_blanks(text, end), end, count);
        // The count must match the numbers that follow it.
        if (error != std::errc() || count < 0 || static_cast<ptrdiff_t>(count) > (end - next) / 2) {
            fail(417);
            return;
        }
        std::vector<float> values(3 * static_cast<size_t>(count));
        if (parse_numbers(next, values.data(), 3 * count) != 3 * count) {
            fail(417);
            return;
        }
        // Example: a count of 2 gives a 28-byte payload, the count followed by six floats.
        write_head(kind, tag, 4 + 12 * count);
        write(4, &count);
        write(12 * count, values.data());
        return;
    }
    case chunk_string: {
        if (const char* hex = find_xml_attribute(attributes, "string_hex")) {
            std::vector<uint8_t> bytes;
            // Decodes pairs of hex digits until a non-hex character or a lone last digit, then
            // adds a terminating zero.
            for (const char* c = hex; c[0] && c[1]; c += 2) {
                int high = hex_digit(c[0]);
                int low = hex_digit(c[1]);
                if (high < 0 || low < 0)
                    break;
                bytes.push_back(static_cast<uint8_t>(high << 4 | low));
            }
            bytes.push_back(0);
            write_head(kind, tag, static_cast<int32_t>(bytes.size()));
            write(static_cast<int32_t>(bytes.size()), bytes.data());
            return;
        }
        const char* text = required("string");
        // An empty string writes no chunk at all. Otherwise the size counts the terminating zero.
        if (!text || !*text)
            return;
        int32_t size = static_cast<int32_t>(std::strlen(text)) + 1;
        write_head(kind, tag, size);
        write(size, text);
        return;
    }
    // Kinds without a case here, such as begin, end or block, write nothing from a value element.
    default: return;
    }
}

void xmlstream_class::on_element_start(const char* name, const char** attributes)
{
    if (failure_code)
        return;
    // Nothing may stand between the digits of a block.
    if (hex_mode) {
        fail(417);
        return;
    }
    std::string_view element(name);
    int32_t record_tag = -1;
    int16_t kind = -1;
    int32_t tag = 0;
    if (element == "unknown") {
        const char* tag_text = find_xml_attribute(attributes, "tag");
        if (!tag_text) {
            fail(414);
            return;
        }
        // The tag is narrowed to 16 bits. A negative tag without a value word fails the record
        // test below, so the element is ignored.
        tag = static_cast<int16_t>(parse_number<int32_t>(tag_text));
        if (find_xml_attribute(attributes, "size"))
            kind = chunk_block;
        for (const value_word& word : value_words)
            if (kind < 0 && find_xml_attribute(attributes, word.word))
                kind = word.kind;
        if (kind < 0)
            record_tag = tag;
    } else {
        // A name that is not a record is looked up as a value of the enclosing record. A name that
        // is neither gets kind -1 and is ignored along with what it writes.
        record_tag = element_tag_by_name(element);
        if (record_tag < 0) {
            xml_attribute_match match = attribute_by_name(records.back(), element);
            kind = static_cast<int16_t>(match.kind);
            tag = match.number;
        }
    }
    if (record_tag >= 0) {
        elements.push_back({role_record, record_tag});
        records.push_back(record_tag);
        const char* key = find_xml_attribute(attributes, "key");
        // A record's key attribute goes into the size field of the begin head, 0 when there is no
        // key.
        write_head(chunk_begin, static_cast<int16_t>(record_tag), key ? parse_number<int32_t>(key) : 0);
        return;
    }
    if (kind == chunk_block) {
        const char* size_text = find_xml_attribute(attributes, "size");
        if (!size_text) {
            fail(414);
            return;
        }
        int64_t size = parse_number<int64_t>(size_text);
        // Two digits a byte: a size the rest of the text cannot hold is refused
        // before anything is allocated.
        int64_t text_left = static_cast<int64_t>(source_end - source_start) - XML_GetCurrentByteIndex(parser);
        if (size < 0 || size > text_left / 2) {
            fail(417);
            return;
        }
        elements.push_back({role_block, tag});
        write_head(chunk_block, static_cast<int16_t>(tag), static_cast<int32_t>(size));
        hex_mode = true;
        pending_digits = 0;
        block_bytes = 0;
        // From here on, character data feeds the block directly after its head, until the element
        // ends.
        block_size = static_cast<int32_t>(size);
        return;
    }
    if (kind < 0) {
        elements.push_back({role_ignored, 0});
        return;
    }
    elements.push_back({role_value, tag});
    write_value(kind, static_cast<int16_t>(tag), attributes);
}

void xmlstream_class::on_element_end(const char*)
{
    if (failure_code || elements.empty())
        return;
    open_element closed = elements.back();
    elements.pop_back();
    if (closed.role == role_record) {
        // The -1 sentinel stays even if ends outnumber records.
        if (records.size() > 1)
            records.pop_back();
        write_head(chunk_end, static_cast<int16_t>(closed.tag), 0);
    } else if (closed.role == role_block) {
        hex_mode = false;
        // A block whose digits do not give its size would shift every chunk after it.
        if (pending_digits != 0 || block_bytes != block_size)
            fail(417);
    }
}

// Inside a block, any non-hex character is skipped, and each pair of digits becomes a byte with
// the first digit as the high nibble. Example: "4a 0F" gives 0x4A, 0x0F. One byte more than the
// head's size fails with 417.
void xmlstream_class::on_character_data(const char* text, int length)
{
    if (!hex_mode || failure_code)
        return;
    for (int i = 0; i < length; ++i) {
        int digit = hex_digit(text[i]);
        if (digit < 0)
            continue;
        if (pending_digits == 0) {
            building_byte = static_cast<uint8_t>(digit << 4);
            pending_digits = 1;
            continue;
        }
        building_byte |= static_cast<uint8_t>(digit);
        pending_digits = 0;
        if (block_bytes == block_size) {
            fail(417);
            return;
        }
        decoded.push_back(building_byte);
        ++block_bytes;
    }
}

// Any entity declaration in the text stops the parse with format error 417.
void xmlstream_class::on_entity_declaration()
{
    fail(417);
}
