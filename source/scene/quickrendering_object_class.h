#pragma once
// The per-shape cache of the OpenGL preview, owned by its shape and deleted
// whenever the shape's geometry changes.

class quickrendering_object_class {
public:
    virtual ~quickrendering_object_class() = default;
};
