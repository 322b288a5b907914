// The gizmo of the texture-mapping tool.

#include "scene/shape_class.h"

void shape_class::draw_mapping_gizmo(int32_t flags)
{
    (void)flags;
}
