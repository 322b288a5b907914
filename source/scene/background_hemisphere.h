#pragma once
// A background hemisphere (0 upper, 1 lower): a base colour and five layers.

#include "scene/background_layer.h"

// The colour a new figure's background and fog start with.
inline constexpr rgb default_background_color{0.0f, 0.0f, 0.0f};

struct background_hemisphere {
    static constexpr int layer_count = 5;

    rgb color = default_background_color;
    background_layer layers[layer_count];

    void reset_layers()
    {
        for (background_layer& layer : layers)
            layer.reset();
    }
};
