#pragma once
// Plug-in attribute entries of a camera record or a distant light handed to
// plug-ins as big-endian stream interfaces. Each entry's memory stream is
// its own allocation, counted: moving the entries never moves a stream, and
// an interface handed out keeps its stream after the entry is removed.

#include <cstdint>

#include "foundation/list_template.h"

class figure_class;
class rendering_light_class;
class stream_interface;
struct plugin_attribute_entry;

// Empties the key's first entry or appends a new one {key, 0, 0, empty
// stream}; a new interface over its stream, no figure, one reference.
stream_interface* create_attribute_entry_stream(list_template<plugin_attribute_entry>& entries, int32_t key);
// Null without an entry for the key; else its stream from the start, bound
// to the figure (writes mark it modified).
stream_interface* attribute_entry_stream(list_template<plugin_attribute_entry>& entries, int32_t key,
                                         figure_class* figure);
// Releases the key's first entry and closes the gap; false without one.
bool remove_attribute_entry(list_template<plugin_attribute_entry>& entries, int32_t key);

// A rendering light's plug-in data for the key, as renderer plug-ins read it
// on the renderer's thread: a distant light's entry in the open figure that
// holds it, a light shape's own; none for an area light or without an entry.
stream_interface* rendering_light_plugin_data(rendering_light_class& light, int32_t key);
