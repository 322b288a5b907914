#include "script/script_interface.h"

#include "foundation/errors.h"

int32_t script_mode = 0;

script_interface& global_script_interface()
{
    static script_interface the_interface;
    return the_interface;
}

void script_interface::record(const char* operation, const shape_class* shape, const shape_class* other,
                              double value)
{
    if (!(script_mode & script_mode_record) || recorder == nullptr)
        return;
    recorder(script_record{operation, shape, other, value, script_mode});
}

void script_interface::record_tree_walk(const shape_class* old_shape, const shape_class* new_shape)
{
    if (script_mode & script_mode_execute)
        throw zolve_error(414, "script_interface", __LINE__);
    record("tree_walk", old_shape, new_shape);
}

void script_interface::record_joint_value(const shape_class* part, float value)
{
    record("joint_value", part, nullptr, value);
}

void script_interface::record_joint_minimum(const shape_class* part, float value)
{
    record("joint_minimum", part, nullptr, value);
}

void script_interface::record_joint_maximum(const shape_class* part, float value)
{
    record("joint_maximum", part, nullptr, value);
}

void script_record_hook(int32_t, float) {}
