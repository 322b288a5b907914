/*
 * Holds the two converter functions the renderer installs and forwards each call to one of them
 * after checking the level. Null is returned while the matching converter is not installed.
 */
#include "scene/mesh_conversion_query.h"

#include "foundation/errors.h"

namespace {

meshes_conversion_function installed_meshes = nullptr;
polygon_mesh_conversion_function installed_polygon_mesh = nullptr;

// The converters shift by the level: a level no tessellation uses would
// overflow the shift.
void check_level(int32_t level)
{
    if (level > 9)
        throw zolve_error(414, "PATCH", 1306);
}

}  // namespace

void set_mesh_conversion_functions(meshes_conversion_function meshes, polygon_mesh_conversion_function mesh)
{
    // Either function may be null, which turns its conversion off.
    installed_meshes = meshes;
    installed_polygon_mesh = mesh;
}

meshes_class* convert_shape_to_meshes(shape_class* shape, int32_t level, bool with_surface)
{
    check_level(level);
    return installed_meshes ? installed_meshes(shape, level, with_surface) : nullptr;
}

polygon_mesh_class* convert_shape_to_polygon_mesh(shape_class* shape, int32_t level, bool with_surface)
{
    check_level(level);
    return installed_polygon_mesh ? installed_polygon_mesh(shape, level, with_surface) : nullptr;
}
