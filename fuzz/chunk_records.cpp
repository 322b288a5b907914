// Any bytes as a stream of shape records, read once after a file head and once
// deciding the byte order by the first chunk head; every shape read is written
// back and read again. Malformed input must end in a zolve_error or an
// eof_error, never an overrun, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/shape_records.h"
#include "foundation/errors.h"
#include "foundation/memory_stream_class.h"
#include "scene/shape_class.h"

namespace {

// Writes the shape and reads it back; a record the writer wrote must read.
shared_pointer_template<shape_class> reread(shape_class& shape, int32_t options, memory_stream_class& out)
{
    shape.write(out, options);
    if (out.length() == 0)
        return {};
    shared_pointer_template<shape_class> back;
    try {
        out.seek(0);
        chunk_reader again(&out);
        again.read_header();
        back = read_shape(again, nullptr, true);
    } catch (...) {
        __builtin_trap();
    }
    if (!back)
        __builtin_trap();
    return back;
}

void write_and_read_again(shape_class& shape, int32_t options)
{
    // A shape read from any bytes may hold what no record gives (members in
    // an odd order); once written and read, writing it again must give the
    // same bytes each time, or a save and load changes the figure.
    memory_stream_class first;
    shared_pointer_template<shape_class> back;
    try {
        back = reread(shape, options, first);
    } catch (const zolve_error&) {
        return;  // a member the writer refuses (414)
    }
    if (!back)
        return;
    memory_stream_class second;
    memory_stream_class third;
    shared_pointer_template<shape_class> again = reread(*back, options, second);
    reread(*again, options, third);
    if (second.length() != third.length() ||
        std::memcmp(second.buffer, third.buffer, static_cast<size_t>(second.length())) != 0)
        __builtin_trap();
}

void read_records(const uint8_t* data, size_t size, bool with_head)
{
    memory_stream_class stream;
    if (size > 0)
        stream.write(static_cast<int32_t>(size), data);
    stream.seek(0);
    chunk_reader reader(&stream);
    try {
        if (with_head) {
            reader.read_file_head();
            reader.read_header();
        } else {
            reader.read_first_header();
        }
        for (int shapes = 0; shapes < 64 && reader.kind != chunk_end_of_stream; ++shapes) {
            if (reader.kind == chunk_begin && is_shape_record_tag(reader.tag)) {
                shared_pointer_template<shape_class> shape = read_shape(reader, nullptr, true);
                if (shape)
                    write_and_read_again(*shape, shapes % 2 ? write_extended : 0);
            } else {
                reader.skip();
            }
            reader.read_header();
        }
    } catch (const zolve_error&) {
    } catch (const eof_error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (install_shape_record_writer(), true);
    (void)installed;
    read_records(data, size, true);
    read_records(data, size, false);
    return 0;
}
