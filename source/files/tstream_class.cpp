/*
 * Writes bytes as lowercase hexadecimal text into a target stream, 64 bytes (128 digits) to a
 * line. bytes_written persists across calls, so the line breaks fall at fixed byte positions
 * across all writes.
 */
#include "files/tstream_class.h"

#include <string>

#include "files/chunk_text_form.h"

void tstream_class::write(int32_t n, const void* source)
{
    static const char digits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const uint8_t*>(source);
    std::string line;
    line.reserve(128);
    for (int32_t i = 0; i < n; ++i) {
        // At byte counts 0, 64, 128 and so on, the pending digits are flushed and a break is
        // written, so a break comes before the first byte and not after the last.
        if (bytes_written % 64 == 0) {
            target->write(static_cast<int32_t>(line.size()), line.data());
            line.clear();
            write_line_break(*target);
        }
        line += digits[bytes[i] >> 4];
        line += digits[bytes[i] & 15];
        ++bytes_written;
    }
    target->write(static_cast<int32_t>(line.size()), line.data());
}
