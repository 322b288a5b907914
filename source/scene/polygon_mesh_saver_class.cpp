/*
 * Takes a copy of each vertex position of a polygon mesh when constructed and writes those
 * positions back in restore. The destructor calls restore_and_release.
 */
#include "scene/polygon_mesh_saver_class.h"

#include "scene/polygon_mesh_class.h"

polygon_mesh_saver_class::polygon_mesh_saver_class(polygon_mesh_class* mesh) : shape_saver_class(mesh)
{
    for (const mesh_vertex& vertex : mesh->mesh.vertices)
        positions.append(vertex.position);
}

polygon_mesh_saver_class::~polygon_mesh_saver_class()
{
    restore_and_release();
}

vec3 polygon_mesh_saver_class::saved_position(int32_t i) const
{
    // Valid indices run from 0 to saved_count() - 1; with 8 saved positions, index 8 throws.
    if (i < 0 || i >= positions.size())
        throw_index_error("polygon_mesh_saver_class", __LINE__);
    return positions.unchecked(i);
}

void polygon_mesh_saver_class::restore()
{
    // The cast relies on the saver having been built from a polygon_mesh_class, which the
    // constructor requires.
    auto& vertices = static_cast<polygon_mesh_class*>(shape.get())->mesh.vertices;
    // A mesh that lost vertices meanwhile gets back only those it still has.
    int32_t n = vertices.size() < positions.size() ? vertices.size() : positions.size();
    for (int32_t k = 0; k < n; ++k)
        vertices.unchecked(k).position = positions.unchecked(k);
}
