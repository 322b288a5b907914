#pragma once
// The converters of the rendering passes skip a shape whose render flags
// leave it out of the frame.

#include "scene/shape_class.h"

inline bool render_flags_stop(const shape_class* shape)
{
    return (shape->render_flags & 1) != 0;
}
