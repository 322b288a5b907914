#include "scene/plugin_attribute_entry.h"

plugin_attribute_entry plugin_attribute_entry::duplicate() const {
    plugin_attribute_entry copy;
    copy.id = id;
    copy.wireframe_id = wireframe_id;
    copy.intersection_id = intersection_id;
    // The stream copy comes with the memory stream.
    return copy;
}

void plugin_attribute_entry::free() {
    stream = nullptr;
}
