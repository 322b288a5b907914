#pragma once
// Builds a curved-surface part line by line: a new part of part type 1, then
// its lines as children, each filled point by point.

#include "foundation/shared_pointer_template.h"

class figure_class;
class line_class;
class part_class;
struct vec3;

class surface_part_line_builder {
public:
    // A new curved-surface part in the figure; every line made after is
    // closed when line_closed is set.
    void begin(figure_class* figure, bool surface_closed, bool line_closed);
    // A new line as the part's last child; it takes the points added next.
    line_class* new_line();
    void add_point(const vec3& position);
    // The part, one reference for the caller.
    shared_pointer_template<part_class> result() const { return part_; }

private:
    shared_pointer_template<part_class> part_;
    line_class* line_ = nullptr;
    bool line_closed_ = false;
};
