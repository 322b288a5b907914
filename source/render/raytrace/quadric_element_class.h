#pragma once
// What the kinds placed by a matrix share (disk, sphere, cylinder): their
// local space both ways. Their cache records are the quadric family's.

#include "foundation/mat4.h"
#include "render/raytrace/raytracing_element_class.h"

class quadric_element_class : public raytracing_element_class {
public:
    explicit quadric_element_class(rendering_object_kind kind) : raytracing_element_class(kind) {}

    // Both matrices from the local-to-world one.
    void set_matrices(const mat4& to_world)
    {
        local_to_world = to_world;
        world_to_local = to_world.inverse();
    }

    mat4 local_to_world;
    mat4 world_to_local;
};
