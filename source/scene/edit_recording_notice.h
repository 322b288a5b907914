#pragma once
// What the model tells the script recorder: an edit a person made, to be
// recorded as a command. The script subsystem installs the recorder; while
// none is installed nothing is recorded.

#include <cstdint>

class shape_class;
struct vec3;

class edit_recording_notice {
public:
    virtual ~edit_recording_notice() = default;

    // A change of the single selected shape, recorded as navigation.
    virtual void tree_walk_recorded(const shape_class* old_shape, const shape_class* new_shape) = 0;
    // The joint slider's edits of a joint part.
    virtual void joint_value_recorded(const shape_class* part, float value) = 0;
    virtual void joint_minimum_recorded(const shape_class* part, float value) = 0;
    virtual void joint_maximum_recorded(const shape_class* part, float value) = 0;

    // The hiding commands; the answer is the command's result.
    virtual bool hiding_recorded(int32_t command) = 0;
    // A line the line maker finished: its points in the recorded frame.
    virtual void line_begun(const char* name, bool closed) = 0;
    virtual void line_point_added(const vec3& anchor, const vec3* in_handle, const vec3* out_handle) = 0;
    virtual void line_ended() = 0;
    // A new master surface, by the name in effect.
    virtual void master_surface_recorded(const char* name) = 0;
    // The sweeps: extrusion by a vector, revolution about an axis, clearing.
    virtual void extrusion_recorded(const vec3& vector) = 0;
    virtual void revolution_recorded(const vec3& axis_start, const vec3& axis_end) = 0;
    virtual void sweep_clearing_recorded() = 0;
    // A view or edit command by its name, with its point (display units or
    // world, as the command takes it) or none and its number.
    virtual void command_recorded(const char* operation, const shape_class* shape, const vec3* point,
                                  double value) = 0;

protected:
    edit_recording_notice() = default;
    edit_recording_notice(const edit_recording_notice&) = default;
    edit_recording_notice& operator=(const edit_recording_notice&) = default;
};

// The hiding commands as the recorder knows them.
enum hiding_command : int32_t {
    hiding_hide_selection = 138,
    hiding_hide_unselected = 139,
    hiding_show_selection = 140,
    hiding_show_all = 141,
};

void install_edit_recording(edit_recording_notice* recorder);
// Null while no recorder is installed.
edit_recording_notice* edit_recording();
// A command to the installed recorder, if any.
void record_command(const char* operation, const shape_class* shape = nullptr, const vec3* point = nullptr,
                    double value = 0.0);
