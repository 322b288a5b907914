#pragma once
// Records the model's edits through the command interface, in record mode.

#include "scene/edit_recording_notice.h"

class script_edit_recorder : public edit_recording_notice {
public:
    void tree_walk_recorded(const shape_class* old_shape, const shape_class* new_shape) override;
    void joint_value_recorded(const shape_class* part, float value) override;
    void joint_minimum_recorded(const shape_class* part, float value) override;
    void joint_maximum_recorded(const shape_class* part, float value) override;
};

// Installs the one recorder as the model's edit recording (at start-up).
void install_script_edit_recorder();
