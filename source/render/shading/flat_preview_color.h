#pragma once
// The scan-line renderer's quick colour of a shape: lit by the figure's
// first distant light, in the colour of its strongest special term or else
// its base colour.

#include "foundation/rgb.h"
#include "foundation/vec3.h"

class shape_class;

rgb flat_preview_color(const shape_class* shape, const vec3& normal);
