#include "geometry/mesh_vertex.h"

mesh_vertex interpolate_vertex(const mesh_vertex& a, const mesh_vertex& b, float t)
{
    mesh_vertex vertex(a.position * (1.0f - t) + b.position * t, 1.0f);
    interpolate_skin_bindings(a.skin_bindings, b.skin_bindings, t, vertex.skin_bindings);
    return vertex;
}
