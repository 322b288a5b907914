#pragma once
// The surface window's operations on any mapping layer, which the surface
// interface stores through: they also flag the window or ask a new layer
// preview when it shows the layer. The tool windows install them at
// start-up; until then the interface stores the value itself. The interface
// checks the index (and grows the list where it does) before it calls one.

#include <cstdint>

#include "foundation/rectangle.h"
#include "foundation/rgb.h"

class figure_class;
class texture_class;

struct mapping_layer_hooks {
    template <typename Value> using setter = void (*)(figure_class* figure, texture_class* surface, int32_t index,
                                                      Value value);
    setter<int32_t> set_layer_texture = nullptr;
    setter<float> set_layer_weight = nullptr;
    setter<const rgb&> set_layer_color = nullptr;
    setter<float> set_layer_size = nullptr;
    setter<float> set_layer_turbulence = nullptr;
    setter<float> set_layer_softness = nullptr;
    setter<bool> set_layer_horizontal_flip = nullptr;
    setter<bool> set_layer_vertical_flip = nullptr;
    setter<bool> set_layer_swap_axis = nullptr;
    setter<bool> set_layer_flip = nullptr;
    setter<bool> set_layer_blur = nullptr;
    setter<int32_t> set_layer_projection = nullptr;
    setter<int32_t> set_layer_repetition_x = nullptr;
    setter<int32_t> set_layer_repetition_y = nullptr;
    setter<float> set_layer_phase = nullptr;
    setter<const rectangle&> set_layer_area = nullptr;
};

// Null until the tool windows install theirs.
inline const mapping_layer_hooks* installed_mapping_layer_hooks = nullptr;
