/*
 * Builds one polygon mesh for the shape: grids go in whole, and each indexed mesh's points are
 * transformed by the current matrix, with its faces renumbered from the mesh's first vertex.
 */
#include "render/polygonmesh_converter_class.h"

#include "foundation/mat4.h"
#include "geometry/polygon_mesh_face.h"

polygonmesh_converter_class::polygonmesh_converter_class(shape_class* shape, int32_t given_level, bool with_surface)
    : mesh_converter_class(shape, given_level, with_surface), target(new polygon_mesh_class(shape->figure))
{}

void polygonmesh_converter_class::meshes(meshes_class& grid)
{
    target->mesh.build_from_meshes(grid);
}

void polygonmesh_converter_class::begin_polygon_mesh()
{
    first_vertex = target->mesh.vertices.size();
    // Corner order reverses when exactly one of flip and flip_parity is set.
    reverse_order = (flip != 0) != (flip_parity != 0);
}

void polygonmesh_converter_class::set_point(int32_t, const vec3& p)
{
    target->mesh.add_vertex(mesh_vertex(transform_point(p, matrix), 1.0f));
}

void polygonmesh_converter_class::face(bool, const list_template<int32_t>& corners, const list_template<vec3>&,
                                       const list_template<vec2>*, const double[4])
{
    ::polygon_mesh_face f;
    const int32_t n = corners.size();
    for (int32_t k = 0; k < n; ++k)
        f.vertex_number.push_back(first_vertex + corners[reverse_order ? n - 1 - k : k]);
    target->mesh.add_face(f);
}
