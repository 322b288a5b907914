#pragma once
// What the model tells the script recorder: an edit a person made, to be
// recorded as a command. The script subsystem installs the recorder; while
// none is installed nothing is recorded.

class shape_class;

class edit_recording_notice {
public:
    virtual ~edit_recording_notice() = default;

    // A change of the single selected shape, recorded as navigation.
    virtual void tree_walk_recorded(const shape_class* old_shape, const shape_class* new_shape) = 0;
    // The joint slider's edits of a joint part.
    virtual void joint_value_recorded(const shape_class* part, float value) = 0;
    virtual void joint_minimum_recorded(const shape_class* part, float value) = 0;
    virtual void joint_maximum_recorded(const shape_class* part, float value) = 0;

protected:
    edit_recording_notice() = default;
    edit_recording_notice(const edit_recording_notice&) = default;
    edit_recording_notice& operator=(const edit_recording_notice&) = default;
};

void install_edit_recording(edit_recording_notice* recorder);
// Null while no recorder is installed.
edit_recording_notice* edit_recording();
