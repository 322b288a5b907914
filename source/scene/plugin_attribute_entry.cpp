/*
 * duplicate gives the copy a new stream that holds its own reference. free drops the reference and
 * nulls the pointer, so a second free does nothing.
 */
#include "scene/plugin_attribute_entry.h"

#include "foundation/memory_stream_class.h"

plugin_attribute_entry plugin_attribute_entry::duplicate() const
{
    plugin_attribute_entry copy;
    copy.id = id;
    copy.wireframe_id = wireframe_id;
    copy.intersection_id = intersection_id;
    if (stream) {
        copy.stream = new memory_stream_class(*stream);
        copy.stream->add_reference();
    }
    return copy;
}

void plugin_attribute_entry::free()
{
    if (stream)
        stream->release_reference();
    stream = nullptr;
}
