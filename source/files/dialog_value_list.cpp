/*
 * Keeps one reference-counted stream per key in a vector that is searched linearly. put takes a
 * reference, and replacing a key's stream or calling clear drops one.
 */
#include "files/dialog_value_list.h"

#include "foundation/memory_stream_class.h"

memory_stream_class* dialog_value_list::find(int32_t key) const
{
    for (const entry& e : entries_)
        if (e.key == key)
            return e.stream;
    return nullptr;
}

void dialog_value_list::put(int32_t key, memory_stream_class* stream)
{
    // Takes the reference before any release, so putting the stream already kept under the key
    // does not free it.
    stream->add_reference();
    for (entry& e : entries_) {
        if (e.key != key)
            continue;
        memory_stream_class* old = e.stream;
        e.stream = stream;
        old->release_reference();
        return;
    }
    entries_.push_back({key, stream});
}

void dialog_value_list::write_all(stream_class& stream) const
{
    for (const entry& e : entries_)
        stream.write_stream_contents(*e.stream);
}

void dialog_value_list::clear()
{
    // Swaps the entries out first, so the list is already empty while the references are released.
    std::vector<entry> old;
    old.swap(entries_);
    for (entry& e : old)
        e.stream->release_reference();
}
