#pragma once
// Joint values before an edit (joint sliders, inverse kinematics, joint
// drags): undo and redo trade each part's current joint value with the kept one.

#include <cstdint>

#include "foundation/list_template.h"
#include "scene/joint_value.h"
#include "scene/shape_specifier.h"
#include "scene/undo/undo_action_class.h"

class figure_class;
class shape_class;
class shape_list;

class action_modify_joints_class : public undo_action_class {
public:
    action_modify_joints_class(figure_class* figure, const shape_list& parts, bool merge);
    void redo() override { trade(); }
    void undo() override { trade(); }

    // Whether the action holds the one joint of that part.
    bool holds_only(const shape_class* part) const;

    bool merge;

private:
    struct joint_record {
        shape_specifier path;
        joint_value value;
    };
    void trade();

    figure_class* figure_;
    list_template<joint_record> joints_;
};
