#pragma once
// The inverse of the tone curve of a colour correction setting: the
// correction window's previews undo the curve by lookup.

#include "foundation/inverse_table_class.h"

struct color_correction;

class the_inverse_table_class : public inverse_table_class {
public:
    // The setting is read while building; it must outlive the table's builds.
    explicit the_inverse_table_class(const color_correction& correction) : correction_(&correction) {}

    float forward(float t) const override;

private:
    const color_correction* correction_;
};
