#pragma once
// The repeat command's record: the last transformation, applied again by
// Repeat.

#include <cstdint>

#include "foundation/mat4.h"

class figure_class;

class repeat_class {
public:
    mat4 transformation;
    figure_class* figure;
    int32_t count = 0;

    explicit repeat_class(figure_class* owner) : figure(owner) {}
};
