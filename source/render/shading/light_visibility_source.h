#pragma once
// Where the light loop takes a light's shadow transmission at the point
// being shaded: a plain function and its context, given per hit by the pass
// (no virtual call). The loop asks at most once per light, and only for a
// light that would light the point, so a pass may trace its shadow rays
// there and then.

#include <cstdint>

#include "foundation/rgb.h"

struct light_visibility_source {
    rgb (*visibility)(void* context, int32_t light) = nullptr;
    void* context = nullptr;

    rgb operator()(int32_t light) const { return visibility(context, light); }
};

// A source over triples already filled for the point, one per light.
light_visibility_source visibility_from_triples(const rgb* triples);
