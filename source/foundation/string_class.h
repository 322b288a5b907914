#pragma once
// The program's string: the characters and their NUL in a sized block; a
// null block is the empty string, and the block may be larger than the text.
// Every change through assignment or appending ends with `changed`, which
// shape names override.

#include <cstdint>

class string_class {
public:
    char* text = nullptr;  // a sized_block

    string_class() = default;
    // Null gives the empty string.
    string_class(const char* source);
    // A block of the same size as the source's with the same bytes.
    string_class(const string_class& other);
    string_class(string_class&& other) noexcept : text(other.text) { other.text = nullptr; }
    // Assigning runs copy_from / assign, so `changed` follows. Derived
    // classes add `using string_class::operator=;` so text goes straight in.
    string_class& operator=(const string_class& other)
    {
        copy_from(other);
        return *this;
    }
    string_class& operator=(const char* source)
    {
        assign(source);
        return *this;
    }
    // Not virtual: strings are never deleted through a base pointer.
    ~string_class();

    virtual void changed() {}

    // Reading
    uint32_t length() const;
    bool empty() const { return length() == 0; }
    // The text, "" when empty (never null).
    const char* c_str() const { return text ? text : ""; }
    // An empty string equals null and ""; otherwise exactly the same characters.
    bool equals(const char* other) const;
    bool operator==(const char* other) const { return equals(other); }
    bool operator==(const string_class& other) const { return equals(other.text); }
    // The text behind the prefix, null when the text does not begin with it;
    // a null or empty prefix gives the whole text (null when empty).
    const char* after_prefix(const char* prefix) const;

    // Changing (each ends with `changed`)
    void assign(const char* source);
    string_class& set_text(const char* source)
    {
        assign(source);
        return *this;
    }
    void copy_from(const string_class& other);
    void append_chars(const char* chars, uint32_t n);
    // Null does nothing at all, not even the notice.
    void append(const char* source);
    void append_string(const string_class& other);
    // Puts the byte behind all bytes of the block; the caller ends the text with a 0 byte.
    void append_byte(uint8_t byte);

    // No change notice for these
    // Moves the other's block into this one, leaving the other empty.
    void take(string_class& other);
    void to_lower();

    // Leading marks of shape names
    // True when c is among the text's leading flag characters.
    bool has_flag_character(char c) const;
    // Counts "<" up and ">" down over the leading flag characters; false at "@".
    bool flag_nesting(int32_t& nesting) const;
    static bool is_flag_character(char c);
};
