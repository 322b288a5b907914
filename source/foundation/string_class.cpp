/*
 * Implements string_class over a sized block holding the characters and their NUL, where a null
 * block is the empty string. Constructors copy into fresh blocks, while assign, copy_from and the
 * appends resize the existing block with block_resize and then call changed. offset_in lets assign
 * and append_bytes accept sources pointing into the string's own block, which a resize may move or
 * shrink. The flag helpers look only at the leading run of flag_characters.
 */
#include "foundation/string_class.h"

#include <cctype>
#include <cstring>

#include "foundation/sized_block.h"

namespace {

// A text's flag run is its longest prefix made of these characters.
const char flag_characters[] = "`-=[]\\;',./~!@#$%^&*()_+{}|:<>?";

// Offset of chars inside the block, or -1: appending from one's own text
// would read freed memory once the block moves.
int64_t offset_in(const char* block, const char* chars)
{
    if (!block || !chars)
        return -1;
    auto start = reinterpret_cast<uintptr_t>(block);
    auto address = reinterpret_cast<uintptr_t>(chars);
    // The test uses the block's capacity, so a pointer into spare bytes past the NUL also counts
    // as own.
    if (address < start || address >= start + block_size(block))
        return -1;
    return int64_t(address - start);
}

// Puts n bytes and a NUL behind the text; the bytes may lie in the text itself.
void append_bytes(char*& text, const char* chars, uint32_t n, uint32_t old_length)
{
    int64_t own = offset_in(text, chars);
    // Example: "ab" plus 3 bytes needs 2 + 3 + 1 = 6 bytes, with the NUL at index 5; spare
    // capacity is dropped.
    text = static_cast<char*>(block_resize(text, size_t(old_length) + n + 1));
    if (own >= 0)
        chars = text + own;
    // memmove because an own source may overlap the destination bytes.
    std::memmove(text + old_length, chars, n);
    text[old_length + n] = 0;
}

}  // namespace

string_class::string_class(const char* source)
{
    if (!source)
        return;
    size_t size = std::strlen(source) + 1;
    text = static_cast<char*>(block_alloc(size));
    std::memcpy(text, source, size);
}

string_class::string_class(const string_class& other)
{
    if (!other.text)
        return;
    uint32_t size = block_size(other.text);
    text = static_cast<char*>(block_alloc(size));
    std::memcpy(text, other.text, size);
}

string_class::~string_class()
{
    block_free(text);
}

uint32_t string_class::length() const
{
    // Bounded by the block: a text built with append_byte may lack its NUL yet.
    return text ? uint32_t(strnlen(text, block_size(text))) : 0;
}

bool string_class::equals(const char* other) const
{
    // Testing length rather than the pointer makes a block holding only a NUL equal null and ""
    // too.
    if (length() == 0)
        return !other || !*other;
    return other && std::strcmp(text, other) == 0;
}

const char* string_class::after_prefix(const char* prefix) const
{
    if (!prefix || !*prefix)
        return text;
    if (!text)
        return nullptr;
    size_t n = std::strlen(prefix);
    // Example: text "abc" with prefix "ab" gives text + 2, pointing at "c".
    return std::strncmp(text, prefix, n) == 0 ? text + n : nullptr;
}

void string_class::assign(const char* source)
{
    if (!source) {
        block_free(text);
        text = nullptr;
    } else if (source != text) {
        size_t size = std::strlen(source) + 1;
        int64_t own = offset_in(text, source);
        if (own >= 0) {
            // A tail of our own text: shift it down before shrinking.
            std::memmove(text, text + own, size);
            text = static_cast<char*>(block_resize(text, size));
        } else {
            // A foreign source does not move with the block, so it is copied after the resize.
            text = static_cast<char*>(block_resize(text, size));
            std::memcpy(text, source, size);
        }
    }
    changed();
}

void string_class::copy_from(const string_class& other)
{
    if (&other != this) {
        if (!other.text) {
            block_free(text);
            text = nullptr;
        } else {
            uint32_t size = block_size(other.text);
            // The block ends up exactly the other's capacity, spare bytes included.
            text = static_cast<char*>(block_resize(text, size));
            std::memcpy(text, other.text, size);
        }
    }
    changed();
}

void string_class::append_chars(const char* chars, uint32_t n)
{
    if (n)
        append_bytes(text, chars, n, length());
    changed();
}

void string_class::append(const char* source)
{
    if (!source)
        return;
    // An empty source skips the resize but still sends changed.
    if (uint32_t n = uint32_t(std::strlen(source)))
        append_bytes(text, source, n, length());
    changed();
}

void string_class::append_string(const string_class& other)
{
    // other.length() stops at its NUL, so only its text is appended; appending a string to itself
    // goes through the own-offset path of append_bytes.
    if (uint32_t n = other.length())
        append_bytes(text, other.text, n, length());
    changed();
}

void string_class::append_byte(uint8_t byte)
{
    uint32_t size = block_size(text);
    // Each call is one block_resize, so building n bytes this way costs n resizes.
    text = static_cast<char*>(block_resize(text, size_t(size) + 1));
    text[size] = char(byte);
    changed();
}

void string_class::take(string_class& other)
{
    if (&other == this)
        return;
    block_free(text);
    text = other.text;
    other.text = nullptr;
}

void string_class::to_lower()
{
    if (!text)
        return;
    // Stops at the first NUL; spare bytes after it are left as they are.
    for (char* c = text; *c; ++c)
        *c = char(std::tolower(static_cast<unsigned char>(*c)));
}

bool string_class::is_flag_character(char c)
{
    // The c test keeps strchr from matching the table's own terminating NUL.
    return c && std::strchr(flag_characters, c);
}

bool string_class::has_flag_character(char c) const
{
    if (!text || !c)
        return false;
    // The scan ends at the first non-flag character, so "a-b" does not find '-'.
    for (const char* p = text; is_flag_character(*p); ++p)
        if (*p == c)
            return true;
    return false;
}

bool string_class::flag_nesting(int32_t& nesting) const
{
    // Reset before the null check, so an empty string reports nesting 0.
    nesting = 0;
    if (!text)
        return true;
    // Example: "<<>x" gives nesting 1 and true; "<@" returns false with nesting 1.
    for (const char* p = text; is_flag_character(*p); ++p) {
        if (*p == '<')
            ++nesting;
        else if (*p == '>')
            --nesting;
        else if (*p == '@')
            return false;
    }
    return true;
}
