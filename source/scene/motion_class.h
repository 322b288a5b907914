#pragma once
// A joint's motion: its motion points sorted by key frame time, with the repeat
// settings. Evaluation and key frame upkeep build on this record.

#include "scene/motion_point_class.h"

#include <cstdint>
#include <vector>

class joint_class;

class motion_class {
public:
    explicit motion_class(joint_class* owner) : joint(owner) {}

    int32_t count() const { return static_cast<int32_t>(points.size()); }

    std::vector<motion_point_class> points;
    uint8_t grow = 0;
    int32_t interpolation_type = 0;  // 0 curves, 1 parabolas
    uint8_t shift = 0;
    int32_t repeat_count = 0;
    uint8_t from_first_key = 0;
    uint8_t dirty = 0;  // the next evaluation re-derives the interpolation data
    joint_class* joint;
};
