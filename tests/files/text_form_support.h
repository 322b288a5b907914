/*
 * Runs the callback twice, once in binary and once in text mode between the text stream's begin
 * and end, and adds an end-of-stream marker to each, the text one with only the text mode bit. It
 * reads the text back through xmlstream_class into a buffer the size of the binary output and
 * expects the same bytes. An XML read error becomes a test failure that shows its code, its
 * location and the whole text.
 */
#pragma once
// Writing records in both forms for the tests: the text form, read back
// through the XML reader, must give the binary form's bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/chunk_text_form.h"
#include "files/chunk_writer.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "files/chunk_test_support.h"

using record_writing_in = std::function<void(stream_class&, int32_t options)>;

inline void expect_text_form_gives_the_binary(const record_writing_in& write, int32_t options = 0)
{
    memory_stream_class binary;
    write(binary, options);
    write_end_of_stream(binary, options);
    memory_stream_class text;
    write_text_stream_begin(text);
    write(text, options | write_text_mode);
    write_end_of_stream(text, write_text_mode);
    write_text_stream_end(text);
    chunk_text_writer.install(nullptr);
    text.seek(0);
    const char* chars = static_cast<const char*>(text.buffer);
    const std::string written(chars, chars + text.length());
    xmlstream_class xml(&text);
    std::vector<uint8_t> decoded(static_cast<size_t>(binary.length()));
    try {
        xml.read(binary.length(), decoded.data());
    } catch (const zolve_error& error) {
        ADD_FAILURE() << error.code << " " << error.location << "\n" << written;
        return;
    }
    EXPECT_EQ(decoded, bytes_of(binary)) << written;
}
