#pragma once
// A stream over a movable global memory block, for clipboard and OLE
// transfers. Writes append; a block taken from outside is read within its size.

#include <cstdint>

#include "foundation/stream_class.h"

using HGLOBAL = void*;

class global_memory_stream_class final : public stream_class {
public:
    HGLOBAL handle = nullptr;
    int32_t position = 0;
    int32_t size = 0;
    // Bytes in the block: writes grow it by half its size at least, so that a
    // long run of small writes moves it a few times instead of at every write.
    int32_t capacity = 0;

    global_memory_stream_class() = default;
    ~global_memory_stream_class();
    void destroy(int32_t flags) override { destroy_as(this, flags); }

    void read(int32_t n, void* destination) override;
    void skip(int32_t n) override;
    void write(int32_t n, const void* source) override;
    void seek(int32_t position) override;
    void set_length(int32_t length) override;
    int32_t tell() override { return position; }
    int32_t length() override { return handle ? size : 0; }

    // Takes a block (clipboard or OLE data); a block too large for the
    // stream's 32-bit positions is a file error (417). A block held before is freed.
    void attach(HGLOBAL block);
    // Forgets the block without freeing it and gives it, so it can be handed
    // on; the block is cut to the stream's length.
    HGLOBAL detach();
};
