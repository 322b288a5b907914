#include "interfaces/attribute_entry_streams.h"

#include "foundation/memory_stream_class.h"
#include "interfaces/interface_factories.h"
#include "scene/plugin_attribute_entry.h"

namespace {

int32_t find_entry(const list_template<plugin_attribute_entry>& entries, int32_t key)
{
    for (int32_t i = 0; i < entries.count; ++i)
        if (entries.unchecked(i).id == key)
            return i;
    return -1;
}

}  // namespace

stream_interface* create_attribute_entry_stream(list_template<plugin_attribute_entry>& entries, int32_t key)
{
    const int32_t at = find_entry(entries, key);
    memory_stream_class* stream;
    if (at >= 0) {
        stream = entries.unchecked(at).stream;
        stream->set_length(0);
        stream->seek(0);
    } else {
        plugin_attribute_entry made;
        made.id = key;
        made.stream = new memory_stream_class;
        made.stream->add_reference();
        entries.append(made);
        stream = made.stream;
    }
    return make_stream_interface(stream, true, nullptr);
}

stream_interface* attribute_entry_stream(list_template<plugin_attribute_entry>& entries, int32_t key,
                                         figure_class* figure)
{
    const int32_t at = find_entry(entries, key);
    if (at < 0)
        return nullptr;
    memory_stream_class* stream = entries.unchecked(at).stream;
    stream->seek(0);
    return make_stream_interface(stream, true, figure);
}

bool remove_attribute_entry(list_template<plugin_attribute_entry>& entries, int32_t key)
{
    const int32_t at = find_entry(entries, key);
    if (at < 0)
        return false;
    entries.unchecked(at).free();
    entries.remove_at(at);
    return true;
}
