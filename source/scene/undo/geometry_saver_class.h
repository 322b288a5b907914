#pragma once
// A snapshot of one shape's numeric geometry, taken before a transformation,
// written back into the same shape on request (the undo of a move whose matrix
// cannot be inverted). It holds no pointer to the shape.

#include <memory>

class shape_class;

class geometry_saver_class {
public:
    geometry_saver_class() = default;
    geometry_saver_class(const geometry_saver_class&) = delete;
    geometry_saver_class& operator=(const geometry_saver_class&) = delete;
    virtual ~geometry_saver_class() = default;

    // The shape must be of the kind the saver was made from.
    virtual void restore(shape_class* shape) const = 0;
};

// A saver of the shape's kind, filled from it; a sentinel or an insert mark
// raises 414 ("undo", 300).
std::unique_ptr<geometry_saver_class> make_geometry_saver(shape_class* shape);
