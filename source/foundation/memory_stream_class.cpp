#include "foundation/memory_stream_class.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include "foundation/errors.h"
#include "foundation/sized_block.h"

namespace {

constexpr int32_t default_growth_step = 64000;
constexpr int32_t first_block_size = 64000;

void* duplicate_block(const void* block)
{
    if (!block)
        return nullptr;
    uint32_t size = block_size(block);
    void* copy = block_alloc(size);
    std::memcpy(copy, block, size);
    return copy;
}

}  // namespace

memory_stream_class::memory_stream_class(int32_t step) : growth_step(step < 0 ? default_growth_step : step) {}

memory_stream_class::memory_stream_class(void* shared_block, int32_t length)
    : buffer(shared_block), growth_step(default_growth_step), stream_length(length), owning(0)
{
    // The length may come from outside (a record's size field): it must lie
    // within the block, or every read would run over it.
    if (length < 0 || static_cast<uint32_t>(length) > block_size(shared_block)) {
        buffer = nullptr;
        stream_length = 0;
        throw eof_error();
    }
}

memory_stream_class::memory_stream_class(const memory_stream_class& other)
    : stream_class(other, true), growth_step(other.growth_step), stream_length(other.stream_length),
      position(other.position), owning(other.owning)
{
    buffer = owning ? duplicate_block(other.buffer) : other.buffer;
}

memory_stream_class::memory_stream_class(memory_stream_class&& other)
    : stream_class(other, true), buffer(other.buffer), growth_step(other.growth_step),
      stream_length(other.stream_length), position(other.position), owning(other.owning)
{
    other.buffer = nullptr;
    other.stream_length = 0;
    other.position = 0;
}

memory_stream_class::~memory_stream_class()
{
    if (owning)
        block_free(buffer);
}

int32_t memory_stream_class::capacity() const
{
    return static_cast<int32_t>(std::min<uint32_t>(block_size(buffer), INT32_MAX));
}

void memory_stream_class::read(int32_t n, void* destination)
{
    check_bytes_left(position, stream_length, n);
    stream_class::read(n, destination);
    if (n > 0 && destination)
        std::memcpy(destination, static_cast<const char*>(buffer) + position, static_cast<size_t>(n));
    position += n;
}

void memory_stream_class::skip(int32_t n)
{
    check_bytes_left(position, stream_length, n);
    stream_class::skip(n);
    position += n;
}

void memory_stream_class::write(int32_t n, const void* source)
{
    if (!owning)
        throw zolve_error(414, "STREAM", 185);
    if (n <= 0)
        return;
    if (static_cast<int64_t>(position) + n > INT32_MAX)
        throw std::bad_alloc();
    // Bytes taken from this stream's own buffer would be read from freed
    // memory once growing moves it.
    const char* from = static_cast<const char*>(source);
    const char* old_bytes = static_cast<const char*>(buffer);
    bool from_inside = buffer && from >= old_bytes && from < old_bytes + block_size(buffer);
    ptrdiff_t from_offset = from_inside ? from - old_bytes : 0;
    if (!buffer) {
        buffer = block_alloc(static_cast<size_t>(std::max(n, first_block_size)));
    } else {
        int64_t room = static_cast<int64_t>(block_size(buffer)) - position;
        if (room < n) {
            // Beyond twice the default step the block grows by half its size as well:
            // with the step alone, writing a large stream copies the block once per
            // step and costs the square of its length.
            int64_t size = block_size(buffer);
            int64_t half = size / 2 >= default_growth_step ? size / 2 : 0;
            int64_t grown = size + std::max<int64_t>({growth_step, n - room, half});
            grown = std::min<int64_t>(grown, INT32_MAX);
            buffer = block_resize(buffer, static_cast<size_t>(grown));
        }
    }
    char* bytes = static_cast<char*>(buffer);
    // Bytes between the end of the data and a position beyond it would
    // otherwise keep whatever the heap held and end up in documents.
    if (position > stream_length)
        std::memset(bytes + stream_length, 0, static_cast<size_t>(position - stream_length));
    if (from_inside)
        from = bytes + from_offset;
    std::memmove(bytes + position, from, static_cast<size_t>(n));
    position += n;
    if (stream_length < position)
        stream_length = position;
}

void memory_stream_class::seek(int32_t p)
{
    if (p < 0 || (p != 0 && static_cast<uint32_t>(p) > block_size(buffer)))
        throw zolve_error(414, "STREAM", 222);
    position = p;
    if (stream_length < p) {
        // The gap would otherwise hold undefined bytes. A shared block is the
        // owner's: zeroing it would wipe data the owner keeps behind our part.
        if (owning)
            std::memset(static_cast<char*>(buffer) + stream_length, 0,
                        static_cast<size_t>(p - stream_length));
        stream_length = p;
    }
}

void memory_stream_class::set_length(int32_t n)
{
    if (!owning)
        throw zolve_error(414, "STREAM", 210);
    if (n < 0)
        throw zolve_error(414, "memory_stream_class", __LINE__);
    int32_t old_capacity = capacity();
    buffer = block_resize(buffer, static_cast<size_t>(n));
    // New bytes are zero, never left over from the heap.
    if (n > old_capacity)
        std::memset(static_cast<char*>(buffer) + old_capacity, 0, static_cast<size_t>(n - old_capacity));
    if (n > stream_length && stream_length < old_capacity)
        std::memset(static_cast<char*>(buffer) + stream_length, 0,
                    static_cast<size_t>(std::min(n, old_capacity) - stream_length));
    stream_length = n;
}

void memory_stream_class::assign(const memory_stream_class& other)
{
    if (owning != other.owning)
        throw zolve_error(414, "STREAM", 168);
    if (this == &other)
        return;
    if (owning) {
        void* copy = duplicate_block(other.buffer);
        block_free(buffer);
        buffer = copy;
    } else {
        buffer = other.buffer;
    }
    stream_length = other.stream_length;
    position = other.position;
}

void memory_stream_class::trim()
{
    if (owning && block_size(buffer) != static_cast<uint32_t>(stream_length))
        buffer = block_resize(buffer, static_cast<size_t>(stream_length));
}
