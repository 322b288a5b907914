// Any bytes as the text form of a chunk stream: read chunk by chunk as the
// record readers would, then once more through a chunk reader skipping every
// record. Malformed text must end in a zolve_error or an eof_error, never an
// overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_text_form.h"
#include "files/xmlstream_class.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"

namespace {

void read_raw(memory_stream_class& source)
{
    source.seek(0);
    xmlstream_class xml(&source);
    std::vector<uint8_t> payload;
    try {
        for (int chunks = 0; chunks < 100000; ++chunks) {
            uint8_t head[8];
            xml.read(8, head);
            int16_t kind = static_cast<int16_t>(head[0] | head[1] << 8);
            int32_t size = static_cast<int32_t>(head[4] | head[5] << 8 | head[6] << 16 |
                                                static_cast<uint32_t>(head[7]) << 24);
            if (kind == chunk_end_of_stream)
                return;
            if (kind == chunk_begin || kind == chunk_end)
                continue;
            payload.resize(static_cast<size_t>(size));
            xml.read(size, payload.data());
        }
    } catch (const zolve_error&) {
    }
}

void read_skipping(memory_stream_class& source)
{
    source.seek(0);
    xmlstream_class xml(&source);
    chunk_reader reader(&xml);
    try {
        reader.read_header();
        for (int chunks = 0; chunks < 100000 && reader.kind != chunk_end_of_stream; ++chunks) {
            reader.skip();
            reader.read_header();
        }
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (install_chunk_text_form(), true);
    (void)installed;
    memory_stream_class source;
    if (size > 0)
        source.write(static_cast<int32_t>(size), data);
    read_raw(source);
    read_skipping(source);
    return 0;
}
