#pragma once
// Procedural backgrounds: the viewing direction d meets a horizontal plane
// whose pattern is scaled by (gx, gz). Straight ahead (|d.y| < 0.0002) every
// one gives its mean, 0.5, or the up normal.

#include "foundation/vec3.h"

float background_cloud(const vec3& d, float coverage, float gx, float gz, float filter_factor, float offset);
vec3 background_ocean_normal(const vec3& d, float gx, float gz, float phase);
float background_check(const vec3& d, float gx, float gz, float filter_factor);
float background_marble(const vec3& d, float gx, float gz, float filter_factor);
float background_spotted(const vec3& d, float gx, float gz, float filter_factor);
