// Length-prefixed reads from memory, shared-block and global-memory streams,
// and text lines and words, over arbitrary bytes: a count beyond the data is
// an eof_error before anything is copied, never an overrun.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compat/global_memory.h"
#include "foundation/errors.h"
#include "foundation/global_memory_stream_class.h"
#include "foundation/memory_stream_class.h"
#include "foundation/sized_block.h"
#include "stream_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    int32_t bytes = static_cast<int32_t>(size);
    {
        memory_stream_class stream(-1);
        stream.write(bytes, data);
        stream.seek(0);
        read_fields(stream);
        stream.seek(0);
        read_typed(stream);
        stream.seek(0);
        read_text(stream);
    }
    if (size >= 4) {
        // The first field claims how much of a shared block the stream may read.
        void* block = block_alloc(size);
        std::memcpy(block, data, size);
        int32_t claimed;
        std::memcpy(&claimed, data, 4);
        try {
            memory_stream_class stream(block, claimed);
            read_fields(stream);
        } catch (const eof_error&) {
        }
        block_free(block);
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block) {
        if (size)
            std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
        global_memory_stream_class stream;
        stream.attach(block);
        read_fields(stream);
    }
    return 0;
}
