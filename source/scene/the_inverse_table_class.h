#pragma once
// The inverse of the tone curve of a colour correction setting: the
// correction window's previews undo the curve by lookup.

#include "foundation/inverse_table_class.h"
#include "scene/color_correction.h"

// Inline: the curve is defined with the renderer's shading, which the
// callers link; an object of the scene library calling it would not find it.
class the_inverse_table_class : public inverse_table_class {
public:
    // The setting is read while building; it must outlive the table's builds.
    explicit the_inverse_table_class(const color_correction& correction) : correction_(&correction) {}

    float forward(float t) const override { return correction_->tone(t); }

private:
    const color_correction* correction_;
};
