#pragma once
// A writer's chunks written in binary and in text form: the text read back
// through the XML reader gives the binary bytes again.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "files/chunk_test_support.h"

// The writer is called with the options (and the text mode bit for the text).
inline void expect_text_round_trip(const std::function<void(stream_class&, int32_t options)>& write,
                                   int32_t options = 0)
{
    memory_stream_class binary;
    write(binary, options);
    write_end_of_stream(binary, options);
    memory_stream_class text;
    write_text_stream_begin(text);
    write(text, options | write_text_mode);
    write_end_of_stream(text, write_text_mode);
    write_text_stream_end(text);
    // Other tests of the program check the writer without a text form.
    chunk_text_writer.install(nullptr);
    const std::string shown(static_cast<const char*>(text.buffer), static_cast<size_t>(text.length()));
    text.seek(0);
    xmlstream_class xml(&text);
    std::vector<uint8_t> decoded(static_cast<size_t>(binary.length()));
    try {
        xml.read(binary.length(), decoded.data());
    } catch (const zolve_error& error) {
        ADD_FAILURE() << error.code << " " << error.location << "\n" << shown;
        return;
    }
    EXPECT_EQ(decoded, bytes_of(binary)) << shown;
}
