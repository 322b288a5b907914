#pragma once
// The joint paths that a document gives for a binding list, one per binding,
// kept until the references are resolved. A path counts only joint parts
// from the root part; it lists its steps.

#include <cstdint>

#include "foundation/list_template.h"

struct joint_path_array {
    list_template<int32_t> path_lengths;  // steps of each path
    list_template<int32_t> steps;         // the paths' steps, one after another
};
