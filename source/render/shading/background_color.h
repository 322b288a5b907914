#pragma once
// The figure's background seen in a direction: the upper or lower half's
// base colour under its five sky or picture layers, with a glow round every
// distant light that has glare.

#include <cstdint>

#include "foundation/rectangle.h"
#include "foundation/rgb.h"
#include "foundation/vec3.h"
#include "scene/scene_forward.h"

class offscreen_class;

// D a unit direction, w the filter width (the pixel footprint). Layer index
// -1 is the whole background; 0..4 that layer alone over the base colour,
// without glows (a picture layer alone adds nothing).
rgb background_color(const vec3& d, const figure_class& figure, float w, int32_t layer_index);

// A picture layer's colour: wrapped round the scene with environment
// mapping, else laid on a horizontal plane scaled by the size pair. In the
// horizontal plane itself (no point of the plane is seen) the layer colour.
rgb background_picture_color(bool environment_mapping, int32_t flags, const vec3& d, float s0, float s1,
                             const offscreen_class& picture, const rectangle& area, const rgb& color);
