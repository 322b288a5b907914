/*
 * Converts between script coordinates and world or shape coordinates. It chains a uniform
 * unit-to-millimetre scale, the scene's view matrix or its inverse, and the shape's world matrix
 * or its inverse, and in each product the left matrix applies first.
 */
#include "script/script_active_shape.h"

#include "foundation/matrix_builders.h"

namespace {

mat4 view_matrix(scene_interface& scene)
{
    mat4 v;
    scene.get_view_matrix(&v);
    return v;
}

mat4 inverse_view_matrix(scene_interface& scene)
{
    mat4 v;
    scene.get_inverse_view_matrix(&v);
    return v;
}

}  // namespace

mat4 script_to_local_matrix(scene_interface& scene, shape_interface& shape)
{
    mat4 inverse_world;
    shape.get_inverse_world_matrix(inverse_world);
    return script_to_world_matrix(scene).product(inverse_world);
}

mat4 local_to_script_matrix(scene_interface& scene, shape_interface& shape)
{
    mat4 world;
    shape.get_world_matrix(world);
    return world.product(world_to_script_matrix(scene));
}

// With 10 millimetres per unit, script point (1, 2, 0) is scaled to (10, 20, 0) in the view's
// frame, and the inverse view matrix then takes it to the world.
mat4 script_to_world_matrix(scene_interface& scene)
{
    return uniform_scaling_matrix(scene.get_millimetres_per_unit()).product(inverse_view_matrix(scene));
}

mat4 world_to_script_matrix(scene_interface& scene)
{
    return view_matrix(scene).product(uniform_scaling_matrix(scene.get_units_per_millimetre()));
}
