/*
 * Copies vertices so that the skin bindings take their stored joint paths, and interpolates
 * between two vertices.
 */
#include "geometry/mesh_vertex.h"

#include <utility>

mesh_vertex::mesh_vertex(const mesh_vertex& other)
    : position(other.position), weight(other.weight), normal(other.normal), crease_count(other.crease_count),
      selected(other.selected), touched(other.touched), deleted(other.deleted), work(other.work),
      skin_bindings(other.skin_bindings.copy_taking_stored_paths()), rest_pose_depth(other.rest_pose_depth)
{}

mesh_vertex& mesh_vertex::operator=(const mesh_vertex& other)
{
    if (this == &other)
        return *this;
    // The bindings are copied before any field is assigned, so a throwing copy leaves this vertex
    // unchanged.
    skin_binding_list bindings = other.skin_bindings.copy_taking_stored_paths();
    position = other.position;
    weight = other.weight;
    normal = other.normal;
    crease_count = other.crease_count;
    selected = other.selected;
    touched = other.touched;
    deleted = other.deleted;
    work = other.work;
    skin_bindings = std::move(bindings);
    rest_pose_depth = other.rest_pose_depth;
    return *this;
}

mesh_vertex interpolate_vertex(const mesh_vertex& a, const mesh_vertex& b, float t)
{
    // Only position and bindings come from a and b; normal, flags, crease count and work keep
    // their defaults.
    mesh_vertex vertex(a.position * (1.0f - t) + b.position * t, 1.0f);
    interpolate_skin_bindings(a.skin_bindings, b.skin_bindings, t, vertex.skin_bindings);
    return vertex;
}
