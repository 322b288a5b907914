// What each kind becomes as a control grid, a tessellated grid and a polygon
// mesh. Tessellated grids and polygon meshes come from the renderer's
// converters through the mesh conversion seam.

#include "foundation/shared_pointer_template.h"
#include "geometry/control_grids.h"
#include "geometry/mesh_class.h"
#include "geometry/meshes_class.h"
#include "geometry/surface_part.h"
#include "scene/disk_class.h"
#include "scene/line_class.h"
#include "scene/mesh_conversion_query.h"
#include "scene/part_class.h"
#include "scene/polygon_mesh_class.h"
#include "scene/skin_rest_pose_scope.h"
#include "scene/sphere_class.h"
#include "scene/surface_saver_class.h"

namespace {

// A new polygon mesh of the shape's figure built from the shape's grid, or
// null when it has none.
polygon_mesh_class* polygon_mesh_from_meshes(shape_class* shape, int32_t level, bool with_surface)
{
    shared_pointer_template<meshes_class> grid;
    grid.adopt(shape->make_meshes(level, with_surface));
    if (!grid)
        return nullptr;
    auto* mesh = new polygon_mesh_class(shape->figure, *grid);
    mesh->add_reference();
    return mesh;
}

}  // namespace

mesh_class* shape_class::make_mesh_grid(int32_t, int32_t)
{
    return nullptr;
}

meshes_class* shape_class::make_meshes(int32_t, bool)
{
    return nullptr;
}

polygon_mesh_class* shape_class::make_polygon_mesh(int32_t, bool)
{
    return nullptr;
}

// ---- Surface parts

mesh_class* part_class::make_mesh_grid(int32_t a, int32_t b)
{
    if (part_type != 1)
        return nullptr;
    shared_pointer_template<mesh_class> grid(new mesh_class);
    {
        // The grid is of the rest pose; building the net may touch the
        // lines, and the saver puts them back.
        skin_rest_pose_scope rest_pose(this, true, false);
        surface_saver_class saver(this);
        mesh_class net;
        surface_part_control_net(this, net);
        sample_control_net(net, a, b, *grid);
    }
    return grid.detach();
}

meshes_class* part_class::make_meshes(int32_t level, bool with_surface)
{
    return part_type == 1 ? convert_shape_to_meshes(this, level, with_surface) : nullptr;
}

polygon_mesh_class* part_class::make_polygon_mesh(int32_t level, bool with_surface)
{
    return polygon_mesh_from_meshes(this, level, with_surface);
}

// ---- Spheres

mesh_class* sphere_class::make_mesh_grid(int32_t a, int32_t b)
{
    shared_pointer_template<mesh_class> grid(new mesh_class);
    sphere_control_grid(transformation, a, b, *grid);
    return grid.detach();
}

meshes_class* sphere_class::make_meshes(int32_t level, bool with_surface)
{
    return convert_shape_to_meshes(this, level, with_surface);
}

polygon_mesh_class* sphere_class::make_polygon_mesh(int32_t level, bool with_surface)
{
    return polygon_mesh_from_meshes(this, level, with_surface);
}

// ---- Lines, disks and polygon meshes

polygon_mesh_class* line_class::make_polygon_mesh(int32_t level, bool with_surface)
{
    return convert_shape_to_polygon_mesh(this, level, with_surface);
}

polygon_mesh_class* disk_class::make_polygon_mesh(int32_t level, bool with_surface)
{
    return convert_shape_to_polygon_mesh(this, level, with_surface);
}

polygon_mesh_class* polygon_mesh_class::make_polygon_mesh(int32_t level, bool with_surface)
{
    return convert_shape_to_polygon_mesh(this, level, with_surface);
}
