#pragma once
// A key of the animation sequence: a moment (in frames) owned by a part, to
// which the motion points of joints are pinned.

#include <cstdint>

#include "foundation/shared_object_class.h"

class part_class;

class keyframe_class : public shared_object_class {
public:
    int32_t index = 0;  // position in the figure's list, set when renumbered
    double time = 0.0;  // frames
    uint8_t selected = 0;
    part_class* owner = nullptr;
    keyframe_class* copy_link = nullptr;

    keyframe_class() = default;
    keyframe_class(double at_time, part_class* owning_part) : time(at_time), owner(owning_part) {}
};
