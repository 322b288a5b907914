#pragma once
// A named surface that other shapes share by holding the same surface
// object. Its surface is its own: a copy never shares it.

#include "scene/shape_class.h"

class master_surface_class : public shape_class {
public:
    explicit master_surface_class(figure_class* figure) : shape_class(figure) {}
    master_surface_class(const master_surface_class& source);

    shape_kind kind() const override { return shape_kind_master_surface; }
    shape_class* clone() const override;
    bool is_master_surface() const override { return true; }

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
