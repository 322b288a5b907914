#include "scene/pick_names.h"

#include "compat/gl/gl.h"

#include "foundation/small_array_template.h"
#include "scene/child_position.h"
#include "scene/shape_class.h"

int32_t push_pick_names(const shape_class* shape)
{
    small_array_template<int32_t, 16> names;
    for (; shape != nullptr && shape->parent() != nullptr && shape->parent() != shape; shape = shape->parent())
        names.push_back(child_index(shape) + 1);
    if (pick_names_enabled)
        for (int32_t i = names.count - 1; i >= 0; --i)
            glPushName(static_cast<GLuint>(names[i]));
    return names.count;
}
