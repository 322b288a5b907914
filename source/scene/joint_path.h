#pragma once
// A joint part named by counting joint parts only: walking the subtree of a
// root in pre-order, plain parts are transparent and a joint is numbered by
// the joints completed before it at its joint level. Skin bindings find their
// joints again with it after copying or loading. {-1} names the root itself.

#include <cstdint>

#include "foundation/list_template.h"
#include "scene/scene_forward.h"

class joint_path : public list_template<int32_t> {
public:
    joint_path() = default;
    // The joint's path below the root (null: the figure's root part); {-1}
    // when the joint is the root.
    joint_path(const part_class* joint, const shape_class* root);

    // Relative to the first listed root that contains the joint: [0, ...]
    // with one root, [i, 0, ...] with several; empty when none contains it.
    static joint_path from_roots(const part_class* joint, const shape_list& roots);
    // [0] followed by the search, also when the joint is the root.
    static joint_path from_root(const part_class* joint, const shape_class* root);

    // The joint part, the root for {-1}, or null.
    part_class* resolve(figure_class* figure, shape_class* root) const;
    part_class* resolve_in_roots(const shape_list& roots) const;
};
