#pragma once
// Plug-in data entries that own their streams: a copy duplicates every
// stream, and freeing the list releases them.

#include "foundation/list_template.h"
#include "scene/plugin_attribute_entry.h"

class plugin_attribute_list : public list_template<plugin_attribute_entry> {
public:
    plugin_attribute_list() = default;
    // A half-made copy frees what it holds before the exception passes on.
    plugin_attribute_list(const plugin_attribute_list& other);
    plugin_attribute_list& operator=(const plugin_attribute_list& other);
    ~plugin_attribute_list();

    // Releases every entry's stream and empties the list.
    void free_entries();
    // Replaces the entries by duplicates of the other's.
    void copy_entries(const plugin_attribute_list& other);
};
