#pragma once
// A key of the animation sequence: a moment (in frames) owned by a part, to
// which the motion points of joints are pinned.

#include <cstdint>

#include "foundation/shared_object_class.h"
#include "scene/shape_path.h"

class part_class;
class shape_class;

class keyframe_class : public shared_object_class {
public:
    int32_t index = 0;  // position in the figure's list, set when renumbered
    double time = 0.0;  // frames
    uint8_t selected = 0;
    part_class* owner = nullptr;
    shape_path stored_owner;  // names the owner in a stored document until resolved
    keyframe_class* copy_link = nullptr;

    keyframe_class() = default;
    keyframe_class(double at_time, part_class* owning_part, bool is_selected = false)
        : time(at_time), selected(is_selected ? 1 : 0), owner(owning_part)
    {
    }

    // Sets the time, then keeps the motions under root in order: each one's
    // point on this key frame moves into place and its data are re-derived.
    void set_time(double new_time, shape_class* root);
};
