#pragma once
// What the two facet kinds share: a plane, the axis the inside test drops,
// three or four corners, and whether the normal is interpolated.

#include "render/raytrace/raytracing_element_class.h"

class facet_class : public raytracing_element_class {
public:
    explicit constexpr facet_class(rendering_object_kind kind) : raytracing_element_class(kind) {}

    int32_t axis = 2;
    int32_t vertex_count = 3;
    double plane[4] = {};  // n . p + d = 0
    uint8_t smooth = 0;
};

// Rays this close to the plane of a facet miss it.
inline constexpr double facet_parallel_tolerance = 0.0002;
