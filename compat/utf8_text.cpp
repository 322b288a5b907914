/*
 * Converts between code points and UTF-8. Encoding picks one to four bytes by range. Decoding
 * checks every continuation byte and rejects anything that is not the shortest form of a valid
 * scalar value.
 */
#include "compat/utf8_text.h"

std::string utf8_of_code_point(uint32_t code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes carry 11 bits: U+00E9 gives 0xC3 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

utf8_character utf8_character_at(const char* text, size_t length, size_t i)
{
    if (i >= length)
        return {};
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
        return {lead, 1};
    // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF8 and above start no
    // valid length, so all of them get size 0. A bare continuation byte (0x80 to 0xBF) also falls
    // below 0xC2.
    const size_t size = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (size == 0 || i + size > length)
        return {};
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    uint32_t code = lead & (0x7Fu >> size);
    for (size_t k = 1; k < size; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, E0 80 80 passes the byte checks but decodes to 0, which is below 0x800, so it
    // is refused.
    if (code < least[size] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {};
    return {code, size};
}
