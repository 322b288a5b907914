// Kept apart from the dialog's records: the preferences read the kept values
// without the plug-in interfaces, which sit higher.

#include <memory>

#include "files/chunk_kind.h"
#include "files/chunk_reader.h"
#include "files/chunk_writer.h"
#include "files/dialog_value_list.h"
#include "files/dialog_value_records.h"
#include "foundation/memory_stream_class.h"
#include "foundation/string_class.h"

namespace {

// A new stream not yet handed to the list is destroyed on the way out.
struct stream_deleter {
    void operator()(memory_stream_class* stream) const { stream->destroy(1); }
};
using new_stream = std::unique_ptr<memory_stream_class, stream_deleter>;

}  // namespace

void store_dialog_values(chunk_reader& reader)
{
    const int32_t key = reader.size;
    new_stream kept(new memory_stream_class());
    write_chunk_header(*kept, chunk_begin, record_dialog_values, key, 0);
    while (!reader.next_in_record(record_dialog_values)) {
        const int16_t tag = reader.tag;
        switch (reader.kind) {
        case chunk_int: write_int_chunk(*kept, tag, reader.read_int(), 0); break;
        case chunk_float: write_float_chunk(*kept, tag, reader.read_float(), 0); break;
        case chunk_vec3: write_vec3_chunk(*kept, tag, reader.read_vec3(), 0); break;
        case chunk_rgb: write_rgb_chunk(*kept, tag, reader.read_rgb(), 0); break;
        case chunk_double: write_double_chunk(*kept, tag, reader.read_double(), 0); break;
        case chunk_string: {
            string_class text;
            reader.read_string(text);
            write_string_chunk(*kept, tag, text, 0);
            break;
        }
        default: reader.skip(); break;
        }
    }
    write_end_record(*kept, record_dialog_values, 0);
    dialog_value_store.put(key, kept.release());
}
