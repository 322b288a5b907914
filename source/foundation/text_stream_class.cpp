/*
 * Layers text over a stream_class: writers format values with vsnprintf into a 256-byte buffer and
 * pass the characters on, ending lines by newline_mode and indenting with tabs. Readers take
 * single bytes through read_char, which honours a one-character push-back, and gather a line or a
 * blank-separated word in a std::string before giving it to a string_class in one block. End of
 * input arrives as eof_error; next_or_end decides whether it ends the item or reaches the caller.
 */
#include "foundation/text_stream_class.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/errors.h"
#include "foundation/sized_block.h"
#include "foundation/stream_class.h"
#include "foundation/string_class.h"

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

bool is_blank(char c)
{
    return c == '\t' || c == LF || c == CR || c == ' ';
}

// Gives the string the collected bytes and the ending 0 byte in one block;
// growing its block a byte at a time would copy a long line once per byte.
void put_bytes(string_class& target, std::string& bytes)
{
    // The NUL becomes part of the block, so a text of n bytes gets an n + 1 byte block.
    bytes.push_back('\0');
    string_class collected;
    collected.text = static_cast<char*>(block_alloc(bytes.size()));
    std::memcpy(collected.text, bytes.data(), bytes.size());
    // take frees the target's old block and leaves collected null, so its destructor frees
    // nothing; take sends no notice, hence the explicit changed.
    target.take(collected);
    target.changed();
}

}  // namespace

text_stream_class::text_stream_class(stream_class* s) : stream(s) {}

void text_stream_class::new_line()
{
    // Mode 0 writes CR, mode 2 writes LF, and any other value writes CR LF.
    switch (newline_mode) {
    case 0: stream->write_char(CR); break;
    case 2: stream->write_char(LF); break;
    default:
        stream->write_char(CR);
        stream->write_char(LF);
        break;
    }
}

void text_stream_class::indent()
{
    for (int32_t i = 0; i < indent_depth; ++i)
        stream->write_char('\t');
}

void text_stream_class::write_line(const char* text)
{
    indent();
    write(text);
    new_line();
}

void text_stream_class::write_text_line(const char* text)
{
    write(text);
    new_line();
}

void text_stream_class::write(const char* text)
{
    stream->write_text(text);
}

void text_stream_class::write_formatted(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts output at 255 characters plus its NUL, so longer formatted text loses its
    // tail.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    write(text);
}

void text_stream_class::write_float(double value)
{
    write_formatted("%f", value);
}

void text_stream_class::write_int(int32_t value)
{
    write_formatted("%d", value);
}

void text_stream_class::write_char(char value)
{
    write_formatted("%c", value);
}

void text_stream_class::write_vec3(const vec3& value)
{
    // The vec3's first 12 bytes are taken as three floats, which are promoted to double for %f.
    float xyz[3];
    std::memcpy(xyz, &value, sizeof xyz);
    write_formatted("%f %f %f", xyz[0], xyz[1], xyz[2]);
}

char text_stream_class::read_char()
{
    // A nonzero pushed_back returns the stored last character once instead of reading.
    if (pushed_back) {
        pushed_back = 0;
        return character;
    }
    char c;
    stream->read(1, &c);
    // Remembered so a later push-back can return it.
    character = c;
    return c;
}

bool text_stream_class::next_or_end(char& c, bool pass_end)
{
    try {
        c = read_char();
        return true;
    } catch (const eof_error&) {
        // true hands eof_error on to the caller; false reports the end as a false result.
        if (pass_end)
            throw;
        return false;
    }
}

void text_stream_class::read_line(string_class* line)
{
    if (line)
        line->assign(nullptr);
    std::string bytes;
    bool first = true;
    for (;;) {
        char c;
        // Only before the first byte is end passed on: end of input with no line is an error,
        // while end in mid-line ends the line.
        if (!next_or_end(c, first))
            break;
        if (c == CR) {
            char next;
            // A byte other than LF after CR goes back, so CR, LF and CR LF each end one line.
            if (next_or_end(next, first) && next != LF)
                unread_char();
            break;
        }
        if (c == LF)
            break;
        if (line)
            bytes.push_back(c);
        first = false;
    }
    // A null line reads and drops one line.
    if (line)
        put_bytes(*line, bytes);
}

void text_stream_class::read_word(string_class& word)
{
    word.assign(nullptr);
    for (;;) {
        // read_char is called without next_or_end here, so end of input while skipping blanks is
        // not caught.
        char c = read_char();
        if (!is_blank(c)) {
            unread_char();
            break;
        }
    }
    std::string bytes;
    for (;;) {
        char c;
        // End is passed on only before the word's first byte; afterwards end or a blank finishes
        // the word, and that blank is consumed.
        if (!next_or_end(c, bytes.empty()) || is_blank(c))
            break;
        bytes.push_back(c);
    }
    put_bytes(word, bytes);
}
