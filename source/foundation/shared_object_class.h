#pragma once
// The base of every reference-counted object. The count is a plain integer:
// an object and its holders belong to one thread at a time, or to the lock
// that guards the structure holding them.

#include <cstdint>

class shared_object_class {
public:
    int32_t reference_count = 0;

    shared_object_class();
    // A copy is a new object with no holders.
    shared_object_class(const shared_object_class&);
    shared_object_class& operator=(const shared_object_class&) { return *this; }
    virtual ~shared_object_class();

    void add_reference() { ++reference_count; }
    // Drops one reference; the last one deletes the object.
    void release_reference()
    {
        if (--reference_count == 0)
            delete this;
    }
};

// The number of shared objects alive in the process.
int32_t live_shared_objects();
