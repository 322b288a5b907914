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

void install_script_edit_recorder()
{
    static script_edit_recorder recorder;
    install_edit_recording(&recorder);
}
