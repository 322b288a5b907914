#pragma once
// The surface window's preview of a solid pattern: the point scaled by the
// layer size and the pattern without filtering.

#include <cstdint>

#include "foundation/vec3.h"

struct pattern_eval_record {
    vec3 point;
    float size;
    float turbulence;
    int32_t axis;  // the layer's projection entry
};

float pattern_eval_stripes(const pattern_eval_record& record);
float pattern_eval_checker(const pattern_eval_record& record);
float pattern_eval_spotted(const pattern_eval_record& record);
float pattern_eval_marble(const pattern_eval_record& record);
float pattern_eval_woody(const pattern_eval_record& record);
float pattern_eval_log(const pattern_eval_record& record);
float pattern_eval_wave(const pattern_eval_record& record);
float pattern_eval_ocean(const pattern_eval_record& record);
float pattern_eval_cloud(const pattern_eval_record& record);
