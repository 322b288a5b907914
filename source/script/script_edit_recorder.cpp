/*
 * Turns each edit notice from the scene into the matching call on the global command interface.
 * Each call runs inside a scope that sets the calling thread's mode word to record only and puts
 * it back on return or throw. With the execute bit cleared, the calls report themselves to the
 * record hook and do not repeat an edit the model has already made. The only shared state is that
 * global object and the one static recorder installed at start-up.
 */
#include "script/script_edit_recorder.h"

#include "script/script_interface.h"

void script_edit_recorder::tree_walk_recorded(const shape_class* old_shape, const shape_class* new_shape)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_tree_walk(old_shape, new_shape);
}

void script_edit_recorder::joint_value_recorded(const shape_class* part, float value)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_joint_value(part, value);
}

void script_edit_recorder::joint_minimum_recorded(const shape_class* part, float value)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_joint_minimum(part, value);
}

void script_edit_recorder::joint_maximum_recorded(const shape_class* part, float value)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_joint_maximum(part, value);
}

// Maps the four hiding codes to the command interface's hide and show calls; any other code
// records nothing and returns false.
bool script_edit_recorder::hiding_recorded(int32_t command)
{
    script_mode_scope scope(script_mode_record);
    script_interface& commands = global_script_interface();
    switch (command) {
    case hiding_hide_selection: commands.hide_selected_shapes(); return true;
    case hiding_hide_unselected: commands.hide_unselected_shapes(); return true;
    case hiding_show_selection: commands.show_selected_shapes(); return true;
    case hiding_show_all: commands.show_all_shapes(); return true;
    default: return false;
    }
}

void script_edit_recorder::line_begun(const char* name, bool closed)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().begin_line(name, closed);
}

void script_edit_recorder::line_point_added(const vec3& anchor, const vec3* in_handle, const vec3* out_handle)
{
    script_mode_scope scope(script_mode_record);
    // The anchor's two handles go through as given; the second pair of handles is always passed as
    // null.
    global_script_interface().append_control_point(anchor, in_handle, out_handle, nullptr, nullptr);
}

void script_edit_recorder::line_ended()
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().end_line();
}

void script_edit_recorder::master_surface_recorded(const char* name)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().create_master_surface(name);
}

void script_edit_recorder::extrusion_recorded(const vec3& vector)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().sweep_extrude(vector);
}

void script_edit_recorder::revolution_recorded(const vec3& axis_start, const vec3& axis_end)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().sweep_revolve(axis_start, axis_end);
}

void script_edit_recorder::sweep_clearing_recorded()
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().sweep_clear();
}

// A function-local static, so the whole run has one recorder object and installing again hands the
// same address to install_edit_recording.
void install_script_edit_recorder()
{
    static script_edit_recorder recorder;
    install_edit_recording(&recorder);
}

void script_edit_recorder::command_recorded(const char* operation, const shape_class* shape, const vec3* point,
                                            double value)
{
    script_mode_scope scope(script_mode_record);
    global_script_interface().record_point(operation, shape, point, value);
}
