#pragma once
// Fills a line object with control points given as five points each: the
// anchor, the two handles along the line and the two lateral handles, all
// carried through the builder's transformation.

#include "foundation/mat4.h"
#include "foundation/vec3.h"

class line_class;

class line_builder {
public:
    explicit line_builder(line_class* line) : line_(line) {}
    line_class* line() const { return line_; }

    void add_point(const vec3& anchor, const vec3& handle_before, const vec3& handle_after,
                   const vec3& lateral_before, const vec3& lateral_after);

    mat4 transformation;

private:
    line_class* line_;  // not owned
};
