#pragma once
// A snapshot of one shape's geometry, written back into the shape when the
// saver is destroyed unless the shape was released first. The saver holds a
// reference to the shape, so the shape outlives an unlinking meanwhile.

#include "foundation/shared_pointer_template.h"
#include "scene/shape_class.h"

class shape_saver_class {
public:
    shape_saver_class(const shape_saver_class&) = delete;
    shape_saver_class& operator=(const shape_saver_class&) = delete;
    virtual ~shape_saver_class() = default;

    // Drops the shape without writing anything back; the snapshot stays
    // readable.
    void release_shape() { shape.release(); }
    bool holds_shape() const { return shape.get() != nullptr; }

protected:
    explicit shape_saver_class(shape_class* saved) : shape(saved) {}
    // Writes back and lets the shape go; each kind calls it from its
    // destructor, where a failure to write back cannot be reported.
    void restore_and_release() noexcept;
    virtual void restore() = 0;

    shared_pointer_template<shape_class> shape;
};
