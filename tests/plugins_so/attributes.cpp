// A plug-in as an outside author writes it, against the interface headers
// and the error types only: it keeps its own data on a shape through the
// shape's attribute stream (always big-endian), and reads it back.

#include <cstdint>
#include <cstring>

#include "foundation/errors.h"
#include "interfaces/shape_interface.h"
#include "interfaces/stream_interface.h"

namespace {

constexpr int32_t key = 0x41545452;  // the plug-in's identifier

// What the plug-in stores, in this order.
constexpr int32_t count = 0x01020304;
constexpr uint32_t flags = 0xA0B0C0D0u;
constexpr float weight = 2.5f;
constexpr char tag = 'Z';
constexpr char label[] = "attribute data";

}  // namespace

#define MODULE_ENTRY extern "C" __attribute__((visibility("default")))

MODULE_ENTRY void write_attributes(shape_interface* shape)
{
    stream_interface* stream = shape->set_attribute_stream(key, 0, 0);
    try {
        // Floats go through the 4-byte operations as their bits.
        int32_t weight_bits;
        std::memcpy(&weight_bits, &weight, 4);
        const int32_t label_length = int32_t(sizeof label - 1);
        stream->write_long(&count)->write_unsigned_long(&flags)->write_long(&weight_bits);
        stream->write_char(&tag)->write_int(&label_length)->write_text(label);
    } catch (...) {
        stream->Release();
        throw;
    }
    stream->Release();
}

// 1 when the shape holds what write_attributes stored, 0 when it differs,
// -1 when it holds no data of this plug-in.
MODULE_ENTRY int32_t check_attributes(shape_interface* shape)
{
    stream_interface* stream = shape->get_attribute_stream(key);
    if (!stream)
        return -1;
    int32_t read_count = 0, weight_bits = 0, label_length = 0;
    uint32_t read_flags = 0;
    char read_tag = 0;
    char read_label[sizeof label] = {};
    bool same = false;
    try {
        stream->read_long(&read_count)->read_unsigned_long(&read_flags)->read_long(&weight_bits);
        stream->read_char(&read_tag)->read_int(&label_length);
        if (label_length == int32_t(sizeof label - 1)) {
            stream->read(label_length, read_label);
            float read_weight;
            std::memcpy(&read_weight, &weight_bits, 4);
            same = read_count == count && read_flags == flags && read_weight == weight && read_tag == tag &&
                   std::memcmp(read_label, label, sizeof label) == 0 && stream->tell() == stream->get_length();
        }
    } catch (const eof_error&) {
        same = false;
    }
    stream->Release();
    return same ? 1 : 0;
}
