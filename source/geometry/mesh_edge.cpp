/*
 * Raises the mesh errors and finds an edge's other end, throwing when the vertex is neither end.
 */
#include "geometry/mesh_edge.h"

#include "foundation/errors.h"
#include "geometry/mesh_errors.h"

void throw_mesh_error(int32_t line)
{
    throw zolve_error(414, "polygonmesh.cpp", line);
}

void throw_mesh_index_error(int32_t line)
{
    throw zolve_error(414, "polygon_mesh_data", line, 0, "Index out of range.");
}

int32_t mesh_edge::other_end(int32_t v) const
{
    if (vertex0 == v)
        return vertex1;
    if (vertex1 == v)
        return vertex0;
    throw_mesh_error(45);
}
