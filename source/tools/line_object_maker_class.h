#pragma once
// The line tool's hold on the line it is making (kept by the figure): the
// handles of its last point, and finishing the line.

#include <cstdint>

#include "foundation/vec3.h"

class figure_class;

class line_object_maker_class {
public:
    explicit line_object_maker_class(figure_class* owner) : figure(owner) {}

    // With a handle the last point gets independent handles and this out
    // handle; without, its out handle goes back onto the point. A point whose
    // handle kind is outside 0 to 2 raises 414.
    void set_last_handle(const vec3* out_handle);
    // Inserts the line when it has a point (true) or drops it; the figure lets it go either way.
    bool finish();

    figure_class* figure;
    uint8_t closed = 0;
};
