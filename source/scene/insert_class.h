/*
 * Declares a shape kind that reports shape_kind_insert, copies itself through the default copy
 * constructor and adds no fields.
 */
#pragma once
// A shape kind without fields of its own.

#include "scene/shape_class.h"

class insert_class : public shape_class {
public:
    explicit insert_class(figure_class* figure) : shape_class(figure) {}
    insert_class(const insert_class& source) = default;

    shape_kind kind() const override { return shape_kind_insert; }
    shape_class* clone() const override;

protected:
    int32_t unimplemented_line(bool second_range) const override;
};
