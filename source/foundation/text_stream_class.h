#pragma once
// Lines and words of text over any stream, which it does not own.

#include <cstdint>

class stream_class;
class string_class;
struct vec3;

class text_stream_class {
public:
    int32_t newline_mode = 1;  // 0 writes CR, 1 CR LF, 2 LF
    stream_class* stream;
    uint8_t pushed_back = 0;
    char character = 0;  // the last character read
    int32_t indent_depth = 0;

    explicit text_stream_class(stream_class* stream);

    // Writing
    void new_line();
    void indent();
    void indent_more() { ++indent_depth; }
    void indent_less() { --indent_depth; }
    void write_line(const char* text);       // indent, text, newline
    void write_text_line(const char* text);  // text, newline
    void write(const char* text);
    void write_float(double value);
    void write_int(int32_t value);
    void write_char(char value);
    void write_vec3(const vec3& value);

    // Reading; the end of the stream is an eof_error as the rules below say.
    char read_char();
    // The next read_char gives the character just read again.
    void unread_char() { pushed_back = 1; }
    // A line ends at CR, LF or CR LF. The end of the stream before the line's
    // first character (or right after a CR that is its first) is an eof_error;
    // later it ends the line. Null reads the line into nothing.
    void read_line(string_class* line = nullptr);
    void read_line_into(string_class& line) { read_line(&line); }
    void skip_line() { read_line(nullptr); }
    // Skips tabs, line ends and blanks, then reads up to the next of them,
    // which is consumed; an empty word at the end of the stream is an eof_error.
    void read_word(string_class& word);

private:
    void write_formatted(const char* format, ...);
    // The next character into c; false at the end of the stream, where
    // `pass_end` lets the eof_error go on instead.
    bool next_or_end(char& c, bool pass_end);
};
