/*
 * Declares the recorder that overrides each hook of edit_recording_notice to forward one kind of
 * edit. It holds no state, so the single static instance made by install_script_edit_recorder
 * serves every notice.
 */
#pragma once
// Records the model's edits through the command interface, in record mode.

#include "scene/edit_recording_notice.h"

class script_edit_recorder : public edit_recording_notice {
public:
    void tree_walk_recorded(const shape_class* old_shape, const shape_class* new_shape) override;
    void joint_value_recorded(const shape_class* part, float value) override;
    void joint_minimum_recorded(const shape_class* part, float value) override;
    void joint_maximum_recorded(const shape_class* part, float value) override;
    // Returns true only for the four hiding codes it knows.
    bool hiding_recorded(int32_t command) override;
    void line_begun(const char* name, bool closed) override;
    // The handle pointers are forwarded as they are, null included.
    void line_point_added(const vec3& anchor, const vec3* in_handle, const vec3* out_handle) override;
    void line_ended() override;
    void master_surface_recorded(const char* name) override;
    void extrusion_recorded(const vec3& vector) override;
    void revolution_recorded(const vec3& axis_start, const vec3& axis_end) override;
    void sweep_clearing_recorded() override;
    void command_recorded(const char* operation, const shape_class* shape, const vec3* point, double value) override;
};

// Installs the one recorder as the model's edit recording (at start-up).
void install_script_edit_recorder();
