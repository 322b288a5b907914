#pragma once
// A growable stream in memory: clipboard data, plug-in attribute data, undo
// copies and the preference streams. A stream made over someone else's block
// only reads it.

#include <cstdint>

#include "foundation/stream_class.h"

class memory_stream_class : public stream_class {
public:
    void* buffer = nullptr;  // a sized_block; its size is the capacity
    int32_t growth_step;
    int32_t stream_length = 0;
    int32_t position = 0;
    uint8_t owning = 1;

    // A negative growth step means 64000.
    explicit memory_stream_class(int32_t growth_step = -1);
    // Reads `length` bytes of a block it does not own (a sized_block that
    // outlives the stream); a length beyond the block's size is an eof_error.
    memory_stream_class(void* shared_block, int32_t length);
    // An owning source's buffer is duplicated, a non-owning one's shared.
    memory_stream_class(const memory_stream_class& other);
    // Takes the other's buffer over, leaving it empty: an undo record keeps
    // a large stream without copying it.
    memory_stream_class(memory_stream_class&& other);
    ~memory_stream_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }

    void read(int32_t n, void* destination) override;
    void skip(int32_t n) override;
    void write(int32_t n, const void* source) override;
    void seek(int32_t position) override;
    void set_length(int32_t length) override;
    int32_t tell() override { return position; }
    int32_t length() override { return stream_length; }

    // Both streams must own their buffers or both not (else 414).
    void assign(const memory_stream_class& other);
    // Gives the slack back: the buffer shrinks or grows to exactly the length.
    void trim();
    int32_t capacity() const;

private:
    memory_stream_class& operator=(const memory_stream_class&) = delete;
};
