#pragma once
// Finds the first shape that holds the given surface.

#include "scene/shape_finder_class.h"

class surface_shape_finder_class : public shape_finder_class {
public:
    explicit surface_shape_finder_class(const texture_class* surface) : surface_(surface) {}

protected:
    bool accepts(const shape_class* shape) override;

private:
    const texture_class* surface_;
};
