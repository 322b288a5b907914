#pragma once
// The walk from a shape towards the root part that binding by joint distance
// takes: one step goes to the nearest earlier sibling that is a joint part
// acting on the siblings after it (flat joint), else to the parent.

#include <cstdint>

#include "scene/scene_forward.h"

shape_class* next_joint_part(const shape_class* shape);

// From start, the first joint part of the walk (start itself when it is one),
// then n further joint parts. Null when the walk runs out; met_any then says
// whether it met a joint part at all.
part_class* joint_part_up_chain(const shape_class* start, int32_t n, bool* met_any = nullptr);
