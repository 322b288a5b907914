#pragma once
// The host interface over one surface. Least form: a counted reference
// to the surface, and the shape and figure it was made from (plain
// pointers, null for a free-standing copy); its positions from 205 come
// with the surface services.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

#include "interfaces/zolve_interface.h"

class figure_class;
class shape_class;
class texture_class;

class __attribute__((visibility("default"))) surface_interface : public zolve_interface {
public:
    // Takes one reference on the surface (null allowed).
    surface_interface(texture_class* surface, shape_class* shape, figure_class* figure);
    surface_interface* destroy(int32_t flags) override;
    // True for another surface_interface over the same object; an interface of
    // another class raises std::bad_cast.
    bool is_same_object(zolve_interface* other, void* reserved = nullptr) override;

    texture_class* surface() const { return surface_; }
    shape_class* shape() const { return shape_; }
    figure_class* figure() const { return figure_; }
    // The interface now stands for the surface as held by this shape.
    void bind(shape_class* shape, figure_class* figure);

protected:
    ~surface_interface();

private:
    texture_class* surface_;
    shape_class* shape_;
    figure_class* figure_;
};
