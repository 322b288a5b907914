/*
 * Keeps a shape's skin scope as a counted reference to the part's joint handle, and reads the part
 * back through that handle.
 */
#include "scene/joint_handle.h"
#include "scene/part_class.h"
#include "scene/shape_class.h"

part_class* shape_class::skin_scope() const
{
    return skin_scope_handle != nullptr ? skin_scope_handle->part : nullptr;
}

void shape_class::set_skin_scope(part_class* part)
{
    joint_handle* handle = part != nullptr ? part->skin_handle() : nullptr;
    // Same handle, or both null: the references stay as they are, with no add and release pair.
    if (handle == skin_scope_handle)
        return;
    if (handle != nullptr)
        handle->add_reference();
    if (skin_scope_handle != nullptr)
        skin_scope_handle->release_reference();
    skin_scope_handle = handle;
}
