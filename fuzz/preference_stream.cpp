// Any bytes as the stored preference stream and as a shortcut record. The
// passes end silently on malformed input; what is written back afterwards
// must still be whole records (members another version left are kept only
// when they end inside their record).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "files/chunk_kind.h"
#include "files/dialog_value_list.h"
#include "files/preferences/preference_passes.h"
#include "files/preferences/shortcut_table.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "foundation/preference_values.h"

namespace {

// Aborts unless every begin chunk has its end, in order, before the end of the stream.
void check_whole_records(const memory_stream_class& stream)
{
    const auto* bytes = static_cast<const uint8_t*>(stream.buffer);
    int16_t open[64];
    int depth = 0;
    for (int32_t at = 0; at + 8 <= stream.stream_length;) {
        int16_t kind, tag;
        int32_t size;
        std::memcpy(&kind, bytes + at, 2);
        std::memcpy(&tag, bytes + at + 2, 2);
        std::memcpy(&size, bytes + at + 4, 4);
        at += 8;
        if (kind == chunk_begin) {
            if (depth == 64)
                return;  // nested deeper than any record written; not this check's business
            open[depth++] = tag;
        } else if (kind == chunk_end) {
            if (depth == 0 || open[depth - 1] != tag)
                std::abort();
            --depth;
        } else if (kind == chunk_end_of_stream) {
            if (depth != 0)
                std::abort();
            return;
        } else {
            if (size < 0 || size > stream.stream_length - at)
                std::abort();
            at += size;
        }
    }
    std::abort();  // no end-of-stream chunk
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    memory_stream_class stream;
    if (size > 0)
        stream.write(static_cast<int32_t>(size), data);
    read_startup_preferences(stream);
    read_preferences(stream);
    read_tool_window_layout(stream);
    memory_stream_class written;
    write_preference_stream(written, 0);
    check_whole_records(written);
    dialog_value_store.clear();
    preference_values = preference_values_record{};

    stream.seek(0);
    try {
        read_shortcuts(stream);
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
    return 0;
}
