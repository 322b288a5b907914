#pragma once
// The renderer's record of one render element as the surface code reads it:
// its corners, their surface parameters and the lengths of its edges (edge i
// from corner i to corner (i + 1) mod 4). The renderer fills it; the model
// only reads it, so it is declared here.

#include <cstdint>

#include "foundation/vec3.h"

class mapping_info_class {
public:
    int32_t corner_count = 0;  // 3 or 4
    vec3 corners[4];
    float parameters[4][2] = {};  // (u, v) of each corner
    float edge_lengths[4] = {};
    // Set by the bump form, whose edge directions the tangents need.
    uint8_t has_edge_tangents = 0;
};

struct tangent_pair {
    vec3 first;
    vec3 second;
};

inline tangent_pair tangent_pair_add(const tangent_pair& a, const tangent_pair& b)
{
    return {a.first + b.first, a.second + b.second};
}
inline tangent_pair tangent_pair_scale(const tangent_pair& a, float factor)
{
    return {a.first * factor, a.second * factor};
}
