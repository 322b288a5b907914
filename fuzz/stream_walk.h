#pragma once
// Readers that every stream fuzz target runs over its stream: length-prefixed
// fields, typed values, and text lines and words. A count beyond the data must
// be an eof_error before anything moves; anything else aborts the run.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "foundation/errors.h"
#include "foundation/stream_class.h"
#include "foundation/string_class.h"
#include "foundation/text_stream_class.h"
#include "foundation/vec3.h"

inline void read_fields(stream_class& stream)
{
    std::vector<char> small(16);
    try {
        for (int i = 0; i < 256; ++i) {
            int32_t length = stream.read_int_value();
            int64_t left = static_cast<int64_t>(stream.length()) - stream.tell();
            if (length < 0 || length > left) {
                int32_t before = stream.tell();
                try {
                    if (length & 1)
                        stream.skip(length);
                    else
                        stream.read(length, small.data());
                } catch (const eof_error&) {
                    if (stream.tell() != before)
                        std::abort();
                    return;
                }
                std::abort();  // a count beyond the data was accepted
            }
            std::vector<char> payload(static_cast<size_t>(length));
            stream.read(length, payload.data());
        }
    } catch (const eof_error&) {
    }
}

// Each value read whole or not at all: a short value is an eof_error that
// leaves the position where it was.
inline void read_typed(stream_class& stream)
{
    try {
        for (int i = 0; i < 4096; ++i) {
            int32_t before = stream.tell();
            uint8_t kind = 0;
            stream.read_unsigned_char(&kind);
            before = stream.tell();
            try {
                switch (kind % 5) {
                case 0: {
                    int16_t v;
                    stream.read_short(&v);
                    break;
                }
                case 1: {
                    int32_t v;
                    stream.read_long(&v);
                    break;
                }
                case 2: {
                    double v;
                    stream.read_double(&v);
                    break;
                }
                case 3: {
                    vec3 v;
                    stream.read_vec3(&v);
                    break;
                }
                default: {
                    char v;
                    stream.read_char(&v);
                    break;
                }
                }
            } catch (const eof_error&) {
                if (stream.tell() != before)
                    std::abort();
                return;
            }
        }
    } catch (const eof_error&) {
    }
}

inline void read_text(stream_class& stream)
{
    text_stream_class text(&stream);
    string_class line;
    try {
        for (int i = 0; i < 4096; ++i) {
            if (i & 1)
                text.read_word(line);
            else
                text.read_line(&line);
        }
    } catch (const eof_error&) {
    }
}
