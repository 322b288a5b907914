#pragma once
// The byte stream under every reader and writer: a reference-counted object
// with a name and an optional progress monitor that reads and skips advance.
// Its slots are a binary interface (plug-ins call them), so it has no virtual
// destructor, which takes two slots with g++: slot 0 is destroy. Typed helpers
// move values in the machine's byte order (little-endian), without conversion.

#include <cstdint>

#include "foundation/string_class.h"

class progress_monitor_class;
class memory_stream_class;
struct vec3;

class stream_class {
public:
    int32_t reference_count = 0;
    progress_monitor_class* progress_monitor = nullptr;  // not owned
    string_class name;

    stream_class() = default;

    void add_reference() { ++reference_count; }
    // Drops one reference; the last one destroys the stream (slot 0).
    void release_reference()
    {
        if (--reference_count == 0)
            destroy(1);
    }

    // Slots in order. Slot 0 ends the stream; bit 0 of the flags also frees
    // its memory. Every stream class gives its own (destroy_as). The base read
    // and skip only advance the progress monitor; derived streams call them first.
    virtual void destroy(int32_t flags);
    virtual void read(int32_t n, void* destination);
    virtual void skip(int32_t n);
    virtual void write(int32_t n, const void* source);
    virtual void flush();
    virtual void seek(int32_t position);
    virtual void set_length(int32_t length);
    virtual int32_t tell();
    virtual int32_t length();
    // The full path of a file stream's open file; null for every other stream.
    virtual const char* full_path();
    virtual intptr_t system_handle();

    // The last component of the full path; null when there is none.
    const char* file_name();

    // Typed reading
    void read_char(char* value) { read(1, value); }
    void read_unsigned_char(uint8_t* value) { read(1, value); }
    void read_short(int16_t* value) { read(2, value); }
    void read_long(int32_t* value) { read(4, value); }
    void read_int(int32_t* value) { read(4, value); }
    int32_t read_int_value();
    void read_8_bytes(void* value) { read(8, value); }
    void read_double(double* value) { read(8, value); }
    void read_12_bytes(void* value) { read(12, value); }
    void read_vec3(vec3* value);

    // Typed writing
    void write_char(char value) { write(1, &value); }
    void write_unsigned_char(uint8_t value) { write(1, &value); }
    void write_long(int32_t value) { write(4, &value); }
    void write_int(int32_t value) { write(4, &value); }
    void write_8_bytes(const void* value) { write(8, value); }
    void write_double(double value) { write(8, &value); }
    void write_12_bytes(const void* value) { write(12, value); }
    void write_vec3(const vec3& value);
    // The characters without their NUL; null writes nothing.
    void write_text(const char* text);
    void write_string(const string_class& text);
    // The whole data of a memory stream, from its buffer.
    void write_stream_contents(const memory_stream_class& source);

private:
    stream_class(const stream_class&) = delete;
    stream_class& operator=(const stream_class&) = delete;

protected:
    // Streams end through destroy, never through a pointer to this class.
    ~stream_class();
    // Slot 0 for the stream class S: destroys exactly an S.
    template <typename S> static void destroy_as(S* stream, int32_t flags)
    {
        stream->~S();
        if (flags & 1)
            ::operator delete(stream);
    }
    // For derived copies: the name and the monitor are taken over.
    stream_class(const stream_class& other, bool);
    // eof_error unless n bytes (n not negative) lie between the position and the length.
    static void check_bytes_left(int32_t position, int32_t length, int32_t n);
};
