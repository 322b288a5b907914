/*
 * Stores the shape the walk starts from and the level that level() returns, and turns the surface
 * update on only when with_surface is set.
 */
#include "render/mesh_converter_class.h"

#include "scene/shape_class.h"

mesh_converter_class::mesh_converter_class(shape_class* shape, int32_t given_level, bool with_surface)
    : converter_class(shape->figure), given_level(given_level), shape(shape)
{
    start_shape = shape;
    surface_update = with_surface;
}
