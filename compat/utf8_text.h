#pragma once
// Typed characters are code points; the program keeps text as UTF-8 bytes.

#include <cstddef>
#include <cstdint>
#include <string>

// The UTF-8 bytes of a code point (nothing for one past U+10FFFF).
std::string utf8_of_code_point(uint32_t code);

// The code point whose UTF-8 sequence starts at text[i] and its length in
// bytes; 0 when no whole, well-formed sequence starts there.
struct utf8_character {
    uint32_t code = 0;
    size_t length = 0;
};
utf8_character utf8_character_at(const char* text, size_t length, size_t i);
