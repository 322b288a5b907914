/*
 * Supplies the base stream's default slots: read and skip only step the progress monitor by the
 * byte count, write, flush, seek and set_length do nothing, and tell, length, full_path and
 * system_handle give zero or null. The typed helpers go through read and write, so an override
 * sees each typed value as one call with its byte count.
 */
#include "foundation/stream_class.h"

#include <cstring>

#include "foundation/errors.h"
#include "foundation/file_path_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/progress_monitor_class.h"

stream_class::stream_class(const stream_class& other, bool)
    : progress_monitor(other.progress_monitor), name(other.name)
{}

stream_class::~stream_class() = default;

void stream_class::destroy(int32_t flags)
{
    // A derived class without its own destroy would get only the base destructor here, since
    // destroy_as is instantiated for stream_class.
    destroy_as(this, flags);
}

void stream_class::read(int32_t n, void*)
{
    if (progress_monitor)
        progress_monitor->step(n);
}

void stream_class::skip(int32_t n)
{
    if (progress_monitor)
        progress_monitor->step(n);
}

void stream_class::write(int32_t, const void*) {}
void stream_class::flush() {}
void stream_class::seek(int32_t) {}
void stream_class::set_length(int32_t) {}
int32_t stream_class::tell()
{
    return 0;
}
int32_t stream_class::length()
{
    return 0;
}
const char* stream_class::full_path()
{
    return nullptr;
}

const char* stream_class::file_name()
{
    const char* path = full_path();
    // Streams without a file give null, and file_name_part runs only on a non-null path.
    return path ? file_name_part(path) : nullptr;
}
intptr_t stream_class::system_handle()
{
    return 0;
}

// Example: position 10 and length 12 pass n = 2 but fail n = 3, since 3 > 12 - 10; comparing with
// length - position avoids the overflow position + n could have.
void stream_class::check_bytes_left(int32_t position, int32_t length, int32_t n)
{
    // A negative count (a damaged length field) is as unreadable as a long one.
    if (n < 0 || position < 0 || position > length || n > length - position)
        throw eof_error();
}

int32_t stream_class::read_int_value()
{
    // Starts at 0, so a read slot that stores nothing, as the base one, yields 0.
    int32_t value = 0;
    read(4, &value);
    return value;
}

void stream_class::read_vec3(vec3* value)
{
    read(12, value);
}

void stream_class::write_vec3(const vec3& value)
{
    write(12, &value);
}

void stream_class::write_text(const char* text)
{
    // The length comes from strlen, so the NUL is never written.
    if (text)
        write(static_cast<int32_t>(std::strlen(text)), text);
}

void stream_class::write_string(const string_class& text)
{
    write_text(text.c_str());
}

void stream_class::write_stream_contents(const memory_stream_class& source)
{
    write(source.stream_length, source.buffer);
}
