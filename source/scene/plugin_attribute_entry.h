#pragma once
// Per-plug-in data kept on shapes: a key, two ids given with it and a memory
// stream holding the plug-in's bytes (its name is the entry's label).

#include <cstdint>

class memory_stream_class;

struct plugin_attribute_entry {
    int32_t id = 0;
    int32_t wireframe_id = 0;
    int32_t intersection_id = 0;
    memory_stream_class* stream = nullptr;  // one reference held

    // A new entry with the same ids and a copy of the stream.
    plugin_attribute_entry duplicate() const;
    // Releases the stream.
    void free();
};
