#pragma once
// Colours: an rgb is a vec3 holding red, green and blue in x, y and z, so the
// colour operations (complement, the HSV conversions) are those of vec3.

#include "foundation/vec3.h"

using rgb = vec3;

inline constexpr rgb rgb_black{0, 0, 0};
inline constexpr rgb rgb_dark_grey{0.15f, 0.15f, 0.15f};
inline constexpr rgb rgb_grey{0.5f, 0.5f, 0.5f};
inline constexpr rgb rgb_light_grey{0.85f, 0.85f, 0.85f};
inline constexpr rgb rgb_white{1, 1, 1};
inline constexpr rgb rgb_red{1, 0, 0};
inline constexpr rgb rgb_green{0, 1, 0};
inline constexpr rgb rgb_blue{0, 0, 1};
inline constexpr rgb rgb_yellow{1, 1, 0};
inline constexpr rgb rgb_magenta{1, 0, 1};
inline constexpr rgb rgb_cyan{0, 1, 1};

// The same colours as red, green, blue and alpha 1, for the drawing interfaces.
inline constexpr float rgba_black[4] = {0, 0, 0, 1};
inline constexpr float rgba_dark_grey[4] = {0.15f, 0.15f, 0.15f, 1};
inline constexpr float rgba_grey[4] = {0.5f, 0.5f, 0.5f, 1};
inline constexpr float rgba_light_grey[4] = {0.85f, 0.85f, 0.85f, 1};
inline constexpr float rgba_white[4] = {1, 1, 1, 1};
inline constexpr float rgba_red[4] = {1, 0, 0, 1};
inline constexpr float rgba_green[4] = {0, 1, 0, 1};
inline constexpr float rgba_blue[4] = {0, 0, 1, 1};
inline constexpr float rgba_yellow[4] = {1, 1, 0, 1};
inline constexpr float rgba_magenta[4] = {1, 0, 1, 1};
inline constexpr float rgba_cyan[4] = {0, 1, 1, 1};
