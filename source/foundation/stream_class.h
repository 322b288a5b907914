#pragma once
// The byte stream under every reader and writer: a shared object with a name
// and an optional progress monitor that reads and skips advance. Typed helpers
// move values in the machine's byte order (little-endian), without conversion.

#include <cstdint>

#include "foundation/shared_object_class.h"
#include "foundation/string_class.h"

class progress_monitor_class;
class memory_stream_class;
struct vec3;

class stream_class : public shared_object_class {
public:
    progress_monitor_class* progress_monitor = nullptr;  // not owned
    string_class name;

    stream_class() = default;
    ~stream_class() override;

    // Slots in order after the destructor. The base read and skip only
    // advance the progress monitor; derived streams call them first.
    virtual void read(int32_t n, void* destination);
    virtual void skip(int32_t n);
    virtual void write(int32_t n, const void* source);
    virtual void flush();
    virtual void seek(int32_t position);
    virtual void set_length(int32_t length);
    virtual int32_t tell();
    virtual int32_t length();
    // The last path component of the underlying file; null when there is none.
    virtual const char* file_name();
    virtual intptr_t system_handle();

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
    // For derived copies: the name and the monitor are taken over.
    stream_class(const stream_class& other, bool);
    // eof_error unless n bytes (n not negative) lie between the position and the length.
    static void check_bytes_left(int32_t position, int32_t length, int32_t n);
};
