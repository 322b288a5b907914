/*
 * Supplies the two functions the scene model calls for mesh requests. Each runs a converter over
 * the shape at the given level and returns what that converter collected, taken out through
 * detach.
 */
#include "render/mesh_converters.h"

#include "render/meshes_converter_class.h"
#include "render/polygonmesh_converter_class.h"
#include "scene/mesh_conversion_query.h"

namespace {

meshes_class* meshes_of(shape_class* shape, int32_t level, bool with_surface)
{
    meshes_converter_class converter(shape, level, with_surface);
    converter.convert();
    return converter.meshes_result.detach();
}

polygon_mesh_class* polygon_mesh_of(shape_class* shape, int32_t level, bool with_surface)
{
    // A polygon mesh shape is handed over whole by meshes_converter_class, so its result comes
    // from whole_polygon_mesh. Any other shape goes through polygonmesh_converter_class and
    // returns its target.
    if (shape->kind() == shape_kind_polygon_mesh) {
        meshes_converter_class converter(shape, level, with_surface);
        converter.convert();
        return converter.polygon_mesh_result.detach();
    }
    polygonmesh_converter_class converter(shape, level, with_surface);
    converter.convert();
    return converter.target.detach();
}

}  // namespace

void install_mesh_converters()
{
    set_mesh_conversion_functions(meshes_of, polygon_mesh_of);
}
