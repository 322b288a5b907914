/*
 * Copying goes through copy_entries, which frees the current entries and appends a duplicate of
 * each of the other list's entries. If duplicating or appending throws, the entry in hand and
 * every appended one are freed, and the list is left empty.
 */
#include "scene/plugin_attribute_list.h"

plugin_attribute_list::plugin_attribute_list(const plugin_attribute_list& other)
    : list_template<plugin_attribute_entry>()
{
    copy_entries(other);
}

plugin_attribute_list& plugin_attribute_list::operator=(const plugin_attribute_list& other)
{
    // Without this check, self-assignment would free its own entries and then have nothing to copy
    // from.
    if (this != &other)
        copy_entries(other);
    return *this;
}

plugin_attribute_list::~plugin_attribute_list()
{
    free_entries();
}

void plugin_attribute_list::free_entries()
{
    for (int32_t i = count - 1; i >= 0; --i)
        (*this)[i].free();
    clear();
}

void plugin_attribute_list::copy_entries(const plugin_attribute_list& other)
{
    free_entries();
    try {
        for (int32_t i = 0; i < other.count; ++i) {
            plugin_attribute_entry entry = other[i].duplicate();
            try {
                append(entry);
            } catch (...) {
                entry.free();
                throw;
            }
        }
    } catch (...) {
        free_entries();
        throw;
    }
}
