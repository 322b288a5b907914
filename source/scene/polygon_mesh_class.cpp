/*
 * Builds mesh shapes from a record, a grid or another mesh, and moves their vertices and corner
 * normals together under a matrix. subdivided passes the mesh through two buffers in turn and
 * hands the caller whichever one holds the last step.
 */
#include "scene/polygon_mesh_class.h"

#include <memory>

#include "foundation/math_constants.h"
#include "geometry/meshes_class.h"
#include "geometry/orientation_scope.h"
#include "platform/offscreen_class.h"

polygon_mesh_class::polygon_mesh_class(figure_class* figure) : shape_class(figure) {}

polygon_mesh_class::polygon_mesh_class(figure_class* figure, const polygon_mesh_data& data)
    : shape_class(figure), mesh(data)
{}

polygon_mesh_class::polygon_mesh_class(figure_class* figure, const meshes_class& meshes)
    : shape_class(figure), mesh(meshes)
{
    // Only a mesh built from a grid shares that grid's picture.
    image.assign(meshes.image.get());
}

// Only the mesh and smooth_edges are copied. Open batches, the cursor, the subdivided copy and the
// picture keep their defaults.
polygon_mesh_class::polygon_mesh_class(const polygon_mesh_class& source)
    : shape_class(source), mesh(source.mesh), smooth_edges(source.smooth_edges)
{}

polygon_mesh_class::~polygon_mesh_class() {}

shape_class* polygon_mesh_class::clone() const
{
    return new polygon_mesh_class(*this);
}

void polygon_mesh_class::apply_transform(const mat4& m)
{
    mesh.transform_vertices(m);
    mesh.transform_corner_normals(m);
}

void polygon_mesh_class::forget_joint_bindings(part_class* joint)
{
    for (mesh_vertex& vertex : mesh.vertices)
        vertex.skin_bindings.remove_joint(joint);
}

polygon_mesh_data* polygon_mesh_class::subdivided(int32_t n)
{
    if (n <= 0 || !(mesh.round > geometric_zero))
        return nullptr;
    auto first = std::make_unique<polygon_mesh_data>();
    auto second = std::make_unique<polygon_mesh_data>();
    {
        orientation_scope scope(mesh);
        // The first step reads the mesh itself. Step i then writes into second when i is odd and
        // into first when i is even. For example, n = 3 goes mesh→first→second→first and returns
        // first, while n = 2 ends in second. The other buffer is freed on return.
        mesh.subdivide_into(*first, false);
        for (int32_t i = 1; i < n; ++i) {
            if (i % 2 == 1)
                first->subdivide_into(*second, true);
            else
                second->subdivide_into(*first, true);
        }
    }
    return n % 2 == 1 ? first.release() : second.release();
}

int32_t polygon_mesh_class::unimplemented_line(bool second_range) const
{
    return second_range ? 986 : 985;
}
