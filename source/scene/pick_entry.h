#pragma once
// An entry of the figure's pick list: a shape hit by the last figure pick
// and the element of it that was hit (empty for the shape's body).

#include "scene/shape_specifier.h"

class shape_class;

struct pick_entry {
    shape_class* shape = nullptr;  // first: the selection commands read it
    shape_specifier element;
};
