/*
 * Keeps plug-in data as keyed memory streams in a list of entries. find_entry does a linear search
 * by id, and the create, read and remove operations each go through it. Creating over a key that
 * exists reuses its entry, so a key appears at most once as long as entries are added only this
 * way. rendering_light_plugin_data picks the entry list from the light's distant source or from
 * its light shape.
 */
#include "interfaces/attribute_entry_streams.h"

#include "foundation/memory_stream_class.h"
#include "interfaces/interface_factories.h"
#include "render/rendering_light_class.h"
#include "scene/figure_class.h"
#include "scene/light_class.h"
#include "scene/plugin_attribute_entry.h"

namespace {

// Returns the first match, or -1 when no entry has the key, including when the list is empty.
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
        // Creating over an existing key empties and rewinds its stream, so new writes replace the
        // old data rather than append.
        stream->set_length(0);
        stream->seek(0);
    } else {
        plugin_attribute_entry made;
        made.id = key;
        made.stream = new memory_stream_class;
        // The entry holds its own reference on the new stream; remove_attribute_entry releases the
        // entry through free before removing it.
        made.stream->add_reference();
        entries.append(made);
        stream = made.stream;
    }
    return make_stream_interface(stream, true, nullptr);
}

stream_interface* attribute_entry_stream(list_template<plugin_attribute_entry>& entries, int32_t key,
                                         figure_class* figure)
{
    // A missing key gives null, not an empty stream.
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

stream_interface* rendering_light_plugin_data(rendering_light_class& light, int32_t key)
{
    if (const distant_light_record* source = light.distant_source) {
        figure_class* figure = figure_of_distant_light(source);
        // The index is the record's offset from the first distant light; for example, the third
        // record gives 2.
        const auto index = source - &figure->distant_lights.unchecked(0);
        if (index >= figure_class::distant_light_count)
            return nullptr;  // lights past the tenth keep no plug-in data
        return attribute_entry_stream(figure->distant_light_attributes[index], key, figure);
    }
    if (light_class* shape = light.light_shape.get())
        return attribute_entry_stream(shape->plugin_attributes, key, shape->figure);
    return nullptr;
}
