#pragma once
// The values of plug-in dialogs kept for their next showing, also across a
// restart: one stream per dialog key, each holding one binary record 95.
// Shared by the plug-in host's dialogs and dialog_interface; filled from the
// preference stream at start-up and written back into it at shutdown.

#include <cstdint>
#include <vector>

class memory_stream_class;
class stream_class;

class dialog_value_list {
public:
    dialog_value_list() = default;
    dialog_value_list(const dialog_value_list&) = delete;
    dialog_value_list& operator=(const dialog_value_list&) = delete;
    ~dialog_value_list() { clear(); }

    // The stream kept for the key (still owned by the list), null when none.
    memory_stream_class* find(int32_t key) const;
    // The list references the stream: it replaces the key's stream (the old
    // one released) or joins the list.
    void put(int32_t key, memory_stream_class* stream);
    // Every kept stream's bytes from its start, in list order.
    void write_all(stream_class& stream) const;
    int32_t count() const { return static_cast<int32_t>(entries_.size()); }
    void clear();

private:
    struct entry {
        int32_t key;
        memory_stream_class* stream;  // one reference
    };
    std::vector<entry> entries_;
};

// The process-wide list.
inline dialog_value_list dialog_value_store;
