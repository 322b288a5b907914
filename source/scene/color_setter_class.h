#pragma once
// Gives a base colour loaded with a surface to every shape of a figure that
// uses the surface: the colour when there is one, else each such shape takes
// its parent's. The walk visits every sharer, so each is set once.

#include "foundation/rgb.h"
#include "scene/shape_finder_class.h"

class color_setter_class : public shape_finder_class {
public:
    color_setter_class(const texture_class* surface, bool has_color, const rgb& color, float value)
        : surface_(surface), has_color_(has_color), color_(color), value_(value)
    {}

    // Sets the shape when it uses the surface; false: the walk goes on.
    bool visit(shape_class* shape);

protected:
    bool accepts(const shape_class* shape) override { return visit(const_cast<shape_class*>(shape)); }

private:
    const texture_class* surface_;
    bool has_color_;
    rgb color_;
    float value_;
};
